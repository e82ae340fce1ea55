#pragma once
// The editor's "Notes" page: the operator's own notes about the project.
#include "gui/EditorTab.h"

class QPlainTextEdit;

namespace talvo {

class NotesTab : public EditorTab {
    Q_OBJECT
public:
    explicit NotesTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;

private:
    QPlainTextEdit* fNotes;
};

} // namespace talvo
