#pragma once
// Perl-compatible patterns from data files (rewrite rules, check rules, USB models),
// compiled once and matched with limits, so that a bad pattern from a profile ends in
// an error instead of hanging a scan.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace talvo {

// The result text of a pattern that failed to compile or to match.
inline const QString kBadRegex = QStringLiteral("[badregex]");

struct RegexMatch {
    // Group 0 is the whole match; a group that took no part is empty.
    QStringList groups;
    qsizetype start = 0;
    qsizetype length = 0;
};

class Regex {
public:
    enum class Case { Sensitive, Insensitive };

    // A pattern matched many times is compiled to machine code; one made for a single
    // subject (a partner pattern filled with captured text) is not worth that.
    enum class Use { Often, Once };

    explicit Regex(const QString& pattern, Case matchCase = Case::Insensitive,
                   Use use = Use::Often);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsValid() const;
    // Why the pattern did not compile, or why the last match failed.
    QString ErrorText() const;
    // The first match anywhere in the subject; nullopt when there is none. On a match
    // error (limits reached, bad pattern) returns nullopt and sets *failed.
    std::optional<RegexMatch> Match(const QString& subject, bool* failed = nullptr) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

// Replaces every "{{n}}" of template (n = group number in decimal) by the group's text,
// passed through transform. A "{{n}}" beyond the groups stays as written.
QString FillGroups(const QString& text, const QStringList& groups,
                   QString (*transform)(const QString&) = nullptr);

} // namespace talvo
