#include "players/EvaluateBrackets.h"

#include "players/EvaluateFunctions.h"
#include "players/EvaluatePart.h"

#include <vector>

namespace talvo {

namespace {

bool HoldsBracket(const QString& value) {
    return value.contains(u'(') || value.contains(u')');
}

// rest may lie in the text that the result replaces.
QString Joined(const QString& value, QStringView rest) {
    QString joined = value;
    joined.append(rest);
    return joined;
}

qsizetype NextBracket(QStringView text, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at)
        if (text[at] == u'(' || text[at] == u')')
            return at;
    return text.size();
}

// The text rebuilt while it is read: what is read so far with every closed pair
// replaced, and where the brackets still open stand in it. A function's result drops the
// blanks at both ends of everything before it, so the text may begin after 'start'.
class BracketText {
public:
    explicit BracketText(qsizetype size) { text_.reserve(size); }

    void Append(QStringView part) { text_ += part; }
    void Open() {
        opens_.push_back(text_.size());
        text_ += u'(';
    }
    bool HasOpen() const { return !opens_.empty(); }
    // Replaces the last open pair by its value.
    QString Close();
    QString Result() && { return std::move(text_.remove(0, start_)); }

private:
    void TrimBefore(qsizetype& end);

    QString text_;
    std::vector<qsizetype> opens_;
    qsizetype start_ = 0;
};

void BracketText::TrimBefore(qsizetype& end) {
    while (start_ < end && text_[start_].isSpace())
        ++start_;
    while (end > start_ && text_[end - 1].isSpace())
        --end;
}

QString BracketText::Close() {
    const qsizetype open = opens_.back();
    opens_.pop_back();
    QString value = EvaluatePart(QStringView(text_).sliced(open + 1));
    qsizetype end = open;
    const QStringView before = QStringView(text_).sliced(start_, open - start_);
    if (const ExpressionFunction* function = FunctionNameAtEnd(before)) {
        value = ApplyFunction(*function, value);
        end -= FunctionNameLength(*function);
        TrimBefore(end);
    }
    text_.truncate(end);
    return value;
}

} // namespace

std::optional<QString> ReplaceBrackets(QStringView text) {
    const qsizetype firstClose = text.indexOf(u')');
    if (firstClose < 0 || !text.first(firstClose).contains(u'('))
        return std::nullopt;
    BracketText result(text.size());
    QString input; // only when a value brings brackets of its own: then it is read again
    QStringView rest = text;
    qsizetype at = 0;
    while (at < rest.size()) {
        const qsizetype bracket = NextBracket(rest, at);
        result.Append(rest.sliced(at, bracket - at));
        at = bracket;
        if (at == rest.size())
            break;
        if (rest[at] == u'(') {
            result.Open();
            ++at;
            continue;
        }
        if (!result.HasOpen())
            break;
        const QString value = result.Close();
        ++at;
        if (HoldsBracket(value)) {
            input = Joined(value, rest.sliced(at));
            rest = input;
            ReadAgain(rest);
            at = 0;
        } else {
            result.Append(value);
        }
    }
    result.Append(rest.sliced(at));
    return std::move(result).Result();
}

std::optional<QString> ReplaceBars(QStringView text) {
    const qsizetype firstBar = text.indexOf(u'|');
    if (firstBar < 0 || text.indexOf(u'|', firstBar + 1) < 0)
        return std::nullopt;
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype first = text.indexOf(u'|', at);
        const qsizetype second = first < 0 ? -1 : text.indexOf(u'|', first + 1);
        if (second < 0)
            break;
        // A value never holds a bar (the text between two bars holds none, and no function
        // writes one), so the search goes on behind it.
        result += text.sliced(at, first - at);
        result += EvaluatePart(text.sliced(first + 1, second - first - 1));
        at = second + 1;
    }
    result += text.sliced(at);
    return result;
}

} // namespace talvo
