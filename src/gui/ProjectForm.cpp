/*
 * Runs the project editor dialog over an EditingSession made from the project. Load fills the tabs
 * from the session's working copy, and UpdateProjectControls applies the enabling rules.
 * StoreProjectControls then writes the controls back into the working copy, and a scan is
 * requested. The session's Scanned signal brings ShowScanResults, which refreshes the totals, the
 * change report, the detail list, the rule status and the tab colours. It also prints when Print
 * was pressed. done commits or cancels the session and saves the window and splitter geometry
 * under one settings section.
 */
#include "gui/ProjectForm.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "app/WindowGeometry.h"
#include "gui/AnnouncementsTab.h"
#include "gui/CopyCheckTab.h"
#include "gui/DetailTab.h"
#include "gui/FilesTab.h"
#include "gui/NotesTab.h"
#include "gui/OrvoHintModule.h"
#include "gui/OutputOptionsTab.h"
#include "gui/ProjectPrinting.h"
#include "gui/SpeechTab.h"
#include "gui/TargetDeviceTab.h"
#include "gui/WindowTranslation.h"
#include "players/PlayerProfiles.h"
#include "project/CheckRules.h"
#include "project/EditorTabMarks.h"
#include "project/OptionAccess.h"
#include "project/ProfileOptions.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "session/EditingSession.h"
#include "session/FileSpecTableModel.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace talvo {

namespace {

// Serves both as the dialog's object name and as the settings section for its geometry.
const QString kSection = QStringLiteral("ProjectForm");

// Tab indexes. The order must match the pages list and the keys string in BuildWidgets.
enum Page { kFiles, kTarget, kAudio, kSpeech, kOutput, kChanges, kDetail, kCopy, kNotes };

QTextBrowser* HtmlView(QWidget* parent, const QString& name) {
    auto* view = new QTextBrowser(parent);
    view->setObjectName(name);
    view->setOpenLinks(false);
    return view;
}

// Appends more after a "; " separator, or alone when text is empty. "A" and "B" give "A; B", ""
// and "B" give "B", and an empty more leaves text as it is.
QString Joined(QString text, const QString& more) {
    if (!more.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + more;
    return text;
}

} // namespace

TProjectForm::TProjectForm(QWidget* parent) : QDialog(parent) {
    setObjectName(kSection);
    setWindowTitle(tr("TalvoCopy Project Details"));
    setSizeGripEnabled(true);
    setAcceptDrops(true);
    // The widgets must exist before the connections and the translation. RestoreGeometry comes
    // last because it needs the tabs' splitters.
    BuildWidgets();
    ConnectUpdates();
    TranslateWindow(this);
    RestoreGeometry();
}

TProjectForm::~TProjectForm() = default;

void TProjectForm::BuildWidgets() {
    fTitle = new QLineEdit(this);
    fTitle->setObjectName(QStringLiteral("TitleEdit"));
    auto* titleLabel = new QLabel(tr("Project title"), this);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel->setBuddy(fTitle);
    fSourceInfo = HtmlView(this, QStringLiteral("SourceInfo"));
    // The source summary is held to three lines of the dialog's font.
    fSourceInfo->setMaximumHeight(fontMetrics().height() * 3);
    fFilesTab = new FilesTab;
    fTargetTab = new TargetDeviceTab;
    fAnnouncementsTab = new AnnouncementsTab;
    fSpeechTab = new SpeechTab;
    fOutputTab = new OutputOptionsTab;
    fChangeReport = HtmlView(this, QStringLiteral("ChangeReport"));
    fDetailTab = new DetailTab;
    fCopyTab = new CopyCheckTab;
    fNotesTab = new NotesTab;
    fTabs = new QTabWidget(this);
    fTabs->setObjectName(QStringLiteral("PageControl"));
    const QList<std::pair<QWidget*, QString>> pages = {{fFilesTab, tr("Files in project")},
                                                       {fTargetTab, tr("Target Device")},
                                                       {fAnnouncementsTab, tr("Audio Identifiers")},
                                                       {fSpeechTab, tr("Text To Speech")},
                                                       {fOutputTab, tr("Output Options")},
                                                       {fChangeReport, tr("Changes Made")},
                                                       {fDetailTab, tr("Detail file list")},
                                                       {fCopyTab, tr("Copy and Check")},
                                                       {fNotesTab, tr("Notes")}};
    // One letter for each page, by index. Shift+Ctrl+letter jumps to that page; Qt's key codes for
    // capital letters equal their character codes. The loop runs over the pages, so the string's
    // closing null is never used.
    const char keys[] = "FVATOGDCN";
    for (int i = 0; i < pages.size(); ++i) {
        fTabs->addTab(pages[i].first, pages[i].second);
        auto* jump = new QShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key(keys[i])), this);
        connect(jump, &QShortcut::activated, this, [this, i] { fTabs->setCurrentIndex(i); });
    }
    auto* check = new QPushButton(tr("Chec&k Project"), this);
    check->setObjectName(QStringLiteral("CheckButton"));
    connect(check, &QPushButton::clicked, this,
            [this] { UpdateProjectControls(false, false, true); });
    fPrintButton = new QPushButton(tr("&Print Project"), this);
    fPrintButton->setObjectName(QStringLiteral("PrintButton"));
    // Without a printer the report goes into a PDF file, so printing is always offered. The
    // project prints as the editor shows it: once the scan of what the controls hold ends.
    connect(fPrintButton, &QPushButton::clicked, this, [this] {
        // Without a session, ScanWorkingCopy returns at once and no scan ends, so the print must
        // not be left waiting.
        fPrintWaits = fSession != nullptr;
        // False: pressing Print never records a voice change time.
        ScanWorkingCopy(false);
    });
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(titleLabel);
    top->addWidget(fTitle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check);
    buttons->addWidget(fPrintButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fSourceInfo);
    layout->addWidget(fTabs, 1);
    layout->addLayout(buttons);
}

