#include "speech/SpeechText.h"
#include "speech/SampleSink.h"
#include "speech/Speech.h"
#include "support/FileDescriptor.h"

#include <QStringDecoder>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace talvo {

namespace {

QString Decoded(const QByteArray& bytes) {
    const auto bom = QStringConverter::encodingForData(bytes);
    // Stateful, so a multi-byte character cut at the size cap is dropped, not an error.
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

// A capped text ends at its last whole word.
QString CutAtWordEnd(const QString& text) {
    qsizetype space = text.size() - 1;
    while (space > 0 && !text[space].isSpace())
        --space;
    return space > 0 ? text.left(space) : text;
}

// The first maxBytes of an open file; nullopt with errno set when it cannot be read.
std::optional<QByteArray> ReadStart(int fd, qint64 maxBytes) {
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qint64 done = 0;
    while (done < maxBytes) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(maxBytes - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Opened by its bytes: a track's text beside it may bear a name in no valid UTF-8 as well.
// A pipe does not hold up the opening; it is refused once open, as a folder or a device is.
bool ReadSpeechFile(const QString& path, QString& text, QString* error) {
    const FileDescriptor file(path, O_RDONLY | O_NONBLOCK);
    struct stat info {};
    const bool opened = file.IsValid() && fstat(file.Get(), &info) == 0;
    if (!opened && errno == ENOENT)
        return SpeechFailed(error, QStringLiteral("the text file %1 does not exist").arg(path));
    if (opened && !S_ISREG(info.st_mode))
        return SpeechFailed(error, QStringLiteral("%1 is not a text file").arg(path));
    const std::optional<QByteArray> bytes =
        opened ? ReadStart(file.Get(), kMaxSpeechFileBytes) : std::nullopt;
    if (!bytes)
        return SpeechFailed(error, QStringLiteral("the text file %1 cannot be read: %2")
                                       .arg(path, qt_error_string(errno)));
    text = Decoded(*bytes);
    if (info.st_size > kMaxSpeechFileBytes)
        text = CutAtWordEnd(text);
    if (text.trimmed().isEmpty())
        return SpeechFailed(error, QStringLiteral("the text file %1 is empty").arg(path));
    return true;
}

} // namespace

bool SpeechTextFor(const QString& speech, bool speechIsFile, QString& text, QString* error) {
    if (speechIsFile)
        return ReadSpeechFile(speech, text, error);
    if (speech.trimmed().isEmpty())
        return SpeechFailed(error, QStringLiteral("the text to speak is empty"));
    text = SpeakableString(speech);
    if (text.trimmed().isEmpty())
        return SpeechFailed(error, QStringLiteral("nothing to speak in \"%1\": no words remain "
                                                  "after codes and numbers are left out")
                                       .arg(speech));
    return true;
}

} // namespace talvo
