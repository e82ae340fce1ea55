#include "speech/SpeechText.h"
#include "speech/SampleSink.h"
#include "speech/Speech.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

bool ReadSpeechFile(const QString& path, QString& text, QString* error) {
    const QFileInfo info(path);
    if (!info.exists())
        return SpeechFailed(error, QStringLiteral("the text file %1 does not exist").arg(path));
    // A folder, a device or a pipe could not be read to its end, or not at all.
    if (!info.isFile())
        return SpeechFailed(error, QStringLiteral("%1 is not a text file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SpeechFailed(
            error,
            QStringLiteral("the text file %1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.read(kMaxSpeechFileBytes);
    const bool capped = file.size() > kMaxSpeechFileBytes;
    text = Decoded(bytes);
    if (capped)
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
