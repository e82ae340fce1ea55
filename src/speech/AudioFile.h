#pragma once
// The file an audio writer fills. It is written under a temporary name in the folder of its
// final name and renamed into place by Commit, so a reader never sees it half written and
// a failed write leaves an older file as it was.
#include <QSaveFile>
#include <QString>

namespace talvo {

class AudioFile {
public:
    explicit AudioFile(const QString& fileName) : file_(fileName) {}

    bool Open();
    bool Append(const char* data, qint64 size);
    // Writes over bytes already written (headers that are known only at the end).
    bool Overwrite(qint64 offset, const QByteArray& data);
    bool Commit();
    // Gives the file up for a reason of the writer's own; false.
    bool Abandon(const QString& reason);
    // Empty while nothing failed.
    const QString& Error() const { return error_; }

private:
    bool Failed(const QString& action);

    QSaveFile file_;
    QString error_;
};

} // namespace talvo
