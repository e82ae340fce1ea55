// The rules panel: where each rule shows and how, the texts drive panels log, the
// critical-error flag and the error dialog of the check button.
#include "ScriptedDialogs.h"
#include "app/NotificationSound.h"
#include "project/CheckRulesFixture.h"
#include "support/TextUtils.h"

using namespace talvo;

namespace {

// Builds one report entry with the margin markup the report is expected to use, so every expected
// string below shares it.
QString Paragraph(const QString& content) {
    return "<p style=\"margin:0 0 8px 0\">" + content + "</p>";
}

// Wraps content in a font tag of the given colour, matching how the report colours an entry.
QString Font(const char* colour, const QString& content) {
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(QLatin1String(colour), content);
}

// Red marks errors, exclusions and critical failures, and orange marks warnings. Debug and passed
// entries use their own colours, written inline.
const char* const kRed = "#a00000";
const char* const kOrange = "#b05000";

class RuleStatusReportTest : public test::CheckRulesFixture {
protected:
    // One rule 1 with the text "Rule text", judged on the single file "a.wav".
    QString ReportFor(const QByteArray& keys, bool hasFileSpecs = true) {
        // The rule keys of the case come first, and the text line is appended after them.
        UseRules(keys + "\nCheck1Text=Rule text\n");
        AddFile("a.wav");
        if (!hasFileSpecs)
            project_->ClearFileSpecList();
        CheckTargetList(*project_);
        // The rules are judged before the report is built; false asks the report to show no error
        // dialog.
        return RuleStatusReport(*project_, false);
    }

    // The result line of a rule that "a.wav" fails.
    static QString Failed() { return MesgFormat(Msg::FileFailed, {"a.wav"}); }
};

} // namespace

