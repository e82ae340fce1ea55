#pragma once
// The keys "Check<i>..." of one check rule of the project's player: what it examines,
// how it judges and how grave a failure is.
#include <QString>

namespace talvo {

class TTalvoProject;

enum class CheckKind { File, Folder };

// In this order: the main family, the neighbour family, then EXCEPT and the two that
// are only shown.
enum class CheckType {
    All,
    Every,
    Any,
    One,
    First,
    None,
    Test,
    Also,
    NotSo,
    Prev,
    NotPrev,
    Next,
    NotNext,
    Near,
    NotNear,
    Except,
    Info,
    Alert,
};

enum class CheckTone { Debug, Info, Warn, Error, Critical, Exclude };

// Types ALL to NOTNEAR judge entries; EXCEPT, INFO and ALERT do not.
bool IsJudgingType(CheckType type);
bool IsNeighbourType(CheckType type);
bool IsShownOnlyType(CheckType type); // EXCEPT, INFO, ALERT
// DEBUG rules run only in debug mode.
bool ToneMayRun(CheckTone tone);

class CheckRuleKeys {
public:
    CheckRuleKeys(const TTalvoProject& project, int rule);

    int Number() const { return rule_; }
    bool Exists() const;
    // "Check<i><suffix>", inherited along Common, player and structure; empty default.
    QString Read(const char* suffix) const;
    // The localised description "Check<i>Text".
    QString Text(const QString& def) const;
    CheckKind Kind() const;
    CheckKind Akin() const; // the partners' kind; the rule's own by default
    CheckType Type() const;
    CheckTone Tone() const; // default INFO for INFO and ALERT, else ERROR

private:
    const TTalvoProject& project_;
    int rule_;
};

} // namespace talvo
