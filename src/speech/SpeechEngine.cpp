#include "speech/SpeechEngine.h"

#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace talvo {

namespace {

// The engine keeps one global state: one call into it at a time, from whichever thread
// (the editor's scan on its worker, the Test Voice button on the event-loop thread).
std::mutex gEngineLock;
SampleSink* gSink = nullptr;
QByteArray gLoadedVoice;

int DeliverSamples(short* samples, int count, espeak_EVENT*) {
    if (!samples || count <= 0 || !gSink)
        return 0;
    static_assert(sizeof(short) == sizeof(int16_t));
    return gSink->Write(reinterpret_cast<const int16_t*>(samples), size_t(count)) ? 0 : 1;
}

QString StartEngine() {
    // Without this flag the engine ends the process when its data files are damaged.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate == EE_INTERNAL_ERROR)
        return QStringLiteral("the speech engine (espeak-ng) could not start: its data files "
                              "(package espeak-ng-data) are missing or damaged");
    if (rate != kSpeechSampleRate)
        return QStringLiteral("the speech engine speaks at %1 samples per second, not %2")
            .arg(rate)
            .arg(kSpeechSampleRate);
    espeak_SetSynthCallback(DeliverSamples);
    return QString();
}

bool EngineStarted(QString* error) {
    static const QString failure = StartEngine();
    return failure.isEmpty() || SpeechFailed(error, failure);
}

bool LoadVoice(const QByteArray& voice, QString* error) {
    if (voice == gLoadedVoice)
        return true;
    if (espeak_SetVoiceByName(voice.constData()) != EE_OK)
        return SpeechFailed(
            error,
            QStringLiteral("the voice \"%1\" is not installed").arg(QString::fromUtf8(voice)));
    gLoadedVoice = voice;
    return true;
}

QByteArray FindDefaultVoice() {
    const std::lock_guard lock(gEngineLock);
    // "en" is the language the engine itself falls back to.
    if (espeak_SetVoiceByName("en") != EE_OK)
        return QByteArray();
    const espeak_VOICE* voice = espeak_GetCurrentVoice();
    gLoadedVoice = voice && voice->identifier ? QByteArray(voice->identifier) : QByteArray();
    return gLoadedVoice;
}

} // namespace

std::vector<EngineVoice> EngineVoices(QString* error) {
    std::vector<EngineVoice> voices;
    if (!EngineStarted(error))
        return voices;
    const std::lock_guard lock(gEngineLock);
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i)
        if (list[i]->identifier)
            voices.push_back({QString::fromUtf8(list[i]->name ? list[i]->name : ""),
                              QByteArray(list[i]->identifier)});
    return voices;
}

QByteArray EngineDefaultVoice() {
    if (!EngineStarted(nullptr))
        return QByteArray();
    static const QByteArray voice = FindDefaultVoice();
    return voice;
}

bool Synthesize(const QString& text, const QByteArray& voice, SampleSink& sink, QString* error) {
    if (!EngineStarted(error))
        return false;
    const QByteArray chosen = voice.isEmpty() ? EngineDefaultVoice() : voice;
    const std::lock_guard lock(gEngineLock);
    if (!LoadVoice(chosen, error))
        return false;
    // The engine reads up to the first NUL; a NUL inside the text must not cut it short.
    QByteArray utf8 = text.toUtf8().replace('\0', ' ');
    gSink = &sink;
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    gSink = nullptr;
    if (!sink.Error().isEmpty())
        return SpeechFailed(error, sink.Error());
    if (result != EE_OK)
        return SpeechFailed(error, QStringLiteral("the speech engine could not speak the text"));
    return true;
}

} // namespace talvo
