// The about page comes in the chosen language where there is one, with the program's
// folder and version filled in; so does the user guide, as a PDF file where there is one.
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
}

TEST(AboutPage, TheGuideInTheLanguageAsPdfWhereThereIsOne) {
    struct Case {
        QStringList files;
        const char* language;
        const char* opened;
    };
    const Case cases[] = {
        {{}, "English", ""},
        {{"TalvoCopy Guide.html", "TalvoCopy Guide.pdf"}, "English", "TalvoCopy Guide.pdf"},
        {{"TalvoCopy Guide.html"}, "English", "TalvoCopy Guide.html"},
        // A language without a guide of its own gets the English one.
        {{"TalvoCopy Guide.html", "TalvoCopy Guide.pdf"}, "Deutsch", "TalvoCopy Guide.pdf"},
        {{"TalvoCopy Guide.pdf", "TalvoCopy Guide-Deutsch.pdf", "TalvoCopy Guide-Deutsch.html"},
         "Deutsch",
         "TalvoCopy Guide-Deutsch.pdf"},
        // The reader's language comes before the PDF form.
        {{"TalvoCopy Guide.pdf", "TalvoCopy Guide-Deutsch.html"},
         "Deutsch",
         "TalvoCopy Guide-Deutsch.html"},
        {{"TalvoCopy Guide.pdf", "TalvoCopy Guide-Deutsch.pdf"}, "English", "TalvoCopy Guide.pdf"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& file : c.files)
            test::WriteFile(dir.path() + u'/' + file, "guide");
        const QString opened = *c.opened ? dir.path() + u'/' + c.opened : QString();
        EXPECT_EQ(UserGuidePath(dir.path(), c.language), opened)
            << c.language << " with " << c.files.join(", ").toStdString();
    }
}
