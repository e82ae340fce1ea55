#pragma once
// Speech synthesis for announcements: texts (or ".speak" text files) become spoken WAV or
// MP3 files with the chosen voice. Used from the event-loop thread only.
#include "support/FileUtils.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
bool MakeWavFromText(const QString& speech, const QString& wavFile, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error = nullptr,
                     FileFacts* made = nullptr, SpeechCacheFacts* cache = nullptr);
bool MakeMp3FromText(const QString& speech, const QString& mp3File, bool speechIsFile,
                     const QDateTime& voiceChangeTime, QString* error = nullptr,
                     FileFacts* made = nullptr, SpeechCacheFacts* cache = nullptr);
// Speaks on the default audio output and returns when done; false with the reason when
// there is no audio output.
bool SpeakFromText(const QString& speech, bool speechIsFile, QString* error = nullptr);

} // namespace talvo
