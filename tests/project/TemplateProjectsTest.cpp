// The template projects that come with the program reach the program data folder once,
// and what the operator changed there stays.
#include "project/TemplateProjects.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace talvo;

TEST(TemplateProjects, ShippedTemplatesAreInstalledWithoutReplacingTheOperators) {
    const test::ScopedFolders folders;
    const QString shipped = QStringLiteral(TALVO_SOURCE_DIR "/data/templates");
    EXPECT_TRUE(TemplateProjectFiles().isEmpty());
    EXPECT_FALSE(HasArchivedTemplates());

    test::WriteFile(TemplateFolder() + "/Audiobook Stick.talvo", "changed by the operator");
    InstallTemplateProjects(shipped);
    EXPECT_EQ(TemplateProjectFiles(),
              (QStringList{"Audiobook Stick.talvo", "Talking Book Player.talvo"}));
    EXPECT_TRUE(HasArchivedTemplates());
    EXPECT_EQ(test::ReadFile(TemplateFolder() + "/Audiobook Stick.talvo"),
              "changed by the operator");
}
