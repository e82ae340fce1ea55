// Where speech goes: an announcement file (wave or MP3), made only when out of date, or the
// audio output.
#include "speech/AudioPlayback.h"
#include "speech/Mp3Encoder.h"
#include "speech/Speech.h"
#include "speech/SpeechCache.h"
#include "speech/SpeechCacheFacts.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechText.h"
#include "speech/VoiceSelection.h"
#include "speech/WaveFile.h"
#include "support/FolderMacros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace talvo {

namespace {

bool MakeFolderFor(const QString& file, QString* error) {
    const QString folder = QFileInfo(file).absolutePath();
    // mkpath also returns true when the folder already exists.
    return QDir().mkpath(folder) ||
           SpeechFailed(error, QStringLiteral("cannot create the folder %1").arg(folder));
}

bool OnEventLoopThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to guard, so every thread counts as
    // being on it.
    return !app || QThread::currentThread() == app->thread();
}

// A worker that spoke with the selected voice would speak with whichever the operator last
// tried: it names its voice instead.
bool VoiceChosen(const std::optional<QByteArray>& voice, QByteArray& chosen, QString* error) {
    // The selection is read only on the event-loop thread; a worker must name its voice.
    if (!voice && !OnEventLoopThread())
        return SpeechFailed(error, QStringLiteral("speech with the selected voice is made on "
                                                  "the event-loop thread only"));
    // An empty named voice is passed on as it is, and Synthesize then speaks with the engine's
    // default.
    chosen = voice ? *voice : SelectedVoiceIdentifier();
    return true;
}

template <typename Writer>
bool WriteSpeechFile(const QString& text, const QString& file, const QByteArray& voice,
                     QString* error) {
    Writer writer(file);
    // Open comes before synthesis, so a file that cannot be opened costs no speech.
    if (!writer.Open())
        return SpeechFailed(error, writer.Error());
    // Synthesize sets *error itself; on failure, Commit is never called.
    if (!Synthesize(text, voice, writer, error))
        return false;
    return writer.Commit() || SpeechFailed(error, writer.Error());
}

template <typename Writer>
bool MakeSpeechFile(const QString& speech, const QString& file, bool speechIsFile,
                    const QDateTime& voiceChangeTime, QString* error, FileFacts* made,
                    SpeechCacheFacts* cache, const std::optional<QByteArray>& voice) {
    QByteArray chosen;
    if (!VoiceChosen(voice, chosen, error))
        return false;
    // With a cache, the table stands in for a look at the file; Of waits for the background read
    // on its first call.
    std::optional<FileFacts> audio = cache ? cache->Of(file) : RegularFileFacts(file);
    // For a file that is up to date, no text is read and nothing is synthesised; only *made is
    // filled.
    if (SpeechFileOutOfDate(audio, speech, speechIsFile, voiceChangeTime)) {
        QString text;
        if (!SpeechTextFor(speech, speechIsFile, text, error) || !MakeFolderFor(file, error) ||
            !WriteSpeechFile<Writer>(text, file, chosen, error))
            return false;
        // Looked at again after writing, because the cache's table was read before this file
        // existed.
        audio = RegularFileFacts(file);
    }
    if (made)
        *made = audio.value_or(FileFacts());
    return true;
}

} // namespace

QString TempDir() {
    return ProgTempDir();
}

bool MakeWavFromText(const QString& speech, const QString& wavFile, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error, FileFacts* made,
                     SpeechCacheFacts* cache, const std::optional<QByteArray>& voice) {
    return MakeSpeechFile<WaveFileWriter>(speech, wavFile, speechIsFile, voiceChangeTime, error,
                                          made, cache, voice);
}

bool MakeMp3FromText(const QString& speech, const QString& mp3File, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error, FileFacts* made,
                     SpeechCacheFacts* cache, const std::optional<QByteArray>& voice) {
    return MakeSpeechFile<Mp3FileWriter>(speech, mp3File, speechIsFile, voiceChangeTime, error,
                                         made, cache, voice);
}

bool SpeakFromText(const QString& speech, bool speechIsFile, QString* error) {
    QString text;
    if (!SpeechTextFor(speech, speechIsFile, text, error))
        return false;
    AudioPlayback output;
    // Opening comes first, so when there is no audio output, nothing is synthesised.
    if (!output.Open())
        return SpeechFailed(error, output.Error());
    // Finish waits until everything written has been heard; its error is reported only when
    // synthesis succeeded.
    return Synthesize(text, SelectedVoiceIdentifier(), output, error) &&
           (output.Finish() || SpeechFailed(error, output.Error()));
}

} // namespace talvo
