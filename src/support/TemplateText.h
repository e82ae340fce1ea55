#pragma once
// Texts with fields written "{{Name}}" (rules, profile values): one pass replaces every
// field that the resolver knows, names compared with ASCII case folding. Values are made
// only for fields that occur, and a value is never searched for fields again.
#include <QString>
#include <functional>
#include <optional>

namespace talvo {

// The resolver gets the field's name after the prefix, as a text key; it returns
// nothing for a name it does not know, which then stays as written.
using FieldResolver = std::function<std::optional<QString>(const QString& foldedName)>;

QString FillTemplateFields(const QString& text, const QString& prefix,
                           const FieldResolver& resolve);

} // namespace talvo
