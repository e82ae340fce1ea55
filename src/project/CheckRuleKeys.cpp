/*
 * Reads the keys of one numbered check rule from the target player's profile and turns keyword
 * values into enums. Each keyword array is ordered like its enum, so a matched index is cast
 * straight to the enum value, and a missing or unknown keyword gives a default. The classification
 * helpers compare CheckType values and so depend on its declaration order.
 */
#include "project/CheckRuleKeys.h"

#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "project/TalvoProject.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

// Keep each array in its enum's declaration order; ReadKeyword casts the matched index directly,
// so a value added to only one of them shifts every later keyword.
const char* const kKinds[] = {"FILE", "FOLDER"};
const char* const kTypes[] = {"ALL",     "EVERY", "ANY",     "ONE",    "FIRST",   "NONE",
                              "TEST",    "ALSO",  "NOTSO",   "PREV",   "NOTPREV", "NEXT",
                              "NOTNEXT", "NEAR",  "NOTNEAR", "EXCEPT", "INFO",    "ALERT"};
const char* const kTones[] = {"DEBUG", "INFO", "WARN", "ERROR", "CRITICAL", "EXCLUDE"};

// The keyword is the first word of the value; -1 when it is none of the list.
template <size_t N> int KeywordIndex(const QString& value, const char* const (&keywords)[N]) {
    // Only the first space-separated word counts, e.g. "  NEXT extra" gives "NEXT".
    const QString word = value.trimmed().section(u' ', 0, 0);
    for (size_t i = 0; i < N; ++i)
        if (SameText(word, QString::fromLatin1(keywords[i])))
            return int(i);
    return -1;
}

template <class Enum, size_t N>
Enum ReadKeyword(const QString& value, const char* const (&keywords)[N], Enum def) {
    const int index = KeywordIndex(value, keywords);
    return index < 0 ? def : Enum(index);
}

} // namespace

bool IsJudgingType(CheckType type) {
    // ALL up to NOTNEAR, which is fifteen types.
    return type <= CheckType::NotNear;
}

bool IsNeighbourType(CheckType type) {
    // ALSO up to NOTNEAR: the eight types that look for a partner.
    return type >= CheckType::Also && type <= CheckType::NotNear;
}

bool IsShownOnlyType(CheckType type) {
    return type >= CheckType::Except;
}

bool ToneMayRun(CheckTone tone) {
    // Every tone but DEBUG may always run.
    return tone != CheckTone::Debug || Settings().Debug > 0;
}

CheckRuleKeys::CheckRuleKeys(const TTalvoProject& project, int rule)
    : project_(project), rule_(rule) {}

bool CheckRuleKeys::Exists() const {
    return PlayerCheckExists(project_.FTargetPlayer, rule_, project_.FTargetStruct);
}

QString CheckRuleKeys::Read(const char* suffix) const {
    // For example, rule 3 with suffix "Kind" reads "Check3Kind".
    const QString key = QStringLiteral("Check") + QString::number(rule_) + QLatin1String(suffix);
    return ReadPlayerString(project_.FTargetPlayer, key, project_.FTargetStruct, QString());
}

QString CheckRuleKeys::Text(const QString& def) const {
    const QString key = QStringLiteral("Check") + QString::number(rule_) + QStringLiteral("Text");
    return ReadPlayerText(project_.FTargetPlayer, key, project_.FTargetStruct, def);
}

CheckKind CheckRuleKeys::Kind() const {
    return ReadKeyword(Read("Kind"), kKinds, CheckKind::File);
}

CheckKind CheckRuleKeys::Akin() const {
    // Without an Akin key, the partners are of the rule's own kind, read from the Kind key.
    return ReadKeyword(Read("Akin"), kKinds, Kind());
}

CheckType CheckRuleKeys::Type() const {
    return ReadKeyword(Read("Type"), kTypes, CheckType::All);
}

CheckTone CheckRuleKeys::Tone() const {
    const CheckType type = Type();
    // EXCEPT is not among these, so it defaults to ERROR like the judging types.
    const bool shownOnly = type == CheckType::Info || type == CheckType::Alert;
    return ReadKeyword(Read("Tone"), kTones, shownOnly ? CheckTone::Info : CheckTone::Error);
}

} // namespace talvo
