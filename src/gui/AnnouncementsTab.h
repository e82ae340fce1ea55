#pragma once
// The editor's "Audio Identifiers" page: recorded announcements and end signals put
// before and after folders and tracks, each from a folder or a file of the operator's.
#include "gui/EditorTab.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace talvo {

class AnnouncementsTab : public EditorTab {
    Q_OBJECT
public:
    explicit AnnouncementsTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    // A place can be chosen only while its box is ticked.
    void ApplyTicks();

private:
    struct Source {
        QCheckBox* box;
        QLineEdit* path;
        QWidget* browse;
    };
    Source AddSource(const QString& name, const QString& text, bool isFile);

    QGridLayout* fGrid;
    Source fFolderAnnouncements;
    Source fFolderEndSignals;
    Source fTrackAnnouncements;
    Source fTrackEndSignals;
};

} // namespace talvo
