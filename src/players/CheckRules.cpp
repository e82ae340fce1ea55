/*
 * Runs a project's destination check. It resets every entry's marks, reads up to 99 rules, and
 * applies the exception rules. It then walks the runnable rules in parallel and applies their
 * findings in rule order, appending one result line per rule number to FCheckResultList.
 * CheckTargetExceptions and CheckTargetRules run these two stages separately without resetting
 * anything. ExcludeFilesInDir and EscapeForRegex serve the other rule files.
 */
#include "players/CheckRules.h"

#include "app/ProgramLog.h"
#include "players/CheckRuleEntries.h"
#include "players/CheckRuleEntry.h"
#include "players/CheckRuleWalks.h"
#include "project/TalvoProject.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

// Rule numbers run from 1 to 99, and result lines are indexed number - 1.
constexpr int kRuleCount = 99;

// The passing and failing entries of one rule's walk.
struct RuleTally {
    int passed = 0;
    int failed = 0;
    QString firstFailure; // display path
};

// Every rule of the project's player that exists, in the order of their numbers.
std::vector<CheckRule> ReadRules(const TTalvoProject& project) {
    std::vector<CheckRule> rules;
    // Missing numbers are skipped, so gaps between rules are allowed.
    for (int i = 1; i <= kRuleCount; ++i) {
        const CheckRuleKeys keys(project, i);
        if (keys.Exists())
            rules.push_back(CheckRule::Read(project, keys));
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

void ApplyException(CheckEntries& entries, const Regex& pattern) {
    for (int e = 0; e < entries.Count(); ++e) {
        // Duplicates and entries already excepted or excluded are left as they are.
        if (entries.IsDuplicate(e) || entries.IsExcepted(e) || entries.IsExcluded(e))
            continue;
        const Regex::Found found =
            pattern.Find(entries.SubjectPath(e), nullptr, entries.SubjectCheck(e));
        if (found == Regex::Found::Failed)
            return; // an exception that cannot be read exempts nothing more
        if (found == Regex::Found::Yes)
            entries.SetExcepted(e);
    }
}

void ApplyExceptions(const std::vector<CheckRule>& rules, CheckEntries& files,
                     CheckEntries& folders) {
    for (const CheckRule& rule : rules) {
        // Only Except rules whose tone may run and whose pattern is not empty apply. An invalid
        // pattern is passed over without a result line.
        if (rule.type != CheckType::Except || !ToneMayRun(rule.tone) || rule.pattern.isEmpty())
            continue;
        const Regex pattern(rule.pattern);
        if (pattern.IsValid())
            ApplyException(rule.kind == CheckKind::File ? files : folders, pattern);
    }
}

bool RecordsFailures(const CheckRule& rule) {
    // Any and One never mark entries. Marking also needs a tone at or above Warn in CheckTone's
    // order.
    return rule.type != CheckType::Any && rule.type != CheckType::One &&
           rule.tone >= CheckTone::Warn;
}

void CountFailure(CheckEntries& entries, int e, const CheckRule& rule, const QString& failText,
                  RuleTally& tally) {
    tally.failed += 1;
    // The first failure's display path is kept for the message.
    if (tally.failed == 1)
        tally.firstFailure = entries.DisplayPath(e);
    if (!RecordsFailures(rule))
        return;
    // An entry already excluded is not excluded again, so its size is not counted twice.
    if (rule.tone == CheckTone::Exclude && !entries.IsExcluded(e))
        entries.Exclude(e);
    entries.AddFailure(e, failText);
}

bool RuleFailed(CheckType type, const RuleTally& tally) {
    switch (type) {
    case CheckType::All:
        // All also fails when nothing passed. For example, passed 0 and failed 0 fails.
        return tally.passed == 0 || tally.failed > 0;
    case CheckType::Any:
        return tally.passed == 0;
    case CheckType::One:
        // For example, two passes fail a One rule, and so do none.
        return tally.passed != 1;
    default:
        return tally.failed > 0;
    }
}

QString FailureMessage(const CheckRule& rule, const RuleTally& tally) {
    // Message 1750 carries the pass count. It is used for Any and One, and when nothing failed,
    // such as an All rule with no passes.
    if (rule.type == CheckType::Any || rule.type == CheckType::One || tally.failed == 0)
        return MesgFormat(1750, {tally.passed});
    const bool folder = rule.kind == CheckKind::Folder;
    if (tally.failed == 1)
        return folder ? MesgFormat(1753, {tally.firstFailure})
                      : MesgFormat(1751, {tally.firstFailure});
    // For example, three failures give the first path and 2 others.
    return folder ? MesgFormat(1754, {tally.firstFailure, tally.failed - 1})
                  : MesgFormat(1752, {tally.firstFailure, tally.failed - 1});
}

// Marks the failures the walk found, in list order, and gives the rule's result: empty
// when it passed.
QString ApplyWalk(CheckEntries& entries, const CheckRule& rule, const RuleWalk& walk) {
    // Each marked entry receives the rule's text, as plain text behind a bullet.
    const QString failText = QStringLiteral("● ") + HtmlToPlainText(rule.text);
    RuleTally tally;
    tally.passed = walk.passed;
    for (const int e : walk.failed)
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

void RunRules(TTalvoProject& project, const std::vector<CheckRule>& rules, CheckEntries& files,
              CheckEntries& folders) {
    std::vector<CheckRule> running;
    for (const CheckRule& rule : rules)
        if (rule.Runs())
            running.push_back(rule);
    // The walks all finish before anything is marked. ApplyWalk then runs one rule at a time in
    // the order of the rules.
    const std::vector<RuleWalk> walks = WalkRules(project, running, files, folders);
    // Numbers without a running rule keep an empty line, so the block always has 99 lines.
    QStringList lines(kRuleCount);
    for (size_t r = 0; r < running.size(); ++r) {
        const CheckRule& rule = running[r];
        CheckEntries& entries = rule.kind == CheckKind::File ? files : folders;
        lines[rule.number - 1] = ResultLine(ApplyWalk(entries, rule, walks[r]), rule.tone);
    }
    project.FCheckResultList.append(lines);
}

} // namespace

void CheckTargetList(TTalvoProject& project) {
    LogMessage(QStringLiteral("Checking destination folder and file structure for project ") +
               project.FProjectTitle);
    project.FCheckResultList.clear();
    // Only the rules exclude entries, and they start again from nothing.
    project.FExcludedCount = 0;
    project.FExcludedSize = 0;
    // Marks are cleared before the snapshots are taken, so the snapshots start with nothing
    // excepted.
    ResetEntries(project);
    const std::vector<CheckRule> rules = ReadRules(project);
    CheckEntries files(project, CheckKind::File);
    CheckEntries folders(project, CheckKind::Folder);
    // SetExcepted updates both the snapshot and the records, so the walks that follow skip the
    // failures of excepted entries.
    ApplyExceptions(rules, files, folders);
    RunRules(project, rules, files, folders);
}

void CheckTargetExceptions(TTalvoProject& project) {
    CheckEntries files(project, CheckKind::File);
    CheckEntries folders(project, CheckKind::Folder);
    ApplyExceptions(ReadRules(project), files, folders);
}

void CheckTargetRules(TTalvoProject& project) {
    CheckEntries files(project, CheckKind::File);
    CheckEntries folders(project, CheckKind::Folder);
    RunRules(project, ReadRules(project), files, folders);
}

void ExcludeFilesInDir(TTalvoProject& project, const QString& dir) {
    // "Album" must not take "Album 2" with it: compare whole folder names. Everything is
    // below the root.
    const QString prefix = dir + u'\\';
    for (const auto& file : project.FSourceList) {
        // For example, dir "Album" gives prefix "Album\", which takes "Album\a.mp3" but not "Album
        // 2\a.mp3". An empty dir takes every file.
        const bool below = dir.isEmpty() || file->DerivePath.startsWith(prefix);
        if (file->Duplicate || file->Excluded || file->Excepted || !below)
            continue;
        file->Excluded = true;
        project.FExcludedCount += 1;
        project.FExcludedSize += file->FileSize;
    }
}

QString EscapeForRegex(QStringView text) {
    // Each listed character gets a backslash, so "a.b" becomes "a\.b". CRLF becomes the escape
    // \r\n, and NUL becomes \0. None of these more than doubles the length, which matches the
    // reserve.
    static const QString kSpecial = QStringLiteral("$&()*+-.<>?[\\]^{|}");
    QString result;
    result.reserve(text.size() * 2);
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
    return result;
}

} // namespace talvo