void TProjectForm::ConnectUpdates() {
    // These four tabs report edits through ChangeMade. File specification edits come through the
    // session's SpecsChanged, and a player or structure change comes through TargetChanged.
    for (EditorTab* tab :
         std::initializer_list<EditorTab*>{fAnnouncementsTab, fSpeechTab, fOutputTab, fCopyTab})
        connect(tab, &EditorTab::ChangeMade, this,
                [this] { UpdateProjectControls(false, false, false); });
    connect(fTargetTab, &TargetDeviceTab::PlayerChanged, this, [this] { TargetChanged(true); });
    connect(fTargetTab, &TargetDeviceTab::StructureChanged, this, [this] { TargetChanged(false); });
    // A screen reader names the page control by the page it shows.
    connect(fTabs, &QTabWidget::currentChanged, this, [this](int page) {
        if (TOrvoHintModule* hints = HintModule())
            hints->HideBalloonHint();
        // The mnemonic ampersand is dropped and a full stop added, so "&Notes" is read as
        // "Notes.".
        fTabs->setAccessibleName(fTabs->tabText(page).remove(u'&') + u'.');
    });
}

// A new player or structure is judged afresh: its failure sounds again.
void TProjectForm::TargetChanged(bool playerChanged) {
    // Clearing the failed flag lets a failure of the new player or structure be reported again.
    if (fSession)
        fSession->WorkingCopy().FChecksFailed = false;
    // A player change updates the image and the structure list. Either change reloads the
    // profile's options.
    UpdateProjectControls(playerChanged, !playerChanged, false);
}

void TProjectForm::SetProject(TTalvoProject* project) {
    // The same project again keeps the current session and its unsaved edits. Otherwise the old
    // session is destroyed by the unique_ptr and its connections go with it. The project must not
    // be null.
    if (project == fProject)
        return;
    fProject = project;
    fSession = std::make_unique<EditingSession>(*project);
    ConnectSession();
    fFilesTab->ShowSpecs(fSession->FileSpecs(), fSession->WorkingCopy().GetFileDir());
    LoadProjectControls(fSession->WorkingCopy());
}

void TProjectForm::ConnectSession() {
    connect(fSession.get(), &EditingSession::ScanProgress, this, &TProjectForm::ShowScanProgress);
    connect(fSession.get(), &EditingSession::Scanned, this, &TProjectForm::ShowScanResults);
    connect(&fSession->FileSpecs(), &FileSpecTableModel::SpecsChanged, this,
            [this] { UpdateProjectControls(false, false, false); });
}

