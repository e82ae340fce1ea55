/*
 * Finds an installed voice for a locale by comparing it, with underscores turned to hyphens,
 * against the last part of each voice identifier, using SameText. A locale with a region falls
 * back to its bare language. The engine's voice list is read once, on the first ask, and kept for
 * the rest of the process.
 */
#include "speech/LanguageVoice.h"

#include "speech/SpeechEngine.h"
#include "support/TextUtils.h"

#include <vector>

namespace talvo {

namespace {

const std::vector<EngineVoice>& InstalledVoices() {
    // The function-local static is read once, and its initialisation is thread-safe, so voices
    // installed later are never seen. No error is asked for: an engine that cannot start gives an
    // empty list, and every locale then gets the default voice.
    static const std::vector<EngineVoice> voices = EngineVoices(nullptr);
    return voices;
}

// The engine files each voice under its family: "gmw/pt-BR" speaks "pt-BR".
QString LanguageOf(const QByteArray& identifier) {
    const QString path = QString::fromUtf8(identifier);
    // With no slash, lastIndexOf gives -1, so the whole identifier counts as the language.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QByteArray VoiceSpeaking(const QString& language) {
    for (const EngineVoice& voice : InstalledVoices())
        if (SameText(LanguageOf(voice.identifier), language))
            return voice.identifier;
    // The first match in the engine's order wins.
    return QByteArray();
}

} // namespace

QByteArray VoiceOfLanguage(const QString& locale) {
    if (locale.isEmpty())
        return QByteArray();
    const QString language = QString(locale).replace(u'_', u'-');
    const QByteArray voice = VoiceSpeaking(language);
    // "pt_BR" becomes "pt-BR"; when no voice speaks that, section gives "pt" and that is tried.
    return voice.isEmpty() ? VoiceSpeaking(language.section(u'-', 0, 0)) : voice;
}

} // namespace talvo
