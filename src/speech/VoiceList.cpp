#include "speech/Speech.h"
#include "speech/SpeechEngine.h"
#include "speech/VoiceSelection.h"
#include "support/MessageDialogs.h"
#include "support/TextUtils.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace talvo {

namespace {

// The list is made once and then only read; the selection is the Test Voice button's and
// the command line's, so a scan on a worker thread names its voice (VoiceIdentifierOf).
struct VoiceState {
    std::once_flag loaded;
    QStringList names;
    std::vector<QByteArray> identifiers;
    std::atomic<int> index = 0;
};

VoiceState& Voices() {
    static VoiceState state;
    return state;
}

// Engine names may carry underscores for spaces or stray blanks.
QString ReadableName(const EngineVoice& voice) {
    const QString name = CollapseSpaces(QString(voice.name).replace(u'_', u' ')).trimmed();
    return name.isEmpty() ? QString::fromUtf8(voice.identifier) : name;
}

// A project without a chosen voice speaks with the first voice; in the engine's order
// that would be whatever language sorts first, so the engine's own default leads.
void PutDefaultFirst(std::vector<EngineVoice>& voices) {
    const QByteArray fallback = EngineDefaultVoice();
    const auto found = std::find_if(voices.begin(), voices.end(),
                                    [&](const EngineVoice& v) { return v.identifier == fallback; });
    if (found != voices.end())
        std::rotate(voices.begin(), found, found + 1);
}

} // namespace

// The warning is shown once the list is made, so that no other thread waits for the
// list while the operator reads it.
void LoadVoiceList() {
    VoiceState& state = Voices();
    QString error;
    std::call_once(state.loaded, [&] {
        std::vector<EngineVoice> voices = EngineVoices(&error);
        PutDefaultFirst(voices);
        for (const EngineVoice& voice : voices) {
            state.names << ReadableName(voice);
            state.identifiers.push_back(voice.identifier);
        }
    });
    if (!error.isEmpty())
        ShowWarningMesg(Msg::VoiceListIncomplete, {});
}

const QStringList& VoiceList() {
    LoadVoiceList();
    return Voices().names;
}

QString VoiceName() {
    return VoiceList().value(Voices().index);
}

void SetVoiceIndex(int index) {
    if (index >= 0 && index < VoiceList().size())
        Voices().index = index;
}

void SetVoiceName(const QString& name) {
    const QStringList& names = VoiceList();
    for (int i = 0; i < names.size(); ++i)
        if (SameText(names[i], name))
            return SetVoiceIndex(i);
}

QByteArray SelectedVoiceIdentifier() {
    LoadVoiceList();
    const VoiceState& state = Voices();
    const size_t index = size_t(state.index);
    return index < state.identifiers.size() ? state.identifiers[index] : QByteArray();
}

QByteArray VoiceIdentifierOf(const QString& name) {
    const QStringList& names = VoiceList();
    for (int i = 0; i < names.size(); ++i)
        if (SameText(names[i], name))
            return Voices().identifiers[size_t(i)];
    return QByteArray();
}

} // namespace talvo
