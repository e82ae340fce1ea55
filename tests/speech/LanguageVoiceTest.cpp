// The station speaks of itself in the program's language: the language file's locale
// chooses the engine's voice, the language's own when its region has none.
#include "speech/LanguageVoice.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(LanguageVoice, TheLocaleChoosesTheVoiceOfItsLanguage) {
    const struct {
        const char* locale;
        const char* voice;
    } cases[] = {
        {"en", "gmw/en"},
        {"de", "gmw/de"},
        {"DE", "gmw/de"},
        {"pt_BR", "roa/pt-BR"},
        {"fr_BE", "roa/fr-BE"},
        {"de_AT", "gmw/de"}, // no Austrian voice: the German one
        {"eu", "eu"},        // a voice of no family
        {"xx", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoiceOfLanguage(QString::fromLatin1(c.locale)), QByteArray(c.voice)) << c.locale;
}

} // namespace
} // namespace talvo
