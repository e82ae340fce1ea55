#pragma once
// Speech synthesis for announcements: texts (or ".speak" text files) become spoken WAV or
// MP3 files with the chosen voice. The voice list's selection belongs to the event-loop
// thread; any thread may make a spoken file with a voice it names.
#include "support/FileUtils.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace talvo {

class SpeechCacheFacts;

// Fills the voice list once (readable display names, in the engine's order) and selects
// the first voice.
void LoadVoiceList();
const QStringList& VoiceList();
QString VoiceName();
// Out of range: nothing changes.
void SetVoiceIndex(int index);
// A name not in the list (ASCII case folded): nothing changes.
void SetVoiceName(const QString& name);
// The engine's identifier of the named voice (ASCII case folded); empty, which speaks with
// the engine's default voice, for a name not in the list. Any thread may ask.
QByteArray VoiceIdentifierOf(const QString& name);

// The speakable form of a name: what a listener should hear for a file or folder name,
// with the player's white and black lists of words applied.
QString SpeakableString(const QString& text);

// The folder of the speech cache and temporary audio files: {ProgData}/temp.
QString TempDir();

// Write the audio file when it is missing or older than voiceChangeTime (or, for a text
// file, older than that file); speechIsFile: speech is the path of a UTF-8 text file.
// The file is written under a temporary name and renamed, so it is never left half
// written. False, with the reason, when nothing could be made; else *made (when given) is
// the audio file's size and time. With a cache, what it read stands for a look at the file.
// voice: the engine's identifier of the voice to speak with; without one, the voice selected
// in the list speaks, and only the event-loop thread may make the file.
bool MakeWavFromText(const QString& speech, const QString& wavFile, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error = nullptr,
                     FileFacts* made = nullptr, SpeechCacheFacts* cache = nullptr,
                     const std::optional<QByteArray>& voice = std::nullopt);
bool MakeMp3FromText(const QString& speech, const QString& mp3File, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error = nullptr,
                     FileFacts* made = nullptr, SpeechCacheFacts* cache = nullptr,
                     const std::optional<QByteArray>& voice = std::nullopt);
// Speaks on the default audio output and returns when done; false with the reason when
// there is no audio output.
bool SpeakFromText(const QString& speech, bool speechIsFile, QString* error = nullptr);

} // namespace talvo
