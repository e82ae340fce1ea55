/*
 * Owns the drive panels in fModel, shows them in fOrder's order, and runs the list-wide commands
 * over them. CreateFrame makes one panel per drive path, wires its signals to the list, and runs
 * its auto commands. DropFrame hands a panel to deleteLater. Changes to the open projects reach
 * every panel's project choice, and a project with critical errors is refused once for all drives.
 * Disabled drives live in fDisabledDrives, so they stay disabled while away and come back as a
 * "|"-separated string. Shutdown runs through StopAllJobs and then CheckJobsStopped, which polls
 * until jobs end or time is up and then emits AllJobsStopped.
 */
#include "drivelist/DriveListFrame.h"

#include "app/ProgramLog.h"
#include "copy/DriveCopyThread.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/DeleteQuestion.h"
#include "drivelist/DriveStateGroups.h"
#include "drives/DriveIdentity.h"
#include "drives/DriveKind.h"
#include "drives/RemovableVolumes.h"
#include "project/TalvoProject.h"
#include "support/BusyIndicator.h"
#include "support/MessageDialogs.h"
#include "support/MessageFormat.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <array>

namespace talvo {

namespace {

// The list's component name, under which the language file keeps its texts.
const QString kListName = QStringLiteral("DriveListFrame1");
// Interval between checks while jobs are being stopped.
constexpr int kStopPollMs = 20;

// Removes only the first "...", so "Copying..." becomes "Copying".
QString WithoutFirstEllipsis(QString word) {
    const qsizetype at = word.indexOf(QStringLiteral("..."));
    if (at >= 0)
        word.remove(at, 3);
    return word;
}

} // namespace

TDriveListFrame::TDriveListFrame(StationContext station, QObject* parent)
    : QObject(parent), fStation(station) {
    OpenProjectList& projects = fStation.projects;
    // Panels let go of a project before it leaves the list, so no panel keeps pointing at it.
    connect(&projects, &OpenProjectList::ProjectAboutToBeRemoved, this,
            &TDriveListFrame::DisconnectFromProject);
    // Any addition, removal or change refreshes every panel's project choice.
    for (auto changed : {&OpenProjectList::ProjectAdded, &OpenProjectList::ProjectRemoved,
                         &OpenProjectList::ProjectChanged})
        connect(&projects, changed, this, &TDriveListFrame::UpdateProjectLists);
}

TDriveListFrame::~TDriveListFrame() {
    // Runs before the members are destroyed, so no panel is destroyed with its worker still set
    // up.
    ShutDownAllThreads();
}

std::vector<TDriveFrame*> TDriveListFrame::Frames() const {
    std::vector<TDriveFrame*> frames;
    // fOrder gives the displayed order, which sorting can change; fModel.Frames() keeps the order
    // of creation.
    for (int row = 0; row < fOrder.rowCount(); ++row)
        frames.push_back(fOrder.FrameAt(row));
    return frames;
}

TDriveFrame* TDriveListFrame::FindFrame(const QString& drive) const {
    // Compared with the trailing delimiter added, so a drive given with or without it finds the
    // same panel.
    const QString path = WithTrailingSlash(drive);
    for (const auto& frame : fModel.Frames()) {
        if (frame->Drive() == path)
            return frame.get();
    }
    return nullptr;
}

TDriveFrame* TDriveListFrame::CreateFrame(const QString& drive, int projectIndex) {
    // An existing panel is returned unchanged, and the requested project index is ignored.
    if (TDriveFrame* existing = FindFrame(drive))
        return existing;
    // A drive the operator disabled comes back disabled, whatever row was asked for.
    if (fDisabledDrives.contains(WithTrailingSlash(drive)))
        projectIndex = kDisabledRow;
    auto made = std::make_unique<TDriveFrame>(drive, projectIndex > 0, fStation);
    TDriveFrame* frame = made.get();
    for (auto changed : {&TDriveFrame::StateChanged, &TDriveFrame::FactsChanged})
        connect(frame, changed, this, &TDriveListFrame::FramesChanged);
    connect(frame, &TDriveFrame::WorkingChanged, this, &TDriveListFrame::FramesChanged);
    connect(frame, &TDriveFrame::ProgressChanged, this,
            [this] { Q_EMIT ProgressChanged(ProgressCount(), ProgressTotal()); });
    connect(frame, &TDriveFrame::CloseRequested, this, [this, frame] { DropFrame(frame); });
    connect(frame, &TDriveFrame::MasterProjectWanted, this, &TDriveListFrame::MasterProjectWanted);
    connect(frame, &TDriveFrame::ConnectChoiceMade, this,
            [this, frame] { NoteConnectChoice(*frame); });
    // Lets the panel ask whether another panel is copying the same project at this moment.
    frame->SetCopyingElsewhere([this, frame](const TTalvoProject* project) {
        return std::any_of(fModel.Frames().begin(), fModel.Frames().end(), [&](const auto& other) {
            return other.get() != frame && other->Project() == project && other->Executing() &&
                   other->ExecStates().Contains(dsCopying);
        });
    });
    fModel.Append(std::move(made));
    // Auto commands run straight away only when the panel already has a project or already sits on
    // the requested row. Otherwise the row is set first.
    if (frame->Project() || frame->ProjectIndex() == projectIndex)
        frame->ExecuteAutoCommands();
    else
        frame->SetProjectIndex(projectIndex);
    return frame;
}

void TDriveListFrame::AddFrame(const QString& drive, int projectIndex) {
    const BusyScope busy;
    CreateFrame(drive, projectIndex);
    Q_EMIT FramesChanged();
}

void TDriveListFrame::AddFrames(const QStringList& paths, int projectIndex) {
    const BusyScope busy;
    const QDateTime start = QDateTime::currentDateTime();
    for (const QString& path : paths)
        CreateFrame(path, projectIndex);
    // Single additions are not timed in the log.
    if (paths.size() >= 2)
        LogMessage(QStringLiteral("Add %1 Folders completed").arg(paths.size()) +
                   ElapsedSuffix(start));
    Q_EMIT FramesChanged();
}

// Removable drives always get a panel; fixed and network places only below their roots;
// discs, RAM disks and unknown places never.
void TDriveListFrame::InitialiseFrame(const QString& drive, int projectIndex) {
    const TDriveKind kind = DriveKindOfPath(drive);
    if (kind == DRIVE_REMOVABLE ||
        ((kind == DRIVE_FIXED || kind == DRIVE_REMOTE) && !IsRootFolder(drive)))
        AddFrame(drive, projectIndex);
}

void TDriveListFrame::InitialiseFrames() {
    const BusyScope busy;
    struct Noted {
        QString drive;
        int projectIndex;
        // A volume that left is not looked for again: its mount folder is no destination.
        bool volumeLeft;
    };
    QList<Noted> noted;
    // Running panels are left alone. Every other panel is noted, removed and set up again.
    for (const auto& frame : fModel.Frames()) {
        if (!frame->Executing())
            noted.append({frame->Drive(), frame->ProjectIndex(),
                          !frame->MountPoint().isEmpty() && !IsVolumeRoot(frame->Drive())});
    }
    // A non-forced removal keeps panels that have a project row; they are cleared to dsUnknown.
    // InitialiseFrame below then finds them again through CreateFrame and reruns their auto
    // commands. Panels without a project row are dropped and re-created.
    for (const Noted& entry : noted)
        RemoveFrame(entry.drive, false);
    for (const Noted& entry : noted) {
        // A panel whose volume left is not set up again. If it was kept above, it stays as it is.
        if (!entry.volumeLeft)
            InitialiseFrame(entry.drive, entry.projectIndex);
    }
    // Removable volumes under the volume folder that no noted panel covers get a panel with no
    // project.
    for (const QString& root : RemovableVolumeRoots()) {
        if (!TakesVolume(root))
            continue;
        const bool known = std::any_of(noted.begin(), noted.end(),
                                       [&](const Noted& entry) { return entry.drive == root; });
        if (!known)
            InitialiseFrame(root, kNoProjectRow);
    }
}

void TDriveListFrame::Refresh() {
    LogMessage(QStringLiteral("Refresh selected"));
    InitialiseFrames();
}

void TDriveListFrame::AddFolderToDrivesList(const QStringList& folders) {
    LogMessage(QStringLiteral("Add Folder selected"));
    if (folders.isEmpty())
        return;
    AddFrames(folders, kNoProjectRow);
    // Remembers the parent of the last added folder, so ".../Sticks/A/" stores ".../Sticks".
    fStation.settings.AddFolderDir = QFileInfo(StripTrailingDelimiter(folders.last())).path();
}

void TDriveListFrame::InitFrames(const QStringList& roots) {
    for (const QString& root : roots) {
        if (!TakesVolume(root))
            continue;
        // Revives a lost or removed panel first; InitialiseFrame then finds it and does not add a
        // second one.
        TakeUpReturnedDrive(root);
        InitialiseFrame(root, kNoProjectRow);
    }
}

// A drive that comes back where its panel still reports it lost or removed is a new
// arrival: otherwise a stick pulled once would never be copied again at that place.
void TDriveListFrame::TakeUpReturnedDrive(const QString& root) {
    TDriveFrame* frame = FindFrame(root);
    // A panel whose worker is still winding down keeps its state until that worker has gone.
    if (!frame || frame->HasWorker() ||
        (frame->DriveState() != dsLost && frame->DriveState() != dsRemoved))
        return;
    frame->ClearDriveInfo(dsStarting);
    frame->UpdateDriveType();
    frame->ExecuteAutoCommands();
}

// Freed from the event loop: the panel's own call that asked for this may still be on
// the stack.
void TDriveListFrame::DropFrame(TDriveFrame* frame) {
    // A panel already taken out gives null, so a second close request for it does nothing.
    std::unique_ptr<TDriveFrame> leaving = fModel.Take(frame);
    if (!leaving)
        return;
    leaving->Retire();
    Q_EMIT FramesChanged();
    // Ownership passes to Qt, which deletes the panel once control is back in the event loop.
    leaving.release()->deleteLater();
}

void TDriveListFrame::CloseAllDrives() {
    const BusyScope busy;
    LogMessage(QStringLiteral("Close All Drives selected"));
    const std::vector<TDriveFrame*> frames = Frames();
    // Works on a snapshot of the pointers, so panels leaving the list during the loop do not upset
    // the iteration.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        (*frame)->CloseDrive();
}

void TDriveListFrame::EjectAllDrives() {
    const BusyScope busy;
    LogMessage(QStringLiteral("Eject All Drives selected"));
    const std::vector<TDriveFrame*> frames = Frames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        (*frame)->EjectDrive();
}

bool TDriveListFrame::TakesVolume(const QString& root) const {
    // An empty folder takes every root. Otherwise the root must lie inside the folder, and the
    // added delimiter stops ".../vol" from matching ".../volume2".
    return fVolumeFolder.isEmpty() || root.startsWith(WithTrailingSlash(fVolumeFolder));
}

void TDriveListFrame::RemoveFrames(const QStringList& roots) {
    for (const QString& root : roots)
        RemoveFrame(root, true);
}

void TDriveListFrame::RemoveFrame(const QString& drive, bool forced) {
    TDriveFrame* frame = FindFrame(drive);
    // A forced removal leaves a lost panel in place, so it can still show that the drive went
    // away.
    if (!frame || (forced && frame->DriveState() == dsLost))
        return;
    frame->StopCopy();
    // Running panels, and panels with a project row on a non-forced removal, are kept with their
    // drive info cleared. All others are dropped.
    if (frame->Executing() || (!forced && frame->ProjectIndex() != kNoProjectRow))
        frame->ClearDriveInfo(dsUnknown);
    else
        DropFrame(frame);
    Q_EMIT FramesChanged();
}

// The panels' drives first, in their order, then those that are away.
QString TDriveListFrame::DisabledDrives() const {
    QStringList drives;
    for (TDriveFrame* frame : Frames()) {
        if (frame->ConnectState() == csDisabled)
            drives << frame->Drive();
    }
    QStringList away(fDisabledDrives.begin(), fDisabledDrives.end());
    away.sort();
    for (const QString& drive : away) {
        if (!drives.contains(drive))
            drives << drive;
    }
    // The format is "A/|B/|", with a trailing bar, or empty when nothing is disabled.
    return drives.isEmpty() ? QString() : drives.join(u'|') + u'|';
}

void TDriveListFrame::SetDisabledDrives(const QString& drives) {
    // SkipEmptyParts absorbs the trailing bar. Entries are added to those already known, and none
    // are cleared.
    for (const QString& drive : drives.split(u'|', Qt::SkipEmptyParts))
        fDisabledDrives.insert(WithTrailingSlash(drive));
    for (const auto& frame : fModel.Frames()) {
        if (fDisabledDrives.contains(frame->Drive()))
            frame->SetConnectState(csDisabled);
    }
}

// A drive the operator disabled stays so while it is away and when it comes back, also
// in the next run: the path of a volume names the stick itself (by its label), so the
// operator's own stick must not be taken by a mode that copies every drive that arrives.
void TDriveListFrame::NoteConnectChoice(const TDriveFrame& frame) {
    if (frame.ConnectState() == csDisabled)
        fDisabledDrives.insert(frame.Drive());
    else
        fDisabledDrives.remove(frame.Drive());
}

void TDriveListFrame::SetSortByState(bool value) {
    if (value == fOrder.ByState())
        return;
    fOrder.SetByState(value);
    LogMessage(value ? QStringLiteral("Sort Drives By State selected")
                     : QStringLiteral("Sort Drives By Name selected"));
    Q_EMIT FramesChanged();
}

// The operator is told once, not once for each drive.
bool TDriveListFrame::RefusedAsCritical(TTalvoProject* project) {
    // One log line and one dialog are shown, and every panel is detached from the project.
    if (!project->CriticalError)
        return false;
    LogMessage(CriticalRefusalLine(*project));
    ShowCriticalRefusal(*project);
    DisconnectFromProject(project);
    return true;
}

void TDriveListFrame::AttachAllDrives(TTalvoProject* project) {
    if (!project || RefusedAsCritical(project))
        return;
    const BusyScope busy;
    for (TDriveFrame* frame : Frames()) {
        if (frame->Connectable())
            frame->SetProject(project);
    }
}

// The operator is asked once for all the drives whose contents the copies may delete.
void TDriveListFrame::CopyAllDrives(TTalvoProject* project) {
    if (RefusedAsCritical(project))
        return;
    QStringList entries;
    // Only when the project does not keep existing contents are the panels that would lose files
    // listed, sorted by entry.
    if (project->FInitializeDrive != DriveInitialization::Keep) {
        for (TDriveFrame* frame : Frames()) {
            if (frame->Project() == project && frame->Copyable() && frame->HoldsFiles())
                entries << DestinationEntry(frame->Drive(), frame->VolumeLabel());
        }
        entries.sort();
    }
    // With zero or one such drive the list asks nothing and passes NotAsked on.
    if (entries.size() <= 1) {
        StartCopies(project, DeleteAnswer::NotAsked);
        return;
    }
    // Keeps AwaitsAnswer true while the shared question is open.
    fAwaitingAnswer = true;
    AskLater(this, DeleteQuestion(project->FInitializeDrive, entries),
             [this, project](ModalResult answer) {
                 fAwaitingAnswer = false;
                 const DeleteAnswer deletes = DeleteAnswerOf(answer);
                 // The project may have been closed while the question was open.
                 if (deletes != DeleteAnswer::Cancelled && fStation.projects.contains(project))
                     StartCopies(project, deletes);
             });
}

void TDriveListFrame::StartCopies(const TTalvoProject* project, DeleteAnswer deletes) {
    for (TDriveFrame* frame : Frames()) {
        if (frame->Project() == project && frame->Copyable())
            frame->StartCopy(deletes);
    }
}

// The project choices have followed its scan already (OpenProjects' ProjectChanged).
void TDriveListFrame::ProjectEdited(TTalvoProject* project) {
    AutoAllDrives(project);
}

void TDriveListFrame::CancelAllDrives(TTalvoProject* project) {
    for (TDriveFrame* frame : Frames()) {
        if (frame->Project() == project)
            frame->StopCopy();
    }
}

void TDriveListFrame::DisconnectFromProject(TTalvoProject* project) {
    const BusyScope busy;
    for (TDriveFrame* frame : Frames()) {
        if (frame->Project() == project)
            frame->SetProject(nullptr);
    }
}

void TDriveListFrame::DetachAllDrives() {
    const BusyScope busy;
    LogMessage(QStringLiteral("Detach All Drives selected"));
    for (TDriveFrame* frame : Frames())
        frame->SetProject(nullptr);
}

void TDriveListFrame::AutoAllDrives(TTalvoProject* project) {
    for (TDriveFrame* frame : Frames()) {
        // A null project runs the auto commands on every panel.
        if (!project || frame->Project() == project)
            frame->ExecuteAutoCommands();
    }
}

void TDriveListFrame::UpdateAllDriveTypes() {
    for (const auto& frame : fModel.Frames())
        frame->UpdateDriveType();
}

void TDriveListFrame::UpdateAllDriveStates() {
    for (const auto& frame : fModel.Frames())
        frame->UpdateDriveState();
}

void TDriveListFrame::UpdateProjectLists() {
    const QDateTime start = QDateTime::currentDateTime();
    for (const auto& frame : fModel.Frames()) {
        // Runs before each panel's project choice is rebuilt.
        frame->LetGoOfCriticalProject();
        frame->UpdateProjectCombo();
    }
    if (fModel.Frames().size() >= 2)
        LogMessage(QStringLiteral("Update Project List on %1 Devices completed")
                       .arg(fModel.Frames().size()) +
                   ElapsedSuffix(start));
    Q_EMIT FramesChanged();
}

void TDriveListFrame::ShutDownAllThreads() {
    for (const auto& frame : fModel.Frames())
        frame->ShutDownThread();
}

// Stopped jobs still end through their panels, which write their device logs; what has
// not ended when the time is up is let go, and its worker waited for until then too.
// While they end, the events the program handles start nothing new.
void TDriveListFrame::StopAllJobs(int limitMs) {
    // Each panel is retired before its copy is stopped, so the stop starts nothing new on it.
    for (const auto& frame : fModel.Frames()) {
        frame->Retire();
        frame->StopCopy();
    }
    fStopLimitMs = limitMs;
    fStopping.start();
    fWorkersLetGo = false;
    // The zero timer makes the first check run from the event loop, after this call has returned.
    QTimer::singleShot(0, this, &TDriveListFrame::CheckJobsStopped);
}

void TDriveListFrame::CheckJobsStopped() {
    // With a limit of 5000, this checks every 20 ms. When no panel is working, or 5 s have passed,
    // the threads are shut down once. It then waits for running copy threads, again only until the
    // limit.
    const bool timeUp = fStopping.elapsed() >= fStopLimitMs;
    if (!timeUp && AnyFramesWorking()) {
        QTimer::singleShot(kStopPollMs, this, &TDriveListFrame::CheckJobsStopped);
        return;
    }
    // std::exchange returns the old flag, so ShutDownAllThreads runs only on the first pass that
    // gets this far.
    if (!std::exchange(fWorkersLetGo, true))
        ShutDownAllThreads();
    if (!timeUp && TDriveCopyThread::RunningCount() > 0) {
        QTimer::singleShot(kStopPollMs, this, &TDriveListFrame::CheckJobsStopped);
        return;
    }
    Q_EMIT AllJobsStopped();
}

template <typename Test>
bool TDriveListFrame::AnyFrame(const TTalvoProject* project, Test test) const {
    // A null project matches every panel.
    return std::any_of(fModel.Frames().begin(), fModel.Frames().end(), [&](const auto& frame) {
        return (!project || frame->Project() == project) && test(*frame);
    });
}

bool TDriveListFrame::AnyFramesConnectable() const {
    return AnyFrame(nullptr, [](const TDriveFrame& f) { return !f.Project() && f.Connectable(); });
}

bool TDriveListFrame::AnyFramesDetachable(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) {
        // A panel can be detached when it has a project and is not copying at this moment.
        return f.Project() && !(f.Executing() && f.ExecStates().Contains(dsCopying));
    });
}

