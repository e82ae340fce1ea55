#include "speech/Speech.h"
#include "speech/SpeechEngine.h"
#include "speech/VoiceSelection.h"
#include "support/MessageDialogs.h"
#include "support/TextUtils.h"

#include <algorithm>

namespace talvo {

namespace {

struct VoiceState {
    bool loaded = false;
    QStringList names;
    std::vector<QByteArray> identifiers;
    int index = 0;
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

void LoadVoiceList() {
    VoiceState& state = Voices();
    if (state.loaded)
        return;
    state.loaded = true;
    QString error;
    std::vector<EngineVoice> voices = EngineVoices(&error);
    if (!error.isEmpty())
        ShowWarningMesg(Msg::VoiceListIncomplete, {});
    PutDefaultFirst(voices);
    for (const EngineVoice& voice : voices) {
        state.names << ReadableName(voice);
        state.identifiers.push_back(voice.identifier);
    }
    SetVoiceIndex(0);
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
    const VoiceState& state = Voices();
    return state.index < int(state.identifiers.size()) ? state.identifiers[size_t(state.index)]
                                                       : QByteArray();
}

} // namespace talvo
