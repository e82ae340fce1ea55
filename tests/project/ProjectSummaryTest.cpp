// A summary reads in the operator's language throughout, an empty stick included.
#include "project/ProjectSummary.h"

#include "support/Translation.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(ProjectSummary, NothingUsedIsAWordOfTheLanguage) {
    const QString data = QStringLiteral(TALVO_SOURCE_DIR "/data/");
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {{"English.lng", "(none of 256MB used)"},
                 {"Deutsch.lng", "(nichts von 256MB belegt)"}};
    // Only sizeOnDisk is set, so nothing counts as used: 256 shifted left by 20 is 268435456
    // bytes, shown as 256MB.
    ProjectTotals emptyStick;
    emptyStick.sizeOnDisk = int64_t{256} << 20;
    for (const auto& c : cases) {
        LoadLanguage(data + c.language, data + "English.lng");
        const QString text = ProjectSummaryText(emptyStick, false, false);
        EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
        // With the last argument true the summary is the log form, which must read in English
        // whatever language is loaded.
        EXPECT_TRUE(ProjectSummaryText(emptyStick, false, true).contains("(none of 256MB used)"))
            << "the logs stay in English";
    }
    // Unloading at the end keeps the German texts out of later tests.
    UnloadLanguage();
}

} // namespace
} // namespace talvo