// The browser opens on the first source's folder, or on the last one the operator used.
void TProjectForm::LoadProjectControls(const TTalvoProject& project) {
    // A counter, not a flag, so nested loads stay blocked. While it is above zero, ChangeMade
    // signals from the tabs being loaded don't start updates or scans.
    ++fControlsAreLoading;
    ShowCaption(project);
    fTitle->setText(project.FProjectTitle);
    // The explore folder is asked for only when the project has file specifications.
    const QString firstSource = project.FFileSpecList.empty() ? QString() : project.ExploreFolder();
    // The first candidate that names an existing folder is browsed: the first source's folder,
    // then the project's last folder, then the program's last folder. When none exists the browser
    // is left where it is.
    for (const QString& stored : {firstSource, project.FLastSourceDir, Settings().LastSourceDir}) {
        const QString folder = BackslashToForward(stored);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            fFilesTab->BrowseFolder(folder);
            break;
        }
    }
    fTargetTab->Load(project);
    for (EditorTab* tab : std::initializer_list<EditorTab*>{fAnnouncementsTab, fSpeechTab,
                                                            fOutputTab, fCopyTab, fNotesTab})
        tab->Load(project);
    --fControlsAreLoading;
    // One update after loading applies the rules and starts the first scan.
    UpdateProjectControls(false, false, false);
    // Restores the page stored by StoreProjectControls.
    fTabs->setCurrentIndex(project.LastUsedPage);
}

// Screen readers name the HTML views by what their hints say they show.
void TProjectForm::ShowCaption(const TTalvoProject& project) {
    TranslateWindow(this);
    // Runs after TranslateWindow, so the accessible names follow the translated tool tips.
    for (QTextBrowser* view : {fSourceInfo, fChangeReport})
        view->setAccessibleName(view->toolTip());
    fTargetTab->NameRulesView();
    if (!project.FFileName.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + project.FFileName);
}

void TProjectForm::UpdateProjectControls(bool playerChanged, bool structChanged, bool showErrors) {
    // The count also blocks updates re-entering through signals from the tab calls below, because
    // it is raised at once.
    if (fControlsAreLoading > 0 || !fSession)
        return;
    ++fControlsAreLoading;
    fTargetTab->ShowArchived();
    fAnnouncementsTab->ApplyTicks();
    fSpeechTab->ApplyTicks();
    if (playerChanged) {
        fTargetTab->UpdatePlayerImage();
        fTargetTab->UpdatePlayerStructList(Settings().LastTargetStruct);
    }
    // Read from the chosen player's own settings, with "0" when unset. The same string drives both
    // the profile loading and the output option access.
    const QString enabledOptions = ReadOwnPlayerString(
        fTargetTab->CurrentPlayerCode(), QStringLiteral("EnabledOptions"), QStringLiteral("0"));
    if (playerChanged || structChanged)
        LoadProfileOptions(enabledOptions);
    fOutputTab->ApplyAccess(OutputOptionAccessOf(enabledOptions, fOutputTab->Ticks()));
    fCopyTab->ApplyAccess(fCopyTab->Access());
    --fControlsAreLoading;
    // The request survives until a scan's results come in. An update without showErrors that
    // arrives before them doesn't cancel it.
    fShowErrors = fShowErrors || showErrors;
    // True: a different voice may record a voice change time.
    ScanWorkingCopy(true);
    ShowVolumeLabelHint();
}

// A profile that frees any option (or none) sets them all when its player is picked; one
// that frees all leaves the operator's values alone.
void TProjectForm::LoadProfileOptions(const QString& enabledOptions) {
    const QString code = fTargetTab->CurrentPlayerCode();
    const int structure = fTargetTab->CurrentPlayerStruct();
    // An empty enabled options string leaves the output options untouched. Drive options load only
    // when the profile has them.
    if (!enabledOptions.isEmpty())
        fOutputTab->LoadStructureOptions(*ProfileOptionsProject(code, structure));
    if (const auto drive = ProfileDriveOptionsOf(code, structure))
        fCopyTab->LoadDriveOptions(*drive);
}

void TProjectForm::ShowVolumeLabelHint() {
    TOrvoHintModule* hints = HintModule();
    // Shown at the mouse pointer, and only when a hint module exists and the copy tab reports that
    // the volume label would change.
    if (hints && fCopyTab->VolumeLabelWouldChange())
        hints->ShowBalloonHint(fCopyTab, MesgText(Msg::VolumeLabelChanged),
                               MesgText(Msg::VolumeLabelChangedExplained), QCursor::pos());
}

void TProjectForm::ScanWorkingCopy(bool recalculateSpeech) {
    if (!fSession)
        return;
    // The working copy must hold the current control values before the scan, or the results would
    // describe stale settings. The timer feeds the debug log in ShowSourceInfo.
    StoreProjectControls(fSession->WorkingCopy(), recalculateSpeech);
    fScanTime.start();
    fSession->RequestScan();
}