TEST_F(RuleStatusReportTest, EachRuleShowsByTypeToneAndResult) {
    // kTop entries stand in the upper block and are followed by <br>. kList entries stand in the
    // lower block and are preceded by it. The loop below builds the expected text from this.
    enum Part { kTop, kList };
    // Alerts always show at the top, coloured by tone. A failed error, warning, exclusion or
    // critical rule adds the failing file in small text, and a critical one also adds the
    // critical-error line in bold. Passed rules, debug results, notes, bad patterns and
    // information rules go to the list. A bad pattern shows its text struck through, whatever its
    // tone.
    const struct {
        const char* name;
        QByteArray keys;
        // Written into Settings().Debug before the report; the debug cases set it to 1 so their
        // entries appear at all.
        int debug;
        Part part;
        QString entry;
    } cases[] = {
        {"alert, error", "Check1Type=ALERT\nCheck1Tone=ERROR", 0, kTop,
         Font(kRed, "&#x2716; Rule text")},
        {"alert, exclude", "Check1Type=ALERT\nCheck1Tone=EXCLUDE", 0, kTop,
         Font(kRed, "&#x2716; Rule text")},
        {"alert, warning", "Check1Type=ALERT\nCheck1Tone=WARN", 0, kTop,
         Font(kOrange, "&#x2731; Rule text")},
        {"alert, note", "Check1Type=ALERT", 0, kTop, "&#x2794; Rule text"},
        {"alert, debug", "Check1Type=ALERT\nCheck1Tone=DEBUG", 1, kTop,
         Font("#008080", "&#x2714; Rule text")},
        {"failed error", "Check1Rule=\\.mp3$", 0, kTop,
         Font(kRed, "&#x2716; Rule text") + "<br><small>" + Failed() + "</small>"},
        {"failed warning", "Check1Rule=\\.mp3$\nCheck1Tone=WARN", 0, kTop,
         Font(kOrange, "&#x2731; Rule text") + "<br><small>" + Failed() + "</small>"},
        {"failed exclusion", "Check1Rule=\\.mp3$\nCheck1Tone=EXCLUDE", 0, kTop,
         Font(kRed, "&#x26d4; Rule text") + "<br><small>" + Failed() + "</small>"},
        {"failed critical", "Check1Rule=\\.mp3$\nCheck1Tone=CRITICAL", 0, kTop,
         Font(kRed, "&#x2716; &#x2716; Rule text") + "<br><small>" + Failed() + "</small><br><b>" +
             MesgText(Msg::CriticalError) + "</b>"},
        {"passed", "Check1Rule=\\.wav$", 0, kList, Font("#008000", "&#x2714; Rule text")},
        {"passed debug", "Check1Rule=\\.wav$\nCheck1Tone=DEBUG", 1, kList,
         Font("#008080", "&#x2714; Rule text")},
        {"failed debug", "Check1Rule=\\.mp3$\nCheck1Tone=DEBUG", 1, kList,
         Font("#a00080", "&#x2716; Rule text")},
        {"failed note", "Check1Rule=\\.mp3$\nCheck1Tone=INFO", 0, kList, "&#x2794; Rule text"},
        {"bad pattern", "Check1Rule=(", 0, kList,
         "&#x2716; <s>Rule text</s><br><small>(" + MesgText(Msg::InvalidCheck) + ")</small>"},
        {"bad pattern, warning", "Check1Rule=(\nCheck1Tone=WARN", 0, kList,
         "&#x2716; <s>Rule text</s><br><small>(" + MesgText(Msg::InvalidCheck) + ")</small>"},
        {"no pattern", "Check1Type=EVERY", 0, kList,
         "&#x2794; Rule text<br><small>(" + MesgText(Msg::InformationOnly) + ")</small>"},
        {"info, error", "Check1Type=INFO\nCheck1Tone=ERROR", 0, kList,
         Font(kRed, "&#x2716; Rule text")},
        {"info, warning", "Check1Type=INFO\nCheck1Tone=WARN", 0, kList,
         Font(kOrange, "&#x2731; Rule text")},
        {"info", "Check1Type=INFO", 0, kList, "&#x2794; Rule text"},
        {"exception", "Check1Type=EXCEPT\nCheck1Rule=x", 0, kList, "&#x2794; Rule text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for every case, because the setting would otherwise carry over from the case
        // before.
        Settings().Debug = c.debug;
        const QString report = ReportFor(c.keys);
        const QString expected =
            c.part == kTop ? Paragraph(c.entry) + "<br>" : "<br>" + Paragraph(c.entry);
        EXPECT_EQ(report, expected);
    }
}

// Rules that pass with any tone give the all-passed message. Debug rules outside debug mode give
// no entry at all, and the report falls back to no checks.
TEST_F(RuleStatusReportTest, WhenNoRuleShowsTheReportSaysWhy) {
    const QString noChecks = Paragraph(MesgText(Msg::NoChecks));
    const QString allPassed = Paragraph(MesgText(Msg::AllChecksPassed));
    const struct {
        const char* name;
        QByteArray keys;
        QString expected;
    } cases[] = {
        {"passed warning", "Check1Rule=\\.wav$\nCheck1Tone=WARN", allPassed},
        {"passed note", "Check1Rule=\\.wav$\nCheck1Tone=INFO", allPassed},
        {"debug rule outside debug mode", "Check1Rule=\\.mp3$\nCheck1Tone=DEBUG", noChecks},
        {"debug alert outside debug mode", "Check1Type=ALERT\nCheck1Tone=DEBUG", noChecks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportFor(c.keys), c.expected);
        // None of these cases may leave a failure text for the drive panels.
        EXPECT_TRUE(project_->RuleCheckText.isEmpty());
    }
    // An exception rule without a text has nothing to show, so the report again says no checks.
    UseRules("Check1Type=EXCEPT\nCheck1Rule=x\n"); // without a text
    CheckTargetList(*project_);
    EXPECT_EQ(RuleStatusReport(*project_, false), noChecks);
    // A failing rule whose text is empty gives the general failure message instead of an entry of
    // its own.
    UseRules("Check1Rule=\\.mp3$\nCheck1Text=\n"); // a failure without a text
    AddFile("a.wav");
    CheckTargetList(*project_);
    EXPECT_EQ(RuleStatusReport(*project_, false), Paragraph(MesgText(Msg::PlayerChecksFailed)));
}

TEST_F(RuleStatusReportTest, APatternWithoutTextIsDescribedByItself) {
    // Rule 1 has no text key and is shown by its pattern. Rule 2 has an empty text and stays
    // hidden, although a.wav fails it.
    UseRules("Check1Rule=\\.wav$\nCheck2Rule=\\.mp3$\nCheck2Text=\n");
    AddFile("a.wav");
    CheckTargetList(*project_);
    const QString report = RuleStatusReport(*project_, false);
    EXPECT_EQ(report, "<br>" + Paragraph(Font("#008000", "&#x2714; " + MesgFormat(Msg::CheckPattern,
                                                                                  {"\\.wav$"}))))
        << "an empty text hides the rule";
}

TEST_F(RuleStatusReportTest, CriticalFailureForbidsCopyingOnlyWithFileSpecifications) {
    // A critical failure sets CriticalError and fills RuleCheckText: the count line, a blank line,
    // then each failing file with the rule text.
    ReportFor("Check1Rule=\\.mp3$\nCheck1Tone=CRITICAL");
    EXPECT_TRUE(project_->CriticalError);
    EXPECT_EQ(project_->RuleCheckText,
              MesgCount0(1, Msg::FailedCheckCount, Msg::FailedChecksCount) + ":\r\n\r\n" +
                  Failed() + ": Rule text");

    // The same rule in a project without file specifications sets nothing and shows only as a note
    // in the list.
    const QString report = ReportFor("Check1Rule=\\.mp3$\nCheck1Tone=CRITICAL", false);
    EXPECT_FALSE(project_->CriticalError);
    EXPECT_TRUE(project_->RuleCheckText.isEmpty());
    EXPECT_EQ(report, "<br>" + Paragraph("&#x2794; Rule text"));
}

TEST_F(RuleStatusReportTest, FailuresAreCountedAndListedForTheDrivePanels) {
    // Rule 1 fails a.wav. Rule 2, of type NONE, fails it because the name matches ^a, with a
    // warning tone. Rule 3 passes.
    UseRules("Check1Rule=\\.mp3$\nCheck1Text=Only MP3 <b>tracks</b>\n"
             "Check2Rule=^a\nCheck2Type=NONE\nCheck2Tone=WARN\nCheck2Text=No a\n"
             "Check3Rule=\\.wav$\nCheck3Text=Passes\n");
    AddFile("a.wav");
    // The duplicate count is set by hand; DupeCheckText only turns it into the count message.
    project_->FDuplicateCount = 2;
    CheckTargetList(*project_);
    const QString report = RuleStatusReport(*project_, false);
    EXPECT_EQ(project_->DupeCheckText,
              MesgCount0(2, Msg::DuplicateTargetCount, Msg::DuplicateTargetsCount));
    // Rule texts reach RuleCheckText with their markup as written, one failure per paragraph,
    // joined by blank lines.
    EXPECT_EQ(project_->RuleCheckText,
              MesgCount0(2, Msg::FailedCheckCount, Msg::FailedChecksCount) + ":\r\n\r\n" +
                  Failed() + ": Only MP3 <b>tracks</b>\r\n\r\n" + Failed() + ": No a");
    EXPECT_FALSE(project_->CriticalError);
    // The failures on top, in rule order, then the rest.
    const qsizetype first = report.indexOf("Only MP3");
    const qsizetype second = report.indexOf("No a");
    const qsizetype gap = report.indexOf("</p><br>");
    const qsizetype passed = report.indexOf("Passes");
    EXPECT_TRUE(first >= 0 && first < second && second < gap && gap < passed)
        << report.toStdString();
    // The two failures in the upper block are joined by one CRLF; the passed rule below follows
    // the <br> gap instead.
    EXPECT_EQ(report.count("\r\n<p "), 1) << "each entry on a line of its own";
}

TEST_F(RuleStatusReportTest, TheCheckButtonShowsTheErrorsInADialog) {
    const struct {
        const char* name;
        bool hasFileSpecs;
        bool showErrors;
        const char* rule;
        qsizetype dialogs;
    } cases[] = {
        {"errors to show", true, true, "\\.mp3$", 1},
        {"asked not to show", true, false, "\\.mp3$", 0},
        {"no file specifications", false, true, "\\.mp3$", 0},
        {"nothing failed", true, true, "\\.wav$", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted dialogs record every dialog shown, so the count of shown dialogs is what
        // each case checks.
        test::ScriptedDialogs dialogs(mrOk);
        UseRules(QByteArray("Check1Rule=") + c.rule + "\nCheck1Text=<b>Only</b> MP3\n");
        AddFile("a.wav");
        if (!c.hasFileSpecs)
            project_->ClearFileSpecList();
        CheckTargetList(*project_);
        RuleStatusReport(*project_, c.showErrors);
        ASSERT_EQ(dialogs.shown.size(), c.dialogs);
        if (c.dialogs == 0)
            continue;
        EXPECT_EQ(dialogs.shown[0].kind, dkError);
        EXPECT_EQ(dialogs.shown[0].caption, "Check Project");
        // The dialog holds the same text as RuleCheckText, with the rule's markup removed:
        // <b>Only</b> MP3 shows as Only MP3.
        EXPECT_EQ(dialogs.shown[0].text,
                  MesgCount0(1, Msg::FailedCheckCount, Msg::FailedChecksCount) + ":\r\n\r\n" +
                      Failed() + ": Only MP3");
    }
}

// A Stick section without a Title counts as hidden, and Deprecated=1 as archived. Each note is a
// red paragraph on its own line before the rest, and hidden comes before archived.
TEST_F(RuleStatusReportTest, ArchivedAndHiddenPlayersAreNotedInRed) {
    const QString archived = Paragraph(Font(kRed, MesgText(Msg::PlayerArchived))) + "\r\n";
    const QString hidden = Paragraph(Font(kRed, MesgText(Msg::PlayerHidden))) + "\r\n";
    const QString noChecks = Paragraph(MesgText(Msg::NoChecks));
    const struct {
        QByteArray section;
        QString expected;
    } cases[] = {
        {"[Stick]\nTitle=Stick\n", noChecks},
        {"[Stick]\nTitle=Stick\nDeprecated=1\n", archived + noChecks},
        {"[Stick]\n", hidden + noChecks},
        {"[Stick]\nDeprecated=1\n", hidden + archived + noChecks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        UseRules(QByteArray());
        // Only the Common section and the player's section are loaded and no rules are set, so the
        // rest of every report is the no-checks message.
        LoadProfiles("[Common]\n" + c.section);
        EXPECT_EQ(RuleStatusReport(*project_, false), c.expected);
    }
}

TEST_F(RuleStatusReportTest, Summaries) {
    const struct {
        QStringList lines;
        bool fileSpecs;
        QString plain;
        QString html;
        bool failed;
    } cases[] = {
        {{},
         false,
         MesgText(Msg::NoFilesInProject),
         Font(kRed, "<b>" + MesgText(Msg::NoFilesInProject) + "</b>"),
         false},
        {{""}, true, "", "", false},
        {{"?warning"},
         true,
         MesgText(Msg::PlayerChecksFailed),
         Font(kOrange, "<b>" + MesgText(Msg::PlayerChecksFailed) + "</b>"),
         false},
        {{"error"},
         true,
         MesgText(Msg::PlayerChecksFailed),
         Font(kRed, "<b>" + MesgText(Msg::PlayerChecksFailed) + "</b>"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        UseRules(QByteArray());
        if (!c.fileSpecs)
            project_->ClearFileSpecList();
        project_->FCheckResultList = c.lines;
        JudgeCheckResults(*project_);
        // false asks for the plain text and true for the HTML form of the same summary.
        EXPECT_EQ(CheckResultSummary(*project_, false), c.plain);
        EXPECT_EQ(CheckResultSummary(*project_, true), c.html);
        EXPECT_EQ(project_->FChecksFailed, c.failed);
    }
    UseRules(QByteArray());
    // With no change lines the change summary is empty. One line, whatever it says, gives the
    // changes-made message, bold orange in HTML.
    EXPECT_EQ(ChangeResultSummary(*project_, true), "");
    project_->FChangeResultList.append("Left out");
    EXPECT_EQ(ChangeResultSummary(*project_, false), MesgText(Msg::ChangesMade));
    EXPECT_EQ(ChangeResultSummary(*project_, true),
              Font(kOrange, "<b>" + MesgText(Msg::ChangesMade) + "</b>"));
}

// A failing path is a name from disk: escaped in the panel, exactly as it is in the texts
// drive panels log; a profile's pattern shown for want of a text is no markup either.
TEST_F(RuleStatusReportTest, NamesAndPatternsReachTheReportExactly) {
    // a.wav is replaced by a name holding markup characters, so it fails rule 1 as well as rule 2.
    // Rule 2 has no text and is shown by its pattern [<>&].
    UseRules("Check1Rule=\\.mp3$\nCheck2Rule=[<>&]\nCheck2Type=NONE");
    AddFile("x<br>y & z.wav");
    CheckTargetList(*project_);
    const QString report = RuleStatusReport(*project_, false);
    // The panel escapes the file name, so the <br> in it never becomes a line break.
    EXPECT_TRUE(report.contains("x&lt;br&gt;y &amp; z.wav")) << report.toStdString();
    EXPECT_FALSE(report.contains("x<br>y")) << report.toStdString();
    EXPECT_TRUE(report.contains("[&lt;&gt;&amp;]")) << report.toStdString();
    // RuleCheckText is HTML as well; only after HtmlToPlainText does the name read exactly as on
    // disk.
    EXPECT_TRUE(HtmlToPlainText(project_->RuleCheckText).contains("x<br>y & z.wav"))
        << project_->RuleCheckText.toStdString();
}
