#include "support/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace talvo {

namespace {

// Enough for any sensible path pattern; a pattern that backtracks without end stops here
// within a fraction of a second.
constexpr uint32_t kMatchLimit = 1000000;
constexpr uint32_t kDepthLimit = 10000;

PCRE2_SPTR16 Units(const QString& text) {
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

QString ErrorMessage(int code) {
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(code, buffer, 256);
    return length < 0 ? QStringLiteral("error %1").arg(code)
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    bool jit = false;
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

QString Regex::ErrorText() const {
    return compiled_->error;
}

std::optional<RegexMatch> Regex::Match(const QString& subject, bool* failed) const {
    if (failed)
        *failed = false;
    if (!IsValid()) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    int rc = pcre2_match(compiled_->code, Units(subject), PCRE2_SIZE(subject.size()), 0, 0, data,
                         compiled_->context);
    // The machine code has a small stack of its own; the interpreter gets the full limits.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT && compiled_->jit)
        rc = pcre2_match(compiled_->code, Units(subject), PCRE2_SIZE(subject.size()), 0,
                         PCRE2_NO_JIT, data, compiled_->context);
    std::optional<RegexMatch> result;
    if (rc >= 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        const uint32_t pairs = pcre2_get_ovector_count(data);
        RegexMatch match;
        for (uint32_t i = 0; i < pairs; ++i) {
            const PCRE2_SIZE from = ovector[2 * i];
            const PCRE2_SIZE to = ovector[2 * i + 1];
            match.groups.append(from == PCRE2_UNSET
                                    ? QString()
                                    : subject.mid(qsizetype(from), qsizetype(to - from)));
        }
        match.start = qsizetype(ovector[0]);
        match.length = qsizetype(ovector[1] - ovector[0]);
        result = std::move(match);
    } else if (rc != PCRE2_ERROR_NOMATCH) {
        compiled_->error = ErrorMessage(rc);
        if (failed)
            *failed = true;
    }
    pcre2_match_data_free(data);
    return result;
}

QString FillGroups(const QString& text, const QStringList& groups,
                   QString (*transform)(const QString&)) {
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.mid(i, 2) == QLatin1String("{{")) {
            qsizetype j = i + 2;
            while (j < text.size() && text[j].isDigit() && j - i < 8)
                ++j;
            if (j > i + 2 && text.mid(j, 2) == QLatin1String("}}")) {
                const int n = text.mid(i + 2, j - i - 2).toInt();
                if (n < groups.size()) {
                    result += transform ? transform(groups[n]) : groups[n];
                    i = j + 2;
                    continue;
                }
            }
        }
        result += text[i];
        ++i;
    }
    return result;
}

} // namespace talvo
