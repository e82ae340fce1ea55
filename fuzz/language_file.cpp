// A language file, loaded as the program loads one a translator sent, and every kind of
// text taken from it: numbered messages with their arguments, component texts, dialogs.
#include "FuzzSetup.h"
#include "support/Translation.h"

#include <QVariantList>

using namespace talvo;

namespace {

// The numbered messages lie between these; most numbers in between are unused.
constexpr int kFirstMessage = 1000;
constexpr int kLastMessage = 1999;

void ReadMessages() {
    const QVariantList arguments{QStringLiteral("Stick <1>"), 42, 2.5, QStringLiteral("%s%d")};
    for (int number = kFirstMessage; number <= kLastMessage; ++number) {
        const Msg message = static_cast<Msg>(number);
        MesgText(message);
        MesgFormat(message, arguments);
        MesgHtml(message, arguments);
    }
    MesgCount(3, Msg::StateUnknown, Msg::StateUnknownExplained);
}

void ReadComponentTexts() {
    for (const char* component : {"StandardModeAction", "CopyButton_1", "Drive2Panel"})
        ComponentTextParts(
            LookupComponentText(QStringLiteral("TalvoCopyForm2"), QString::fromLatin1(component)),
            4);
    DialogText(QStringLiteral("Confirm"), QStringLiteral("Confirm"));
    LangText(QStringLiteral("Introduction"), QStringLiteral("Charset"));
    LanguageCharset();
    LanguageLocale();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ProgramFolder() + QStringLiteral("/Fuzz.lng");
    fuzz::WriteInputFile(path, data, size);
    LoadLanguage(path, QString());
    ReadMessages();
    ReadComponentTexts();
    UnloadLanguage();
    return 0;
}
