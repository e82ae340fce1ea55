#pragma once
// The option fields of a project as one table: their keys in the project file (in the
// order in which they are read), their template field names, and the field they hold.
// Loading, saving, template fields and the comparison of two projects all walk it.
#include "project/OptionChoices.h"

#include <QString>
#include <type_traits>
#include <variant>
#include <vector>

namespace talvo {

class TTalvoProject;

struct ProjectOption {
    QString key;
    // Name between "{{" and "}}" in rules and profile values; empty when there is none.
    QString field;
    std::variant<bool TTalvoProject::*, int TTalvoProject::*, QString TTalvoProject::*,
                 DriveInitialization TTalvoProject::*, OverwriteRule TTalvoProject::*,
                 ContentCheck TTalvoProject::*, SpeechFileType TTalvoProject::*>
        member;
};

// An option value as it is stored: booleans and choices are numbers.
template <class T> int StoredNumber(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return NumberOf(value);
    else
        return int(value);
}

// Sets an integer or choice option from its stored number.
template <class T> void SetFromNumber(T& field, int number) {
    if constexpr (std::is_enum_v<T>)
        field = ChoiceOf<T>(number);
    else
        field = number;
}

// In the order in which a project file is read.
const std::vector<ProjectOption>& ProjectOptions();
const ProjectOption* FindProjectOption(const QString& key);
// The order in which a project file is written.
const QStringList& ProjectOptionSaveOrder();

// Booleans as "1"/"0", integers in decimal, texts as stored.
QString OptionValueText(const TTalvoProject& project, const ProjectOption& option);

} // namespace talvo
