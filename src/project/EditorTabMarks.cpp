/*
 * Colours each editor page caption from the project's state: file specs, check results, duplicates
 * and notes.
 */
#include "project/EditorTabMarks.h"

#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

EditorTabMarks TabMarksOf(const TTalvoProject& project) {
    EditorTabMarks marks;
    const bool hasSpecs = !project.FFileSpecList.empty();
    marks.files = hasSpecs ? 0 : kMarkDarkRed;
    // The target page is judged only once specs exist: check level 3 gives dark red, 2 orange, and
    // any other level a plain caption.
    if (hasSpecs) {
        const int level = CheckResultLevel(project);
        marks.target = level == 3 ? kMarkDarkRed : level == 2 ? kMarkOrange : 0;
    }
    marks.changes = project.FDuplicateCount > 0 ? kMarkDarkRed : kMarkOrange;
    marks.notes = project.FProjectNotes.isEmpty() ? 0 : kMarkDarkBlue;
    return marks;
}

} // namespace talvo
