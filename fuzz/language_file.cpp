// A language file, loaded as the program loads one a translator sent, and every kind of
// text taken from it: numbered messages with their arguments, component texts, dialogs.
#include "FuzzSetup.h"
#include "support/IniDocument.h"
#include "support/Translation.h"

#include <QVariantList>

using namespace talvo;

namespace {

// The messages the file holds, a few hundred at most: looking up every possible number
// would spend the run on numbers no input has.
constexpr int kMessagesRead = 300;

void ReadMessages(const QByteArray& input) {
    IniDocument document;
    document.SetUtf8(input);
    const QVariantList arguments{QStringLiteral("Stick <1>"), 42, 2.5, QStringLiteral("%s%d")};
    for (const QString& key :
         document.SectionKeys(QStringLiteral("Messages")).mid(0, kMessagesRead)) {
        const Msg message = static_cast<Msg>(key.toInt());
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ProgramFolder() + QStringLiteral("/Fuzz.lng");
    fuzz::WriteInputFile(path, data, size);
    LoadLanguage(path, QString());
    ReadMessages(fuzz::InputBytes(data, size));
    ReadComponentTexts();
    UnloadLanguage();
    return 0;
}
