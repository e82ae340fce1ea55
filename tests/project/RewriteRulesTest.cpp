/*
 * Tests the rule sets that rewrite a scanned source path, or the target path derived from it, into
 * a new target path. SetUp loads kRewriteSets as the rule profile; each section is a named set of
 * pattern=replacement lines, with {{n}} standing for capture group n. Scan builds a Custom-player
 * project whose one file specification maps a folder to a target folder. The options text passed
 * to Scan names the set. The tests then compare the final targets and search the change report.
 */
#include "ProjectFixture.h"
#include "support/PathUtils.h"

#include <QElapsedTimer>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// Each set exercises one behaviour. Bad Then Good puts an unclosed group and a nested repetition
// before a working line. Escape climbs two folders above the target.
const QByteArray kRewriteSets = "[Number First]\n"
                                "^.*[\\\\/](\\d+) (.*)[\\\\/](.*)$={{2}}\\{{1}} {{3}}\n"
                                "[Whole Source]\n"
                                "^(.*)[\\\\/]([^\\\\/]*)$={{1}}\\{{2}}\n"
                                "[Target Same]\n"
                                "^(.*)$={{1}}\n"
                                "(.*)=never\\{{1}}\n"
                                "[Target Upper Music]\n"
                                "^Music\\\\(.*)$=MUSIC\\{{1}}\\{{7}}\n"
                                "[Bad Then Good]\n"
                                "(unclosed=x\n"
                                "(a+)+$=x\n"
                                "^(.*)$=Good\\{{1}}\n"
                                "[Escape]\n"
                                "^(.*)$=..\\..\\{{1}}\n";

class RewriteRulesTest : public test::ProjectFixture {
protected:
    void SetUp() override {
        test::ProjectFixture::SetUp();
        // The project profiles and these rule sets are loaded together, before any test calls
        // Scan.
        LoadProfiles(test::kProjectProfiles, kRewriteSets);
    }

    std::unique_ptr<TTalvoProject> Scan(const QByteArray& options, const QString& folder,
                                        const QString& target = "Out\\") {
        // The specification line has the form folder | target=, with an empty value; the test's
        // own options come after the fixed ones.
        return Load("TargetPlayer=Custom\nMultiLevelFolders=4\n" + options,
                    folder.toUtf8() + " | " + target.toUtf8() + "=\n");
    }

    // The change report holds one line per change; joining them lets a test search the whole
    // report as one text.
    QString Report(const TTalvoProject& p) const { return p.FChangeResultList.join('\n'); }
};

} // namespace

TEST_F(RewriteRulesTest, SourceRuleReplacesThePathBelowTheTargetFolder) {
    WriteFile(folders_.Path("/Music/12 Album/a.mp3"), "x");
    const auto p = Scan("SourceRewriteRules=Number First", folders_.Path("/Music"));
    // 12 Album/a.mp3 matches rule 1 with groups 12, Album and a.mp3, so {{2}}\{{1}} {{3}} gives
    // Album\12 a.mp3 below Out\.
    EXPECT_EQ(test::Finals(*p), QStringList({"Out\\Album\\12 a.mp3"}));
    EXPECT_TRUE(Report(*p).contains("12 Album/a.mp3 rewritten as Album\\12 a.mp3 by rule 1"))
        << Report(*p).toStdString();
}

TEST_F(RewriteRulesTest, CapturedRootsAndDrivesNeverReachATarget) {
    WriteFile(folders_.Path("/Talks/t.mp3"), "x");
    const auto p = Scan("SourceRewriteRules=Whole Source", folders_.Path("/Talks"));
    ASSERT_EQ(p->FSourceList.size(), 1u);
    // Whole Source captures the entire source folder. The expected target has the leading slash
    // cut and the separators turned to backslashes, so no root reaches the target.
    const QString sourceFolder = ForwardToBackslash(folders_.Path("/Talks").mid(1));
    EXPECT_EQ(p->FSourceList[0]->DerivePath, "Out\\" + sourceFolder + "\\t.mp3");

    TTalvoProject project{QStringLiteral("Drive")};
    project.FSourceRewriteRules = "Whole Source";
    project.UpdateRewriteRules();
    QString path = "D:\\Music\\a.mp3";
    // A drive letter in the captured group is dropped as well: D:\Music\a.mp3 becomes Music\a.mp3.
    EXPECT_TRUE(project.RewritePath(path));
    EXPECT_EQ(path, "Music\\a.mp3");
}

