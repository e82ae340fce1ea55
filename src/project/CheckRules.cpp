#include "project/CheckRules.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "project/CheckRuleEntries.h"
#include "project/CheckRuleEntry.h"
#include "project/CheckRuleWalks.h"
#include "project/TalvoProject.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

constexpr int kRuleCount = 99;

// The passing and failing entries of one rule's walk.
struct RuleTally {
    int passed = 0;
    int failed = 0;
    QString firstFailure; // display path
};

enum class RulesToRun { Exceptions, Judging, All };

// The rules of the project's player that exist and run, in the order of their numbers.
std::vector<CheckRule> ReadRules(const TTalvoProject& project, RulesToRun which) {
    std::vector<CheckRule> rules;
    for (int i = 1; i <= kRuleCount; ++i) {
        const CheckRuleKeys keys(project, i);
        if (!keys.Exists())
            continue;
        CheckRule rule = CheckRule::Read(project, keys);
        if ((rule.Excepts() && which != RulesToRun::Judging) ||
            (rule.Runs() && which != RulesToRun::Exceptions))
            rules.push_back(std::move(rule));
    }
    return rules;
}

void ResetEntries(TTalvoProject& project) {
    const auto reset = [](auto& record) {
        record.Excepted = false;
        record.Excluded = false;
        record.Failures = 0;
        record.FailText.clear();
    };
    for (const auto& file : project.FSourceList)
        reset(*file);
    for (const auto& folder : project.FSourceDirList)
        reset(*folder);
}

// The exception's walk in list order: an entry already excepted or excluded is passed
// over, one the pattern could not be matched against ends the rule, a match excepts.
void ApplyException(CheckEntries& entries, const RuleFindings& found) {
    auto unmatchable = found.unmatchable.begin();
    for (const int e : found.matched) {
        for (; unmatchable != found.unmatchable.end() && *unmatchable < e; ++unmatchable)
            if (!entries.IsExcepted(*unmatchable) && !entries.IsExcluded(*unmatchable))
                return;
        if (!entries.IsExcluded(e))
            entries.SetExcepted(e);
    }
}

bool RecordsFailures(const CheckRule& rule) {
    return rule.type != CheckType::Any && rule.type != CheckType::One &&
           rule.tone >= CheckTone::Warn;
}

void CountFailure(CheckEntries& entries, int e, const CheckRule& rule, const QString& failText,
                  RuleTally& tally) {
    tally.failed += 1;
    if (tally.failed == 1)
        tally.firstFailure = entries.DisplayPath(e);
    if (!RecordsFailures(rule))
        return;
    if (rule.tone == CheckTone::Exclude && !entries.IsExcluded(e))
        entries.Exclude(e);
    entries.AddFailure(e, failText);
}

bool RuleFailed(CheckType type, const RuleTally& tally) {
    switch (type) {
    case CheckType::All:
        return tally.passed == 0 || tally.failed > 0;
    case CheckType::Any:
        return tally.passed == 0;
    case CheckType::One:
        return tally.passed != 1;
    default:
        return tally.failed > 0;
    }
}

// HTML, as the rules panel shows it: the path of the failing entry is a name from disk.
QString FailureMessage(const CheckRule& rule, const RuleTally& tally) {
    if (rule.type == CheckType::Any || rule.type == CheckType::One || tally.failed == 0)
        return MesgHtml(Msg::MatchingEntries, {tally.passed});
    const bool folder = rule.kind == CheckKind::Folder;
    if (tally.failed == 1)
        return MesgHtml(folder ? Msg::FolderFailed : Msg::FileFailed, {tally.firstFailure});
    return MesgHtml(folder ? Msg::FolderAndMoreFailed : Msg::FileAndMoreFailed,
                    {tally.firstFailure, tally.failed - 1});
}

