// The about page comes in the chosen language where there is one, with the program's
// folder and version filled in.
#include "app/AboutPage.h"

#include "TestFiles.h"
#include "support/FileUtils.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvo;

TEST(AboutPage, ThePageOfTheLanguageWithFolderAndVersionFilledIn) {
    QTemporaryDir dir;
    test::WriteFile(dir.path() + "/talvocopy.html", "General {AppDir} {VERSION}");
    test::WriteFile(dir.path() + "/talvocopy-Deutsch.html", "Deutsch {version}");
    EXPECT_EQ(AboutPageText(dir.path(), "English"),
              "General " + dir.path() + "/ " + ProgramVersion());
    EXPECT_EQ(AboutPageText(dir.path(), "Deutsch"), "Deutsch " + ProgramVersion());
    EXPECT_EQ(AboutPageText(dir.path() + "/none", "English"), "");
    EXPECT_EQ(UserGuidePath(dir.path()), "");
    EXPECT_EQ(UserGuidePath(QStringLiteral(TALVO_SOURCE_DIR "/data/about")),
              QStringLiteral(TALVO_SOURCE_DIR "/data/about/TalvoCopy Guide.html"));
}