void TProjectForm::ShowScanResults() {
    const TTalvoProject& project = fSession->WorkingCopy();
    ShowSourceInfo(project);
    fDetailTab->ShowProject(project);
    UpdatePlayerChangeReport(project);
    // The pending request is read and cleared, so it applies to exactly one set of results.
    fTargetTab->ShowRulesStatus(RuleStatusReport(project, std::exchange(fShowErrors, false)));
    ShowTabMarks();
    // Printing waits until the results are shown, and then prints the working copy, not the
    // project.
    if (std::exchange(fPrintWaits, false))
        PrintProject(&fSession->WorkingCopy(), this);
}

// The controls' values are written after the player's, so that they win over the defaults
// the player brings. The file specifications are in the working copy already: their table
// writes every edit into it.
void TProjectForm::StoreProjectControls(TTalvoProject& project, bool recalculateSpeech) {
    project.FProjectTitle = fTitle->text();
    // Stays untitled only while it was untitled and the title box is empty. Once a title is given,
    // clearing it doesn't restore the flag.
    project.FProjectUntitled = project.FProjectUntitled && fTitle->text().isEmpty();
    project.FLastSourceDir = fFilesTab->BrowsedFolder();
    fAnnouncementsTab->Store(project);
    fSpeechTab->Store(project);
    const QString voice = fSpeechTab->SelectedVoice();
    // A time is recorded only when asked for, when the project already had a voice, and when the
    // selection differs from it. "A" changing to "B" records one; no earlier voice records none.
    if (recalculateSpeech && !project.FVoiceName.isEmpty() && voice != project.FVoiceName)
        project.FVoiceChangeTime = QDateTime::currentDateTime();
    // An empty selection keeps the stored voice.
    if (!voice.isEmpty())
        project.FVoiceName = voice;
    fTargetTab->Store(project);
    fOutputTab->Store(project);
    fCopyTab->Store(project);
    fNotesTab->Store(project);
    project.LastUsedPage = fTabs->currentIndex();
}

void TProjectForm::ShowSourceInfo(const TTalvoProject& project) {
    QString status = MesgText(Msg::ProjectTotals) + QStringLiteral(": ") +
                     ProjectSummaryText(TargetTotals(project), true, false);
    status = Joined(status, ChangeResultSummary(project, true));
    status = Joined(status, CheckResultSummary(project, true));
    fSourceInfo->setHtml(status);
    // The elapsed time runs from the scan's start in ScanWorkingCopy.
    if (Settings().Debug > 0)
        LogMessage(QStringLiteral("Project checked and updated in ") +
                   FormatElapsed(fScanTime.elapsed(), true) + QStringLiteral(" seconds"));
}

void TProjectForm::ShowScanProgress(int percent) {
    QString text = MesgText(Msg::CheckingProject) + QStringLiteral("...");
    // A percent of zero or less shows no number; 42 appends " 42%". The text is escaped before it
    // is wrapped in bold blue markup.
    if (percent > 0)
        text += QStringLiteral(" %1%").arg(percent);
    fSourceInfo->setHtml(QStringLiteral("<b><font color=\"#0000ff\">") + text.toHtmlEscaped() +
                         QStringLiteral("</font></b>"));
}

void TProjectForm::UpdatePlayerChangeReport(const TTalvoProject& project) {
    QString html;
    for (const QString& line : project.FChangeResultList)
        html += QStringLiteral("<p style=\"margin:0 0 4px 0\">") + line + QStringLiteral("</p>");
    fChangeReport->setHtml(html);
    // The Changes page is shown only while there are change lines.
    fTabs->setTabVisible(kChanges, !html.isEmpty());
}

void TProjectForm::ShowTabMarks() {
    const EditorTabMarks marks = TabMarksOf(fSession->WorkingCopy());
    const auto mark = [this](int page, uint32_t rgb) {
        // A value of zero sets an invalid colour, and the tab goes back to its default text
        // colour. Only these four pages are marked.
        fTabs->tabBar()->setTabTextColor(page, rgb ? QColor(QRgb(rgb)) : QColor());
    };
    mark(kFiles, marks.files);
    mark(kTarget, marks.target);
    mark(kChanges, marks.changes);
    mark(kNotes, marks.notes);
}

void TProjectForm::AddPaths(const QStringList& paths) {
    // Without a session the paths are ignored.
    if (fSession)
        fFilesTab->AddPaths(paths, fSession->WorkingCopy().GetFileDir());
}

void TProjectForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TProjectForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    // URLs that aren't local files are skipped without notice. The drop is accepted even when no
    // path remains.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (!paths.isEmpty())
        AddPaths(paths);
    event->acceptProposedAction();
}