// Marks the failures the walk found, in list order, and gives the rule's result: empty
// when it passed.
QString ApplyWalk(CheckEntries& entries, const CheckRule& rule, const RuleFindings& walk) {
    const QString failText = QStringLiteral("● ") + HtmlToPlainText(rule.text);
    RuleTally tally;
    tally.passed = walk.passed;
    for (const int e : walk.failed)
        if (!entries.IsExcepted(e))
            CountFailure(entries, e, rule, failText, tally);
    if (walk.broken)
        return kBadRegex; // the failures marked before stay
    return RuleFailed(rule.type, tally) ? FailureMessage(rule, tally) : QString();
}

// Failures of warnings and notes are told apart by a mark in front.
QString ResultLine(const QString& result, CheckTone tone) {
    if (result.isEmpty())
        return result;
    if (tone == CheckTone::Warn)
        return u'?' + result;
    return tone == CheckTone::Info ? u'!' + result : result;
}

// Walks the rules, then applies first what the exceptions found and then what each rule
// found, in the order of rules.
void RunRules(TTalvoProject& project, RulesToRun which) {
    const std::vector<CheckRule> rules = ReadRules(project, which);
    CheckEntries files(project, CheckKind::File);
    CheckEntries folders(project, CheckKind::Folder);
    const auto entriesOf = [&](CheckKind kind) -> CheckEntries& {
        return kind == CheckKind::File ? files : folders;
    };
    const std::vector<RuleFindings> findings = WalkRules(project, rules, files, folders);
    for (size_t r = 0; r < rules.size(); ++r)
        if (rules[r].Excepts())
            ApplyException(entriesOf(rules[r].kind), findings[r]);
    if (which == RulesToRun::Exceptions)
        return;
    QStringList lines(kRuleCount);
    for (size_t r = 0; r < rules.size(); ++r) {
        const CheckRule& rule = rules[r];
        if (rule.Runs())
            lines[rule.number - 1] =
                ResultLine(ApplyWalk(entriesOf(rule.kind), rule, findings[r]), rule.tone);
    }
    project.FCheckResultList.append(lines);
}

} // namespace

void CheckTargetList(TTalvoProject& project) {
    LogMessage(QStringLiteral("Checking destination folder and file structure for project ") +
               project.FProjectTitle);
    const QDateTime start = QDateTime::currentDateTime();
    project.FCheckResultList.clear();
    // Only the rules exclude entries, and they start again from nothing.
    project.FExcludedCount = 0;
    project.FExcludedSize = 0;
    ResetEntries(project);
    RunRules(project, RulesToRun::All);
    JudgeCheckResults(project);
    LogDebug(QStringLiteral("Checked %1 files and %2 folders of project %3")
                 .arg(project.FSourceList.size())
                 .arg(project.FSourceDirList.size())
                 .arg(project.FProjectTitle) +
             ElapsedSuffix(start));
}

void CheckTargetExceptions(TTalvoProject& project) {
    RunRules(project, RulesToRun::Exceptions);
}

void CheckTargetRules(TTalvoProject& project) {
    RunRules(project, RulesToRun::Judging);
}

void ExcludeFilesInDir(TTalvoProject& project, const QString& dir) {
    // "Album" must not take "Album 2" with it: compare whole folder names. Everything is
    // below the root.
    const QString prefix = dir + u'\\';
    for (const auto& file : project.FSourceList) {
        const bool below = dir.isEmpty() || file->DerivePath.startsWith(prefix);
        if (file->Duplicate || file->Excluded || file->Excepted || !below)
            continue;
        file->Excluded = true;
        project.FExcludedCount += 1;
        project.FExcludedSize += file->FileSize;
    }
}

QString EscapeForRegex(QStringView text) {
    QString result;
    AppendEscapedForRegex(result, text);
    return result;
}

void AppendEscapedForRegex(QString& result, QStringView text) {
    static const QString kSpecial = QStringLiteral("$&()*+-.<>?[\\]^{|}");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            result += QStringLiteral("\\r\\n");
            ++i;
        } else if (c.unicode() == 0) {
            result += QStringLiteral("\\0");
        } else {
            if (kSpecial.contains(c))
                result += u'\\';
            result += c;
        }
    }
}

} // namespace talvo
