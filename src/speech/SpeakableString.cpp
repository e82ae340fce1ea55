/*
 * Turns a file or folder name into words a voice can say. The name is split at separators, and
 * quoted runs stay whole. When there are two or more words, any that look like catalogue numbers
 * or codes are dropped, unless the white list names them. The words that remain lose their leading
 * zeros and are quoted when they hold spaces, quotes or control characters. The lists are fetched
 * from SpeechVoiceFilters on each call.
 */
#include "speech/Speech.h"
#include "speech/VoiceFilters.h"
#include "support/TextUtils.h"

#include <algorithm>

namespace talvo {

namespace {

bool IsWordSeparator(QChar c) {
    // NUL is included here. Dot and comma are not separators, so "3.5" stays one word.
    static const QString separators = QStringLiteral(" !#$()*-/=@[\\]^_{}~\r\n") + QChar(0);
    return separators.contains(c);
}

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// Words of a name; a quoted run keeps its separators and its quotes.
QStringList SplitWords(const QString& text) {
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsQuote(c)) {
            // An unclosed quote takes the rest of the text into the word.
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? text.size() : close + 1;
            word += text.mid(i, end - i);
            // The loop's ++i then steps just past the closing quote.
            i = end - 1;
        } else if (IsWordSeparator(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

bool InWordList(const QString& word, const QString& list) {
    // Padding both sides with spaces matches whole words only: "ab" is not found in "abc de".
    return ContainsText(u' ' + list + u' ', u' ' + word + u' ');
}

bool HasDigit(const QString& word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool HasAsciiLetter(const QString& word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// Catalogue numbers and codes: a word with letters and digits, or a long number at the end.
bool IsRemoved(const QString& word, bool isLast, const VoiceFilters& lists) {
    if (InWordList(word, lists.WhiteList))
        return false;
    if (InWordList(word, lists.BlackList))
        return true;
    if (!HasDigit(word))
        return false;
    // "MP3" and "A12" are removed wherever they stand; "1984" only when it is last; "12" and
    // "word" never.
    return HasAsciiLetter(word) || (isLast && word.size() > 3);
}

QString WithoutLeadingZeros(QString word) {
    qsizetype zeros = 0;
    // At least one character is always kept: "007" becomes "7", and "000" becomes "0".
    while (word.size() - zeros >= 2 && word[zeros] == u'0')
        ++zeros;
    return word.mid(zeros);
}

bool NeedsQuotes(const QString& word) {
    return std::any_of(word.begin(), word.end(),
                       [](QChar c) { return c == u' ' || c == u'"' || c.unicode() < 0x20; });
}

QString Quoted(const QString& word) {
    if (!NeedsQuotes(word))
        return word;
    // Quotes inside are doubled: a"b becomes "a""b".
    return u'"' + QString(word).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString SpeakableString(const QString& text) {
    const QStringList words = SplitWords(text);
    const VoiceFilters lists = SpeechVoiceFilters();
    QStringList spoken;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A one-word name is never dropped, whatever the lists say.
        const bool removed = words.size() >= 2 && IsRemoved(words[i], i == words.size() - 1, lists);
        // A removed word leaves an empty entry, so the join puts two spaces in its place.
        spoken << (removed ? QString() : Quoted(WithoutLeadingZeros(words[i])));
    }
    return spoken.join(u' ');
}

} // namespace talvo