bool TDriveListFrame::AnyFramesConnected(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) { return f.Project() != nullptr; });
}

bool TDriveListFrame::AnyFramesCopyable(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) { return f.Copyable(); });
}

bool TDriveListFrame::AnyFramesCopying(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) {
        return f.Executing() && f.ExecStates().Contains(dsCopying);
    });
}

bool TDriveListFrame::AnyFramesExecuting(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) { return f.Executing(); });
}

bool TDriveListFrame::AnyFramesWorking(const TTalvoProject* project) const {
    return AnyFrame(project, [](const TDriveFrame& f) { return f.HasWorker() || f.Executing(); });
}

bool TDriveListFrame::AwaitsAnswer() const {
    return fAwaitingAnswer || std::any_of(fModel.Frames().begin(), fModel.Frames().end(),
                                          [](const auto& frame) { return frame->AwaitsAnswer(); });
}

template <typename Test> int TDriveListFrame::CountVisible(Test test) const {
    // Only panels that are shown are counted.
    return int(std::count_if(fModel.Frames().begin(), fModel.Frames().end(),
                             [&](const auto& frame) { return frame->IsShown() && test(*frame); }));
}

int TDriveListFrame::FolderDriveCount() const {
    return CountVisible([](const TDriveFrame& f) { return f.DriveIsFolder(); });
}

