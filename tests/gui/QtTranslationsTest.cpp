// Qt's own texts follow the operator's language: the standard dialogs of a German station
// are German, those of an English one Qt's own English.
#include "gui/QtTranslations.h"

#include "TestFiles.h"
#include "support/Translation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvo {
namespace {

const QString kData = QStringLiteral(TALVO_SOURCE_DIR "/data/");

QString LookIn() {
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

TEST(QtTranslations, FollowTheLanguageFromTheStartAndAtEachChange) {
    LoadLanguage(kData + "Deutsch.lng", kData + "English.lng");
    const QtTranslations texts;
    EXPECT_EQ(texts.Locale(), "de");
    EXPECT_NE(LookIn(), "Look in:") << "Qt's German texts";
    LoadLanguage(kData + "English.lng", QString());
    EXPECT_NE(texts.Locale(), "de");
    EXPECT_EQ(LookIn(), "Look in:");
    UnloadLanguage();
}

// The locale names a file of Qt's translations folder: nothing else is taken.
TEST(QtTranslations, OnlyAPlainLocaleNameIsTaken) {
    const QTemporaryDir folder;
    const struct {
        const char* written;
        const char* taken;
    } cases[] = {
        {"de", "de"}, {" pt_BR ", "pt_BR"}, {"../../tmp/x", ""}, {"de/../x", ""}, {"", ""}};
    for (const auto& c : cases) {
        const QString file = folder.filePath("Test.lng");
        test::WriteFile(file, QByteArray("[Introduction]\nLocale=") + c.written + "\n");
        LoadLanguage(file, QString());
        EXPECT_EQ(LanguageLocale(), c.taken) << c.written;
    }
    UnloadLanguage();
}

} // namespace
} // namespace talvo