// OK gives the project the working copy's settings and results; Cancel only remembers the
// folder.
void TProjectForm::done(int result) {
    if (TOrvoHintModule* hints = HintModule())
        hints->HideBalloonHint();
    if (fSession && result == Accepted) {
        // Stored with false, so closing with OK never records a voice change time before the
        // commit.
        StoreProjectControls(fSession->WorkingCopy(), false);
        fSession->Commit();
    } else if (fSession) {
        // Without a session, neither branch runs and only the geometry is saved.
        fSession->Cancel(fFilesTab->BrowsedFolder());
    }
    // Saved on both OK and Cancel, before the dialog closes.
    SaveGeometry();
    QDialog::done(result);
}

// Each splitter keeps one part between two fractions of its length, however the window
// or the splitter is moved.
std::vector<TProjectForm::SplitterRule> TProjectForm::SplitterRules() const {
    // Each entry gives the splitter, the part whose length is kept, its settings key, its default
    // length, and the low, high and denominator values for ClampedShare. The picture splitter
    // keeps its second part; the other two keep their first.
    return {{fFilesTab->BrowserSplitter(), 0, "VSplitter", 280, 1, 4, 8},
            {fFilesTab->FolderSplitter(), 0, "HSplitter", 250, 2, 9, 12},
            {fTargetTab->PictureSplitter(), 1, "PSplitter", 260, 1, 3, 4}};
}

void TProjectForm::ClampSplitters() {
    for (const SplitterRule& rule : SplitterRules()) {
        QList<int> sizes = rule.splitter->sizes();
        // QList::value gives 0 for a missing part, so this is safe before the size check.
        // Splitters without exactly two parts, or with no length, are skipped.
        const int total = sizes.value(0) + sizes.value(1);
        if (sizes.size() != 2 || total <= 0)
            continue;
        const int clamped =
            ClampedShare(sizes[rule.part], total, rule.low, rule.high, rule.denominator);
        // Nothing is set when the kept part is already in range.
        if (clamped == sizes[rule.part])
            continue;
        sizes[rule.part] = clamped;
        // The other part takes the rest, so the total length doesn't change.
        sizes[1 - rule.part] = total - clamped;
        rule.splitter->setSizes(sizes);
    }
}

void TProjectForm::RestoreGeometry() {
    const QSize desktop = screen()->availableGeometry().size();
    // These defaults apply when no geometry is stored.
    const QRect stored(ReadWindowValue(kSection, QStringLiteral("Left"), 100),
                       ReadWindowValue(kSection, QStringLiteral("Top"), 60),
                       ReadWindowValue(kSection, QStringLiteral("Width"), 1120),
                       ReadWindowValue(kSection, QStringLiteral("Height"), 680));
    setGeometry(ClampedWindowRect(stored, desktop));
    for (const SplitterRule& rule : SplitterRules()) {
        // The split is based on the stored window size, not the splitter's own size. A horizontal
        // splitter keeping 250 of a 1120 wide window gets 250 and 870.
        const int total =
            rule.splitter->orientation() == Qt::Horizontal ? stored.width() : stored.height();
        QList<int> sizes{0, 0};
        sizes[rule.part] = ReadWindowValue(kSection, QLatin1String(rule.key), rule.fallback);
        // Clamped at zero when the stored part is longer than the window.
        sizes[1 - rule.part] = std::max(0, total - sizes[rule.part]);
        rule.splitter->setSizes(sizes);
        // UniqueConnection keeps a second call from connecting the clamp twice.
        connect(rule.splitter, &QSplitter::splitterMoved, this, &TProjectForm::ClampSplitters,
                Qt::UniqueConnection);
    }
}

void TProjectForm::SaveGeometry() {
    const QRect window = geometry();
    WriteWindowValue(kSection, QStringLiteral("Left"), window.left());
    WriteWindowValue(kSection, QStringLiteral("Top"), window.top());
    WriteWindowValue(kSection, QStringLiteral("Width"), window.width());
    WriteWindowValue(kSection, QStringLiteral("Height"), window.height());
    // Only the kept part's length is written, under the rule's key; RestoreGeometry derives the
    // other part.
    for (const SplitterRule& rule : SplitterRules())
        WriteWindowValue(kSection, QLatin1String(rule.key),
                         rule.splitter->sizes().value(rule.part));
}

void TProjectForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizing the window can push a part out of its range, so it is clamped again.
    ClampSplitters();
}

bool EditProject(TTalvoProject& project, QWidget* parent) {
    // The editor lives on the stack, so it and its session are destroyed on return, after done has
    // committed or cancelled.
    TProjectForm editor(parent);
    editor.SetProject(&project);
    return editor.exec() == QDialog::Accepted;
}

} // namespace talvo
