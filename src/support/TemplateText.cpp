#include "support/TemplateText.h"

#include "support/TextUtils.h"

namespace talvo {

QString FillTemplateFields(const QString& text, const QString& prefix,
                           const FieldResolver& resolve) {
    if (!text.contains(QLatin1String("{{")))
        return text;
    const QString foldedPrefix = TextKey(prefix);
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1String("{{"), i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String("}}"), open + 2);
        if (close < 0)
            break;
        result += QStringView(text).mid(i, open - i);
        const QString name = TextKey(text.mid(open + 2, close - open - 2));
        std::optional<QString> value;
        if (name.startsWith(foldedPrefix))
            value = resolve(name.mid(foldedPrefix.size()));
        if (value) {
            result += *value;
            i = close + 2;
        } else {
            // Not a field: keep "{" and look again from the next character, so that a field
            // right behind stray braces is still found.
            result += text[open];
            i = open + 1;
        }
    }
    result += QStringView(text).mid(i);
    return result;
}

} // namespace talvo
