#pragma once
// The editor's "Copy and Check" page: how a drive is prepared (kept, emptied or formatted,
// with which file system, cluster size and volume label), which files a copy writes, and
// how the copy is verified.
#include "gui/EditorTab.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace talvo {

struct CopyOptionAccess;
struct ProfileDriveOptions;

class CopyCheckTab : public EditorTab {
    Q_OBJECT
public:
    explicit CopyCheckTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    void LoadDriveOptions(const ProfileDriveOptions& options);
    CopyOptionAccess Access() const;
    void ApplyAccess(const CopyOptionAccess& access);
    // The label as the chosen file system would write it differs from the one typed.
    bool VolumeLabelWouldChange() const;

private:
    QString FileSystem() const;
    QButtonGroup* VisibleAllocationGroup() const;
    void SelectAllocation(const QString& size);

    QButtonGroup* fInitialise;
    QButtonGroup* fFileSystem;
    QGroupBox* fFileSystemGroup;
    QGroupBox* fFatGroup;
    QGroupBox* fExfatGroup;
    QGroupBox* fNtfsGroup;
    QButtonGroup* fFatSizes;
    QButtonGroup* fExfatSizes;
    QButtonGroup* fNtfsSizes;
    QCheckBox* fWriteVolume;
    QLineEdit* fVolumeLabel;
    QCheckBox* fTestDrive;
    QButtonGroup* fOverwrite;
    QGroupBox* fOverwriteGroup;
    QCheckBox* fVerifyDontHalt;
    QCheckBox* fVerifyTime;
    QCheckBox* fDontVerifyOnAttach;
    QComboBox* fContentCheck;
    QCheckBox* fEject;
};

} // namespace talvo
