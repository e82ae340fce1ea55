#include "support/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "support/TextUtils.h"

#include <new>

namespace talvo {

namespace {

// Enough for any sensible path pattern; a pattern that backtracks without end stops here
// within a fraction of a second.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 10000;

PCRE2_SPTR16 Units(QStringView text) {
    return reinterpret_cast<PCRE2_SPTR16>(text.isNull() ? u"" : text.utf16());
}

QString ErrorMessage(int code) {
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(code, buffer, 256);
    return length < 0 ? QStringLiteral("error %1").arg(code)
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

// The library's match data, one per thread and grown to the largest pattern it served,
// so that matching allocates nothing.
class ThreadMatchData {
public:
    ThreadMatchData() = default;
    ThreadMatchData(const ThreadMatchData&) = delete;
    ThreadMatchData& operator=(const ThreadMatchData&) = delete;
    ~ThreadMatchData() { pcre2_match_data_free(data_); }

    pcre2_match_data* For(uint32_t pairs) {
        if (pairs > pairs_) {
            pcre2_match_data_free(data_);
            data_ = pcre2_match_data_create(pairs, nullptr);
            pairs_ = data_ ? pairs : 0;
            if (!data_)
                throw std::bad_alloc();
        }
        return data_;
    }

private:
    pcre2_match_data* data_ = nullptr;
    uint32_t pairs_ = 0;
};

thread_local ThreadMatchData matchData;

qsizetype Place(PCRE2_SIZE offset) {
    return offset == PCRE2_UNSET ? -1 : qsizetype(offset);
}

// The number after "{{" (and the letter) at 'at' up to "}}", and where the field ends.
struct FieldNumber {
    int group;
    qsizetype end;
};

std::optional<FieldNumber> FieldAt(QStringView text, qsizetype at, QChar letter) {
    qsizetype digits = at + 2;
    if (!letter.isNull()) {
        if (digits >= text.size() || AsciiLower(text[digits]) != AsciiLower(letter))
            return std::nullopt;
        ++digits;
    }
    qsizetype end = digits;
    // Six digits at most: more would be no group of any pattern.
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - digits < 6)
        ++end;
    if (end == digits || !text.sliced(end).startsWith(u"}}"))
        return std::nullopt;
    return FieldNumber{text.sliced(digits, end - digits).toInt(), end + 2};
}

} // namespace

QStringView RegexGroups::Group(int n) const {
    const qsizetype from = places_[2 * size_t(n)];
    return from < 0 ? QStringView() : subject_.sliced(from, places_[2 * size_t(n) + 1] - from);
}

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    bool jit = false;
    uint32_t pairs = 1;
    mutable QString error;

    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

Regex::Regex(const QString& pattern, Case matchCase, Use use)
    : compiled_(std::make_unique<Compiled>()) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const uint32_t options = PCRE2_UTF | (matchCase == Case::Insensitive ? PCRE2_CASELESS : 0);
    compiled_->code = pcre2_compile(Units(pattern), PCRE2_SIZE(pattern.size()), options, &errorCode,
                                    &errorOffset, nullptr);
    if (!compiled_->code) {
        compiled_->error =
            QStringLiteral("%1 at position %2").arg(ErrorMessage(errorCode)).arg(errorOffset);
        return;
    }
    uint32_t captures = 0;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    compiled_->pairs = captures + 1;
    // Compiled to machine code where the library can: patterns run once per entry of
    // libraries of a hundred thousand files.
    compiled_->jit =
        use == Use::Often && pcre2_jit_compile(compiled_->code, PCRE2_JIT_COMPLETE) == 0;
    compiled_->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled_->context, kMatchLimit);
    pcre2_set_depth_limit(compiled_->context, kDepthLimit);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsValid() const {
    return compiled_->code != nullptr;
}

int Regex::GroupCount() const {
    return int(compiled_->pairs);
}

QString Regex::ErrorText() const {
    return compiled_->error;
}

// The library's result code; the groups are in this thread's match data.
int Regex::Run(QStringView subject, Subject subjectCheck) const {
    pcre2_match_data* data = matchData.For(compiled_->pairs);
    const auto match = [&](uint32_t options) {
        return pcre2_match(compiled_->code, Units(subject), PCRE2_SIZE(subject.size()), 0, options,
                           data, compiled_->context);
    };
    // The machine code's own entry skips the checks of the general one, the check for
    // lone surrogates too: the general one reports those as an error.
    const bool valid =
        subjectCheck == Subject::ValidUtf16 || (compiled_->jit && subject.isValidUtf16());
    int rc = compiled_->jit && valid
                 ? pcre2_jit_match(compiled_->code, Units(subject), PCRE2_SIZE(subject.size()), 0,
                                   0, data, compiled_->context)
                 : match(valid ? PCRE2_NO_UTF_CHECK : 0);
    // The machine code has a small stack of its own; the interpreter gets the full limits.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT && compiled_->jit)
        rc = match(PCRE2_NO_JIT | PCRE2_NO_UTF_CHECK);
    return rc;
}

std::optional<RegexMatch> Regex::Match(const QString& subject, bool* failed) const {
    if (failed)
        *failed = false;
    const int rc = IsValid() ? Run(subject, Subject::Unchecked) : PCRE2_ERROR_NULL;
    if (rc == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    if (rc < 0) {
        if (IsValid())
            compiled_->error = ErrorMessage(rc);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.For(compiled_->pairs));
    RegexMatch match;
    for (uint32_t i = 0; i < compiled_->pairs; ++i) {
        const qsizetype from = Place(ovector[2 * i]);
        match.groups.append(from < 0 ? QString()
                                     : subject.mid(from, Place(ovector[2 * i + 1]) - from));
    }
    match.start = qsizetype(ovector[0]);
    match.length = qsizetype(ovector[1] - ovector[0]);
    return match;
}

Regex::Found Regex::Find(QStringView subject, RegexGroups* groups, Subject subjectCheck) const {
    if (!IsValid())
        return Found::Failed;
    const int rc = Run(subject, subjectCheck);
    if (rc == PCRE2_ERROR_NOMATCH)
        return Found::No;
    if (rc < 0)
        return Found::Failed;
    if (groups) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.For(compiled_->pairs));
        groups->subject_ = subject;
        groups->places_.assign(ovector, ovector + 2 * compiled_->pairs);
        for (qsizetype& place : groups->places_)
            place = Place(PCRE2_SIZE(place));
    }
    return Found::Yes;
}

GroupTemplate::GroupTemplate(const QString& text, int groupCount, QChar letter) : text_(text) {
    qsizetype done = 0;
    qsizetype at = text.indexOf(QLatin1String("{{"));
    while (at >= 0) {
        const std::optional<FieldNumber> field = FieldAt(text, at, letter);
        if (field && field->group < groupCount) {
            pieces_.push_back({done, at - done, field->group});
            done = field->end;
        }
        at = text.indexOf(QLatin1String("{{"), std::max(at + 1, done));
    }
    pieces_.push_back({done, text.size() - done, -1});
}

QString FillGroups(const QString& text, const QStringList& groups,
                   QString (*transform)(const QString&)) {
    return GroupTemplate(text, int(groups.size())).Fill([&](QString& result, int n) {
        result += transform ? transform(groups[n]) : groups[n];
    });
}

} // namespace talvo