int TDriveListFrame::DiskDriveCount() const {
    return CountVisible([](const TDriveFrame& f) { return f.DriveIsDisk(); });
}

int TDriveListFrame::CloseableDriveCount() const {
    return CountVisible([](const TDriveFrame& f) { return f.DriveIsCloseable(); });
}

int TDriveListFrame::EjectableDriveCount() const {
    return CountVisible([](const TDriveFrame& f) { return f.DriveIsEjectable(); });
}

QString TDriveListFrame::Caption() const {
    const int folders = FolderDriveCount();
    const int disks = DiskDriveCount();
    // With no drives the plain label is used. Otherwise the disk count fills the first slot and
    // the folder count the second.
    if (folders + disks <= 0)
        return LangText(QStringLiteral("Objects"), kListName + QStringLiteral(".ListLabel"));
    return FormatMessage(
        LangText(QStringLiteral("Objects"), kListName + QStringLiteral(".ListLabelCount")),
        {QString::number(disks), QString::number(folders)});
}

QString TDriveListFrame::DriveStateSummary(bool asHtml) const {
    // One slot for each state value, indexed by the state. Each word comes from the last shown
    // panel in that state.
    std::array<int, 24> counts{};
    std::array<QString, 24> words;
    for (TDriveFrame* frame : Frames()) {
        if (!frame->IsShown())
            continue;
        ++counts[frame->DriveState()];
        words[frame->DriveState()] = frame->StateText().word;
    }
    QStringList entries;
    // Entries follow the order of the state values, not the order of the panels.
    for (size_t state = 0; state < counts.size(); ++state) {
        if (counts[state] == 0)
            continue;
        const QString entry =
            QStringLiteral("%1 %2").arg(counts[state]).arg(WithoutFirstEllipsis(words[state]));
        const bool failed = FailedStates.Contains(TDriveState(state));
        // In HTML, failed states are shown in dark red and bold.
        entries << (asHtml && failed ? QStringLiteral("<font color=\"#a00000\"><b>") + entry +
                                           QStringLiteral("</b></font>")
                                     : entry);
    }
    return entries.join(QStringLiteral(", "));
}

int64_t TDriveListFrame::ProgressCount() const {
    int64_t sum = 0;
    for (const auto& frame : fModel.Frames()) {
        // Only panels with a positive total add their progress, which matches ProgressTotal, where
        // a negative total counts as zero.
        if (frame->ProgressTotalUnits() > 0)
            sum += frame->Progress();
    }
    return sum;
}

int64_t TDriveListFrame::ProgressTotal() const {
    int64_t sum = 0;
    for (const auto& frame : fModel.Frames())
        sum += std::max<int64_t>(frame->ProgressTotalUnits(), 0);
    return sum;
}

} // namespace talvo