TEST_F(RewriteRulesTest, TargetRuleWithoutChangeStopsQuietly) {
    WriteFile(folders_.Path("/Music/a.mp3"), "x");
    // The first rule of Target Same gives back the path unchanged. Nothing is reported, and the
    // second rule, which would add never\, is not applied.
    const auto p = Scan("TargetRewriteRules=Target Same", folders_.Path("/Music"), "Music\\");
    EXPECT_EQ(test::Finals(*p), QStringList({"Music\\a.mp3"}));
    EXPECT_FALSE(Report(*p).contains("rewritten"));
}

TEST_F(RewriteRulesTest, TargetRuleKeepsGroupsItDoesNotHave) {
    WriteFile(folders_.Path("/Music/a.mp3"), "x");
    const auto p =
        Scan("TargetRewriteRules=Target Upper Music", folders_.Path("/Music"), "Music\\");
    // The pattern has only one group, so {{7}} has nothing to fill and stays in the target as
    // literal text.
    EXPECT_EQ(test::Finals(*p), QStringList({"MUSIC\\a.mp3\\{{7}}"}));
    EXPECT_TRUE(Report(*p).contains("by rule 1"));
    // Only the final target changes; TargetPath keeps the path as it was before the rewrite.
    EXPECT_EQ(p->FSourceList[0]->TargetPath, "Music\\a.mp3") << "the first target path stays";
}

TEST_F(RewriteRulesTest, BadAndRunawayPatternsAreReportedAndSkipped) {
    // Forty a's that are not at the end of the path make (a+)+$ backtrack heavily; the timer shows
    // whether the match was cut short.
    WriteFile(folders_.Path("/" + QString(40, u'a') + "/b.mp3"), "x");
    QElapsedTimer timer;
    timer.start();
    const auto p = Scan("TargetRewriteRules=Bad Then Good", folders_.Path("/" + QString(40, u'a')),
                        QString(40, u'a') + "b\\");
    EXPECT_LT(timer.elapsed(), 20000) << "a runaway pattern must hit the match limit";
    EXPECT_EQ(test::Finals(*p), QStringList({"Good\\" + QString(40, u'a') + "b\\b.mp3"}));
    // Both the unclosed group and the runaway pattern are reported as bad, and the third line
    // still rewrites the target.
    EXPECT_EQ(p->FChangeResultList.filter("[badregex]").size(), 2) << Report(*p).toStdString();
}

TEST_F(RewriteRulesTest, RuleLeadingOutOfTheDestinationLeavesTheEntryOut) {
    WriteFile(folders_.Path("/Music/a.mp3"), "x");
    const auto p = Scan("TargetRewriteRules=Escape", folders_.Path("/Music"));
    // An entry whose rewritten target climbs above the destination is dropped from the source list
    // rather than copied.
    EXPECT_TRUE(p->FSourceList.empty());
    EXPECT_TRUE(Report(*p).contains("outside the destination"));
}

TEST_F(RewriteRulesTest, UnknownSetRewritesNothing) {
    WriteFile(folders_.Path("/Music/a.mp3"), "x");
    const auto p = Scan("SourceRewriteRules=No Such Set", folders_.Path("/Music"));
    EXPECT_EQ(test::Finals(*p), QStringList({"Out\\a.mp3"}));
    // A set name the profile lacks leaves the rewrite list empty, and the target stays as derived.
    EXPECT_TRUE(p->FSourceRewriteList.isEmpty());
}
