#pragma once
// Perl-compatible patterns from data files (rewrite rules, check rules, USB models),
// compiled once and matched with limits, so that a bad pattern from a profile ends in
// an error instead of hanging a scan.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace talvo {

// The result text of a pattern that failed to compile or to match.
inline const QString kBadRegex = QStringLiteral("[badregex]");

struct RegexMatch {
    // Group 0 is the whole match; a group that took no part is empty.
    QStringList groups;
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where the groups of a match lie in its subject, read without copying. Valid while the
// subject lives and until the next match into the same object.
class RegexGroups {
public:
    int Count() const { return int(places_.size() / 2); }
    // Group n (0 = the whole match); empty when it took no part.
    QStringView Group(int n) const;

private:
    friend class Regex;
    QStringView subject_;
    std::vector<qsizetype> places_; // start and end of each group, -1 when unset
};

class Regex {
public:
    enum class Case { Sensitive, Insensitive };

    // A pattern matched many times is compiled to machine code; one made for a single
    // subject (a partner pattern filled with captured text) is not worth that.
    enum class Use { Often, Once };

    // A subject known to hold no lone surrogate need not be checked again for each pattern.
    enum class Subject { Unchecked, ValidUtf16 };

    enum class Found { No, Yes, Failed };

    explicit Regex(const QString& pattern, Case matchCase = Case::Insensitive,
                   Use use = Use::Often);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsValid() const;
    // The capture groups and the whole match.
    int GroupCount() const;
    // Why the pattern did not compile, or why the last Match failed.
    QString ErrorText() const;
    // The first match anywhere in the subject; nullopt when there is none. On a match
    // error (limits reached, bad pattern) returns nullopt and sets *failed.
    std::optional<RegexMatch> Match(const QString& subject, bool* failed = nullptr) const;
    // The same without allocating anything, and safe to call from several threads at
    // once: groups, when given, receive the places of all groups of a match.
    Found Find(QStringView subject, RegexGroups* groups = nullptr,
               Subject subjectCheck = Subject::Unchecked) const;

private:
    int Run(QStringView subject, Subject subjectCheck) const;

    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

// A text with numbered group fields "{{n}}" (n in decimal; with a letter, "{{An}}", the
// letter in any case), read once and filled for each match. A field beyond the groups
// stays as written.
class GroupTemplate {
public:
    GroupTemplate() = default;
    GroupTemplate(const QString& text, int groupCount, QChar letter = QChar());

    bool HasFields() const { return pieces_.size() > 1; }
    // append(result, n) writes group n's value at the place of each field.
    template <class Append> QString Fill(Append append) const {
        QString result;
        FillInto(result, append);
        return result;
    }
    // The same into result, whose memory is used again.
    template <class Append> void FillInto(QString& result, Append append) const;

private:
    struct Piece {
        qsizetype from;
        qsizetype length;
        int group; // after the text; -1 for the last piece
    };

    QString text_;
    std::vector<Piece> pieces_;
};

template <class Append> void GroupTemplate::FillInto(QString& result, Append append) const {
    result.resize(0);
    for (const Piece& piece : pieces_) {
        result += QStringView(text_).sliced(piece.from, piece.length);
        if (piece.group >= 0)
            append(result, piece.group);
    }
}

// Replaces every "{{n}}" of template (n = group number in decimal) by the group's text,
// passed through transform. A "{{n}}" beyond the groups stays as written.
QString FillGroups(const QString& text, const QStringList& groups,
                   QString (*transform)(const QString&) = nullptr);

} // namespace talvo
