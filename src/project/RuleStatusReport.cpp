// The rules panel of the project editor: every rule of the player with its result, the
// failures that matter at the top, and the texts that drive panels log.
#include "players/PlayerProfiles.h"
#include "project/CheckRuleKeys.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"
#include "support/HtmlColours.h"
#include "support/MessageDialogs.h"
#include "support/Regex.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

const char* const kTeal = "#008080";
const char* const kPurple = "#a00080";

// Character references as the panel has always written them: no closing semicolon.
const QString kCross = QStringLiteral("&#x2716; ");
const QString kStar = QStringLiteral("&#x2731; ");
const QString kTick = QStringLiteral("&#x2714; ");
const QString kArrow = QStringLiteral("&#x2794; ");
const QString kNoEntry = QStringLiteral("&#x26d4; ");

const QString kNewLine = QStringLiteral("\r\n");
const QString kBlankLine = QStringLiteral("\r\n\r\n");

enum class RuleStatus { None, Informational, NoPattern, BadPattern, Passed, Failed };

struct RuleView {
    CheckType type;
    CheckTone tone;
    QString pattern;
    QString text; // the description shown
    QString line; // the result line without its mark
    RuleStatus status;
    bool ran; // it judged the entries
};

QString Paragraph(const QString& content) {
    return QStringLiteral("<p style=\"margin:0 0 8px 0\">") + content + QStringLiteral("</p>");
}

void AddParagraph(QString& part, const QString& content) {
    part = JoinWith(part, kNewLine, Paragraph(content));
}

QString Small(const QString& text) {
    return QStringLiteral("<br><small>") + text + QStringLiteral("</small>");
}

QString Unmarked(const QString& line) {
    return line.startsWith(u'!') || line.startsWith(u'?') ? line.mid(1) : line;
}

// ALERT rules, and INFO rules that are neither passed nor failed.
QString ToneEntry(CheckTone tone, const QString& text) {
    switch (tone) {
    case CheckTone::Debug:
        return InColour(kTeal, kTick + text);
    case CheckTone::Info:
        return kArrow + text;
    case CheckTone::Warn:
        return InColour(kHtmlOrange, kStar + text);
    default:
        return InColour(kHtmlDarkRed, kCross + text);
    }
}

QString FailureEntry(const RuleView& rule) {
    QString entry;
    switch (rule.tone) {
    case CheckTone::Exclude:
        entry = InColour(kHtmlDarkRed, kNoEntry + rule.text);
        break;
    case CheckTone::Critical:
        entry = InColour(kHtmlDarkRed, kCross + kCross + rule.text);
        break;
    case CheckTone::Error:
        entry = InColour(kHtmlDarkRed, kCross + rule.text);
        break;
    default:
        entry = InColour(kHtmlOrange, kStar + rule.text);
        break;
    }
    entry += Small(rule.line);
    if (rule.tone == CheckTone::Critical)
        entry += QStringLiteral("<br><b>") + MesgText(Msg::CriticalError) + QStringLiteral("</b>");
    return entry;
}

RuleStatus StatusOf(const RuleView& rule) {
    if (rule.text.isEmpty() || !ToneMayRun(rule.tone))
        return RuleStatus::None;
    if (IsShownOnlyType(rule.type))
        return RuleStatus::Informational;
    if (rule.pattern.isEmpty())
        return RuleStatus::NoPattern;
    if (rule.line == kBadRegex)
        return RuleStatus::BadPattern;
    if (rule.line.isEmpty())
        return rule.tone == CheckTone::Info || rule.tone == CheckTone::Warn ? RuleStatus::None
                                                                            : RuleStatus::Passed;
    return rule.tone == CheckTone::Info ? RuleStatus::Informational : RuleStatus::Failed;
}

RuleView ReadRuleView(const TTalvoProject& project, const CheckRuleKeys& keys,
                      const QString& resultLine) {
    RuleView rule;
    rule.type = keys.Type();
    rule.tone = keys.Tone();
    rule.pattern = keys.Read("Rule");
    const bool described = IsShownOnlyType(rule.type) || rule.pattern.isEmpty();
    rule.text = project.ParseRecord(
        keys.Text(described ? QString() : MesgHtml(Msg::CheckPattern, {rule.pattern})));
    rule.line = Unmarked(resultLine);
    rule.status = StatusOf(rule);
    rule.ran = IsJudgingType(rule.type) && ToneMayRun(rule.tone) && !rule.pattern.isEmpty();
    return rule;
}

// The entry of a rule in the lower list; empty when it shows nowhere.
QString ListEntry(const RuleView& rule, bool hasFileSpecs) {
    const bool debug = rule.tone == CheckTone::Debug;
    switch (rule.status) {
    case RuleStatus::None:
        return QString();
    case RuleStatus::BadPattern:
        return kCross + QStringLiteral("<s>") + rule.text + QStringLiteral("</s>") +
               Small(u'(' + MesgText(Msg::InvalidCheck) + u')');
    case RuleStatus::NoPattern:
        return kArrow + rule.text + Small(u'(' + MesgText(Msg::InformationOnly) + u')');
    case RuleStatus::Passed:
        if (hasFileSpecs)
            return InColour(debug ? kTeal : kHtmlGreen, kTick + rule.text);
        break;
    case RuleStatus::Failed:
        if (hasFileSpecs && debug)
            return InColour(kPurple, kCross + rule.text);
        break;
    default:
        break;
    }
    return rule.type == CheckType::Info ? ToneEntry(rule.tone, rule.text) : kArrow + rule.text;
}

