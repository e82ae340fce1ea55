#include "players/CheckRules.h"

#include "app/ProgramLog.h"
#include "players/CheckRuleEntries.h"
#include "players/CheckRuleEntry.h"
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

void ResetEntries(TTalvoProject& project, CheckKind kind) {
    CheckEntries entries(project, kind);
    for (int e = 0; e < entries.Count(); ++e)
        entries.Reset(e);
}

void ApplyException(TTalvoProject& project, CheckKind kind, const Regex& pattern) {
    CheckEntries entries(project, kind);
    for (int e = 0; e < entries.Count(); ++e) {
        if (entries.IsDuplicate(e) || entries.IsExcluded(e) || entries.IsExcepted(e))
            continue;
        if (MatchCheckPattern(pattern, entries.SubjectPath(e)))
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

// Throws CheckPatternError.
RuleTally WalkEntries(TTalvoProject& project, const CheckRule& rule, const Regex& pattern,
                      const QString& composition, const QString& text) {
    CheckEntries entries(project, rule.kind);
    const QString failText = QStringLiteral("● ") + HtmlToPlainText(text);
    RuleTally tally;
    for (int e = 0; e < entries.Count(); ++e) {
        if (!entries.IsDuplicate(e)) {
            const QString composed = entries.Fill(e, composition);
            if (CheckTargetEntry(project, rule, e, composed, entries.SubjectPath(e), pattern)) {
                tally.passed += 1;
                if (rule.type == CheckType::Any)
                    break;
            } else if (!entries.IsExcepted(e)) {
                CountFailure(entries, e, rule, failText, tally);
            }
        }
        if (rule.type == CheckType::First)
            break;
    }
    return tally;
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

QString FailureMessage(const CheckRule& rule, const RuleTally& tally) {
    if (rule.type == CheckType::Any || rule.type == CheckType::One || tally.failed == 0)
        return MesgFormat(1750, {tally.passed});
    const bool folder = rule.kind == CheckKind::Folder;
    if (tally.failed == 1)
        return folder ? MesgFormat(1753, {tally.firstFailure})
                      : MesgFormat(1751, {tally.firstFailure});
    return folder ? MesgFormat(1754, {tally.firstFailure, tally.failed - 1})
                  : MesgFormat(1752, {tally.firstFailure, tally.failed - 1});
}

// The rule's result: empty when it passed or did not run.
QString RunRule(TTalvoProject& project, const CheckRuleKeys& keys) {
    const CheckRule rule = CheckRule::Read(keys);
    if (!IsJudgingType(rule.type) || !ToneMayRun(rule.tone) || !keys.Exists())
        return QString();
    const QString pattern = keys.Read("Rule");
    if (pattern.isEmpty())
        return QString();
    const QString text = project.ParseRecord(keys.Text(pattern));
    try {
        const RuleTally tally =
            WalkEntries(project, rule, CompileCheckPattern(pattern), keys.Read("Comp"), text);
        return RuleFailed(rule.type, tally) ? FailureMessage(rule, tally) : QString();
    } catch (const CheckPatternError&) {
        return kBadRegex;
    }
}

// Failures of warnings and notes are told apart by a mark in front.
QString ResultLine(const QString& result, CheckTone tone) {
    if (result.isEmpty())
        return result;
    if (tone == CheckTone::Warn)
        return u'?' + result;
    return tone == CheckTone::Info ? u'!' + result : result;
}

} // namespace

void CheckTargetList(TTalvoProject& project) {
    LogMessage(QStringLiteral("Checking destination folder and file structure for project ") +
               project.FProjectTitle);
    project.FCheckResultList.clear();
    // Only the rules exclude entries, and they start again from nothing.
    project.FExcludedCount = 0;
    project.FExcludedSize = 0;
    ResetEntries(project, CheckKind::File);
    ResetEntries(project, CheckKind::Folder);
    CheckTargetExceptions(project);
    CheckTargetRules(project);
}

void CheckTargetExceptions(TTalvoProject& project) {
    for (int i = 1; i <= kRuleCount; ++i) {
        const CheckRuleKeys keys(project, i);
        if (keys.Type() != CheckType::Except || !ToneMayRun(keys.Tone()) || !keys.Exists())
            continue;
        const QString pattern = keys.Read("Rule");
        if (pattern.isEmpty())
            continue;
        try {
            ApplyException(project, keys.Kind(), CompileCheckPattern(pattern));
        } catch (const CheckPatternError&) {
            // An exception that cannot be read exempts nothing more; the rules still run.
        }
    }
}

void CheckTargetRules(TTalvoProject& project) {
    for (int i = 1; i <= kRuleCount; ++i) {
        const CheckRuleKeys keys(project, i);
        project.FCheckResultList.append(ResultLine(RunRule(project, keys), keys.Tone()));
    }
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

QString EscapeForRegex(const QString& text) {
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
