#pragma once
// The editor's "Text To Speech" page: which names are spoken into announcements, with
// which voice and as which kind of file, and a test of the voice.
#include "gui/EditorTab.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace talvo {

class SpeechTab : public EditorTab {
    Q_OBJECT
public:
    explicit SpeechTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    // Where a name is spoken can be chosen only while it is spoken at all.
    void ApplyTicks();
    QString SelectedVoice() const;

private:
    void TestVoice();

    QComboBox* fVoices;
    QCheckBox* fProjectTitle;
    QRadioButton* fTitleAtTop;
    QRadioButton* fTitleInRoot;
    QCheckBox* fFoldersByName;
    QRadioButton* fAllFolders;
    QRadioButton* fFirstFolders;
    QCheckBox* fFoldersFromText;
    QCheckBox* fTracksByName;
    QCheckBox* fTracksFromText;
    QButtonGroup* fFileType;
    QLineEdit* fTestText;
};

} // namespace talvo
