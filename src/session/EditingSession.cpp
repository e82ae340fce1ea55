#include "session/EditingSession.h"

#include "app/ProgramSettings.h"
#include "project/OpenProjects.h"
#include "project/ProjectOptions.h"
#include "project/TalvoProject.h"
#include "session/FileSpecTableModel.h"
#include "session/ProjectScan.h"
#include "speech/Speech.h"

namespace talvo {

namespace {

// What a scan reads of a project: whether results still answer a project's settings.
QStringList ScanSettingsOf(const TTalvoProject& project) {
    QStringList settings{project.FFileName, project.FVoiceChangeTime.toString(Qt::ISODateWithMs)};
    for (const ProjectOption& option : ProjectOptions())
        settings << OptionValueText(project, option);
    for (const auto& spec : project.FFileSpecList)
        settings << spec->SourceSpec() << spec->TargetSpec();
    return settings;
}

} // namespace

// The voice list is made here, on the event-loop thread: a scan on its thread only reads it,
// and a warning about it never waits for the window while the window waits for the scan.
EditingSession::EditingSession(TTalvoProject& project, QObject* parent)
    : QObject(parent), fProject(project), fWorkingCopy(project.FullCopy()),
      fFileSpecs(std::make_unique<FileSpecTableModel>(*fWorkingCopy)) {
    LoadVoiceList();
    ShowLoading(true);
}

EditingSession::~EditingSession() {
    ShowLoading(false);
}

// Views of the project show that it is being edited, and its totals again afterwards.
void EditingSession::ShowLoading(bool editing) {
    fProject.FLoading = editing;
    OpenProjects().NotifyChanged(&fProject);
}

void EditingSession::RequestScan() {
    ++fGeneration;
    Q_EMIT ScanProgress(0);
    if (fScan)
        fScanWaits = true;
    else
        StartScan();
}

bool EditingSession::IsScanned() const {
    return !fScan && !fScanWaits;
}

void EditingSession::StartScan() {
    fScanWaits = false;
    const uint64_t generation = fScanGeneration = fGeneration;
    std::unique_ptr<TTalvoProject> copy = fWorkingCopy->ScanCopy();
    fScanSettings = ScanSettingsOf(*copy);
    fScan = std::make_unique<ProjectScan>(
        std::move(copy), this,
        [this, generation](int percent) {
            if (generation == fGeneration)
                Q_EMIT ScanProgress(percent);
        },
        [this, generation] { ScanEnded(generation); });
}

// A scan that Commit waited for has ended already.
void EditingSession::ScanEnded(uint64_t generation) {
    if (!fScan || generation != fScanGeneration)
        return;
    std::unique_ptr<TTalvoProject> scanned = std::exchange(fScan, nullptr)->Result();
    if (generation == fGeneration) {
        TakeScanResults(std::move(scanned));
        Q_EMIT Scanned();
    } else if (fScanWaits) {
        StartScan();
    }
}

// The working copy sounds the change of its verdict, which the scan's copy could not.
void EditingSession::TakeScanResults(std::unique_ptr<TTalvoProject> scanned) {
    fWorkingCopy->SetChecksFailed(scanned->FChecksFailed);
    fWorkingCopy->TakeResults(std::move(*scanned));
    fResultSettings = fScanSettings;
    fFileSpecs->ShowScanResults();
}

// OK while a scan runs waits for it, as OK waited for the scan of the working copy before
// scans left the event loop: the scan never waits on the event loop, so the wait ends.
// Waiting is safer than leaving the scan to run on: the project's drives are checked again
// right after OK, from the results the project has then. When the working copy's results
// answer its settings they become the project's; otherwise (a request waited, or a setting
// changed since, such as the title, which asks for no scan) the project scans itself now,
// as OK did before.
void EditingSession::Commit() {
    if (fScan) {
        std::unique_ptr<TTalvoProject> scanned = std::exchange(fScan, nullptr)->Result();
        if (fScanGeneration == fGeneration)
            TakeScanResults(std::move(scanned));
    }
    fScanWaits = false;
    fProject.TakeSettings(*fWorkingCopy);
    if (ScanSettingsOf(*fWorkingCopy) == fResultSettings)
        fProject.TakeResults(*fWorkingCopy);
    else
        fProject.UpdateSourceList();
    fProject.Modified = true;
}

void EditingSession::Cancel(const QString& browsedFolder) {
    fProject.FLastSourceDir = browsedFolder;
    Settings().LastSourceDir = browsedFolder;
}

} // namespace talvo