// The red notes in front when the player should no longer be chosen.
QString WithPlayerNotes(const TTalvoProject& project, QString report) {
    if (PlayerIsArchived(project.FTargetPlayer))
        report =
            Paragraph(InColour(kHtmlDarkRed, MesgText(Msg::PlayerArchived))) + kNewLine + report;
    if (PlayerIsHidden(project.FTargetPlayer))
        report = Paragraph(InColour(kHtmlDarkRed, MesgText(Msg::PlayerHidden))) + kNewLine + report;
    return report;
}

QString CheckButtonCaption() {
    const QString text =
        LookupComponentText(QStringLiteral("ProjectForm"), QStringLiteral("CheckButton"));
    QString caption = ComponentTextParts(text, 3).value(0);
    if (caption.isEmpty())
        caption = QStringLiteral("Chec&k Project");
    return caption.remove(u'&'); // the access key marker
}

void ShowCheckErrors(const TTalvoProject& project) {
    if (project.DupeCheckText.isEmpty() && project.RuleCheckText.isEmpty())
        return;
    // Without duplicates the dialog starts with the failures, not with a blank line.
    const QString text = JoinWith(project.DupeCheckText, kBlankLine, project.RuleCheckText);
    ShowErrorMesgText(HtmlToPlainText(text), CheckButtonCaption());
}

// The two parts of the panel being built: failures and alerts on top, the rest below.
struct ReportParts {
    QString top;
    QString list;
    int rulesRan = 0;
    int rulesFailed = 0; // shown or not
};

// When no rule shows: whether there are none that judged, or all that did passed (a
// passed warning or note shows nothing), or the failures are of rules without a text.
QString NothingShown(const ReportParts& parts) {
    if (parts.rulesRan == 0)
        return MesgText(Msg::NoChecks);
    return MesgText(parts.rulesFailed == 0 ? Msg::AllChecksPassed : Msg::PlayerChecksFailed);
}

// A failure that the drive panels log and that may forbid copying.
bool CountsAsFailure(const RuleView& rule, bool hasFileSpecs) {
    return rule.status == RuleStatus::Failed && hasFileSpecs && rule.tone >= CheckTone::Warn;
}

void PlaceRule(const RuleView& rule, bool hasFileSpecs, ReportParts& parts) {
    if (rule.type == CheckType::Alert)
        AddParagraph(parts.top, ToneEntry(rule.tone, rule.text));
    else if (CountsAsFailure(rule, hasFileSpecs))
        AddParagraph(parts.top, FailureEntry(rule));
    else
        AddParagraph(parts.list, ListEntry(rule, hasFileSpecs));
}

// Every rule of the player that has a result line, as the panel shows it.
template <typename Visit> void ForEachRule(const TTalvoProject& project, Visit visit) {
    for (int i = 1; i <= project.FCheckResultList.size(); ++i) {
        const CheckRuleKeys keys(project, i);
        if (keys.Exists())
            visit(ReadRuleView(project, keys, project.FCheckResultList[i - 1]));
    }
}

} // namespace

void JudgeCheckResults(TTalvoProject& project) {
    const bool hasFileSpecs = !project.FFileSpecList.empty();
    project.RuleCheckText.clear();
    project.CriticalError = false;
    project.FCheckErrorCount = 0;
    project.FCheckWarningCount = 0;
    project.DupeCheckText =
        MesgCount0(project.FDuplicateCount, Msg::DuplicateTargetCount, Msg::DuplicateTargetsCount);
    ForEachRule(project, [&](const RuleView& rule) {
        if (!CountsAsFailure(rule, hasFileSpecs))
            return;
        project.CriticalError = project.CriticalError || rule.tone == CheckTone::Critical;
        (rule.tone == CheckTone::Warn ? project.FCheckWarningCount : project.FCheckErrorCount) += 1;
        project.RuleCheckText = JoinWith(project.RuleCheckText, kBlankLine,
                                         rule.line + QStringLiteral(": ") + rule.text);
    });
    const int failures = project.FCheckErrorCount + project.FCheckWarningCount;
    if (failures > 0)
        project.RuleCheckText =
            MesgCount0(failures, Msg::FailedCheckCount, Msg::FailedChecksCount) + u':' +
            kBlankLine + project.RuleCheckText;
    project.SetChecksFailed(CheckResultLevel(project) == 3);
}

QString RuleStatusReport(const TTalvoProject& project, bool showErrors) {
    const bool hasFileSpecs = !project.FFileSpecList.empty();
    ReportParts parts;
    ForEachRule(project, [&](const RuleView& rule) {
        parts.rulesRan += rule.ran ? 1 : 0;
        parts.rulesFailed += rule.ran && !rule.line.isEmpty() ? 1 : 0;
        if (rule.status != RuleStatus::None)
            PlaceRule(rule, hasFileSpecs, parts);
    });
    const QString report = parts.top.isEmpty() && parts.list.isEmpty()
                               ? Paragraph(NothingShown(parts))
                               : parts.top + QStringLiteral("<br>") + parts.list;
    if (hasFileSpecs && showErrors)
        ShowCheckErrors(project);
    return WithPlayerNotes(project, report);
}

} // namespace talvo
