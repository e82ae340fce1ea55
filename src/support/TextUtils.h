#pragma once
// Token splitting, joining, numbering and the ASCII-only case folding that every
// "without regard to case" comparison of the system uses (never Qt::CaseInsensitive,
// which folds all of Unicode).
#include <QString>
#include <initializer_list>
#include <optional>

namespace talvo {

bool IsAsciiLetter(QChar c);
inline QChar AsciiLower(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}
inline QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - ('a' - 'A')) : c;
}
QString AsciiLower(const QString& text);
QString AsciiUpper(const QString& text);

// The two comparisons "without regard to case". Equality folds ASCII letters either way;
// order folds them to upper case and then compares code units, so "_", "[", "\", "]",
// "^" and "`" sort after the letters, as players and the announcement names expect.
bool SameText(QStringView a, QStringView b);
// <0, 0 or >0.
int CompareText(QStringView a, QStringView b);
// A key for hashing or sorting texts without regard to case: equal keys are SameText, and
// keys compared by code unit order like CompareText.
QString TextKey(const QString& text);
// Index of needle in haystack from 'from', ASCII letters folded; -1 when absent.
int IndexOfText(const QString& haystack, const QString& needle, int from = 0);
bool ContainsText(const QString& haystack, const QString& needle);
// Replaces every occurrence (one pass, left to right), ASCII letters folded.
QString ReplaceText(const QString& text, const QString& search, const QString& replacement);

QString JoinWith(const QString& a, const QString& separator, const QString& b);
QString AppendWith(const QString& a, const QString& separator, const QString& b);
QString FirstToken(const QString& separator, const QString& text);
QString SplitFirstToken(const QString& separator, QString& text);
QString SplitLastToken(const QString& separator, QString& text);
QString NthToken(const QString& separator, const QString& text, int n);
QString CollapseSpaces(const QString& text);
bool StartsWithText(const QString& prefix, const QString& text, bool ignoreCase);
QString FormatSeq3(int value);
QString AlphaNumIncrement(const QString& text);
QString AlphaNumDecrement(const QString& text);
bool InOptionList(const QString& name, const QString& list);
// A whole number in decimal, or in hexadecimal with "$" or "0x", optionally signed;
// nothing else around it but blanks.
std::optional<qint64> ParseWholeNumber(const QString& text);
void ReplaceRepeated(QString& text, const QString& search, const QString& replacement);
QString EscapeLineBreaks(const QString& text);
QString UnescapeLineBreaks(const QString& text);
// The paired text tags removed, line and paragraph breaks as CR LF, and character
// references ("&amp;", "&lt;", "&#x2794" with or without ";") decoded once, so that escaped
// names come out exactly as they are on disk.
QString HtmlToPlainText(const QString& text);
QString DecodeCharacterReferences(const QString& text);

// Whether text is exactly one of the names. The names stay in the caller's constant data:
// unlike a static set, nothing is destroyed at exit while a device thread may still ask.
bool IsOneOf(const QString& text, std::initializer_list<QLatin1StringView> names);

} // namespace talvo
