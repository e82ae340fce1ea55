#pragma once
// One page of the project editor: it shows a project's fields in its controls and writes
// them back. A change that shapes the target list says so, and the editor then scans and
// checks its working copy of the project again.
#include <QWidget>

namespace talvo {

class TTalvoProject;

class EditorTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~EditorTab() override;

    virtual void Load(const TTalvoProject& project) = 0;
    virtual void Store(TTalvoProject& project) const = 0;

Q_SIGNALS:
    void ChangeMade();
};

} // namespace talvo
