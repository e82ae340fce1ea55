/*
 * Shows the project's notes in a plain text editor. Load turns the one-line stored form back into
 * lines, and Store escapes the line breaks again.
 */
#include "gui/NotesTab.h"

#include "project/TalvoProject.h"
#include "support/TextUtils.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace talvo {

NotesTab::NotesTab(QWidget* parent) : EditorTab(parent) {
    fNotes = new QPlainTextEdit(this);
    fNotes->setObjectName(QStringLiteral("NotesMemo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fNotes);
}

void NotesTab::Load(const TTalvoProject& project) {
    fNotes->setPlainText(UnescapeLineBreaks(project.FProjectNotes));
}

// The project file keeps the notes on one line.
void NotesTab::Store(TTalvoProject& project) const {
    project.FProjectNotes = EscapeLineBreaks(fNotes->toPlainText());
}

} // namespace talvo
