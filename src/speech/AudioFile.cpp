/*
 * Wraps a QSaveFile so that each step reports success as a bool and keeps the first failure as a
 * readable message. Once a message is kept, later writes and Commit fail and the file is given up.
 */
#include "speech/AudioFile.h"

namespace talvo {

bool AudioFile::Open() {
    return file_.open(QIODevice::WriteOnly) || Failed(QStringLiteral("create"));
}

bool AudioFile::Append(const char* data, qint64 size) {
    return (error_.isEmpty() && file_.write(data, size) == size) || Failed(QStringLiteral("write"));
}

bool AudioFile::Overwrite(qint64 offset, const QByteArray& data) {
    // The current end is saved so that later Appends go on after the last byte, not after the
    // overwritten header.
    const qint64 end = file_.pos();
    return (error_.isEmpty() && file_.seek(offset) && file_.write(data) == data.size() &&
            file_.seek(end)) ||
           Failed(QStringLiteral("write"));
}

bool AudioFile::Commit() {
    if (!error_.isEmpty()) {
        file_.cancelWriting();
        return false;
    }
    return file_.commit() || Failed(QStringLiteral("write"));
}

bool AudioFile::Abandon(const QString& reason) {
    if (error_.isEmpty())
        error_ = reason;
    file_.cancelWriting();
    return false;
}

bool AudioFile::Failed(const QString& action) {
    return Abandon(QStringLiteral("cannot %1 the file %2: %3")
                       .arg(action, file_.fileName(), file_.errorString()));
}

} // namespace talvo
