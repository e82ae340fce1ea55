#pragma once
// The speech engine: espeak-ng inside this process, started on first use. It lists the
// installed voices and speaks a text synchronously into a sample sink, 22,050 samples per
// second, 16-bit, mono. One call at a time, from any thread.
#include "speech/SampleSink.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace talvo {

constexpr int kSpeechSampleRate = 22050;

struct EngineVoice {
    QString name;          // as the engine names it
    QByteArray identifier; // what selects it
};

// In the engine's order; empty, with the reason, when the engine cannot start.
std::vector<EngineVoice> EngineVoices(QString* error);
// The voice the engine speaks with when none is chosen.
QByteArray EngineDefaultVoice();
// Speaks plain text (no markup) with the voice (empty: the engine's default) into sink.
bool Synthesize(const QString& text, const QByteArray& voice, SampleSink& sink, QString* error);

} // namespace talvo
