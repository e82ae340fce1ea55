/*
 * Shows the open projects as a column of project panels under a header. The header holds a count
 * caption and the New and Open project actions. Panels come from the open-project list through
 * PanelColumn, and are found again by their project's address, to flash on the project list's
 * request or to refresh when the project changes. A new or template project is found the same way
 * and opened for editing at once. The New button's menu is rebuilt each time it opens, from the
 * template files and the template archive.
 */
#include "gui/ProjectListView.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "drivelist/ProjectList.h"
#include "gui/Colours.h"
#include "gui/PanelColumn.h"
#include "gui/ProjectPanel.h"
#include "gui/WindowTranslation.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "project/TemplateProjects.h"
#include "support/MessageFormat.h"
#include "support/Translation.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

// The object name, and the prefix of the caption's language keys.
const QString kListName = QStringLiteral("ProjectListFrame1");

} // namespace

ProjectListView::ProjectListView(TProjectList& projects, TDriveListFrame& drives, QWidget* parent)
    : QFrame(parent), fProjects(projects), fDrives(drives) {
    setObjectName(kListName);
    MarkAsTextOwner(this);
    setMinimumWidth(223);
    fHeader = new QWidget(this);
    fHeader->setObjectName(QStringLiteral("MenuPanel"));
    fHeader->setAutoFillBackground(true);
    fCaption = new QLabel(fHeader);
    fCaption->setObjectName(QStringLiteral("ListLabel"));
    fCaption->setAlignment(Qt::AlignCenter);
    QFont bold = fCaption->font();
    bold.setBold(true);
    fCaption->setFont(bold);

    fNewProject = new QAction(tr("&New Project"), this);
    fNewProject->setObjectName(QStringLiteral("NewProjectAction"));
    fNewProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Window context makes Ctrl+N and Ctrl+O work anywhere in the window; the actions belong to
    // this frame through addActions.
    fNewProject->setShortcutContext(Qt::WindowShortcut);
    fOpenProject = new QAction(tr("&Open Project"), this);
    fOpenProject->setObjectName(QStringLiteral("OpenProjectAction"));
    fOpenProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fOpenProject->setShortcutContext(Qt::WindowShortcut);
    addActions({fNewProject, fOpenProject});
    connect(fNewProject, &QAction::triggered, this, &ProjectListView::NewProject);
    fNewProjectMenu = new QMenu(this);
    fNewProjectMenu->setObjectName(QStringLiteral("NewProjectMenu"));
    // Filled on every opening, so template files added or removed since the last time show up.
    connect(fNewProjectMenu, &QMenu::aboutToShow, this, &ProjectListView::FillNewProjectMenu);
    connect(fOpenProject, &QAction::triggered, this, &ProjectListView::OpenProject);

    auto* buttons = new QHBoxLayout;
    for (QAction* action : {fNewProject, fOpenProject}) {
        auto* button = new QToolButton(fHeader);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (action == fNewProject) {
            button->setObjectName(QStringLiteral("NewProjectButton"));
            button->setMenu(fNewProjectMenu);
            // The button's main part runs New Project; its arrow opens the template menu.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        buttons->addWidget(button);
    }
    auto* header = new QVBoxLayout(fHeader);
    header->setContentsMargins(4, 4, 4, 4);
    header->setSpacing(2);
    header->addWidget(fCaption);
    header->addLayout(buttons);

    OpenProjectList& open = OpenProjects();
    fColumn = new PanelColumn(
        open, [this](const QModelIndex& row) { return MakePanel(row); }, this);
    fColumn->setObjectName(QStringLiteral("ScrollBox1"));
    fColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fHeader);
    layout->addWidget(fColumn, 1);

    // The caption's count follows every insertion and removal.
    for (auto counted : {&OpenProjectList::rowsInserted, &OpenProjectList::rowsRemoved})
        connect(&open, counted, this, &ProjectListView::ShowCaption);
    connect(&projects, &TProjectList::FlashWanted, this, [this](TTalvoProject* project) {
        // Projects without a panel are ignored.
        if (ProjectPanel* panel = PanelOf(project))
            panel->Flash();
    });
    connect(&open, &OpenProjectList::ProjectChanged, this, [this](TTalvoProject* project) {
        if (ProjectPanel* panel = PanelOf(project))
            panel->ShowProject();
    });
    ShowCaption();
}

QWidget* ProjectListView::MakePanel(const QModelIndex& row) {
    // The row's project is dereferenced; it must exist for every row the column asks for.
    auto* panel = new ProjectPanel(*OpenProjects().ProjectAt(row.row()), fProjects, fDrives);
    TranslateWindow(panel);
    panel->ShowIndicators();
    return panel;
}

std::vector<ProjectPanel*> ProjectListView::Panels() const {
    std::vector<ProjectPanel*> panels;
    for (QWidget* shown : fColumn->Panels())
        panels.push_back(static_cast<ProjectPanel*>(shown));
    return panels;
}

ProjectPanel* ProjectListView::PanelOf(const TTalvoProject* project) const {
    for (ProjectPanel* panel : Panels()) {
        // Matched by address, one panel at a time.
        if (&panel->Project() == project)
            return panel;
    }
    return nullptr;
}

void ProjectListView::ShowCaption() {
    // An empty list uses the ListLabel key and any other uses ListLabelCount. The count is passed
    // as the message argument either way.
    const QString key = kListName + (OpenProjects().isEmpty() ? QStringLiteral(".ListLabel")
                                                              : QStringLiteral(".ListLabelCount"));
    fCaption->setText(FormatMessage(LangText(QStringLiteral("Objects"), key),
                                    {QString::number(OpenProjects().size())}));
}

void ProjectListView::EnableProjectActions(bool enabled) {
    fNewProject->setEnabled(enabled);
    fOpenProject->setEnabled(enabled);
}

void ProjectListView::SetColours(const QColor& header, const QColor& background) {
    SetBackground(fHeader, header);
    // The colour goes on the scroll area's inner widget, behind the panels.
    SetBackground(fColumn->widget(), background);
    for (ProjectPanel* panel : Panels())
        panel->ShowIndicators();
}

void ProjectListView::UpdateLanguage() {
    ShowCaption();
    for (ProjectPanel* panel : Panels())
        panel->ShowProject();
}

void ProjectListView::NewProject() {
    LogMessage(QStringLiteral("New Project selected"));
    // Editing happens only if a panel for the new project can be found.
    EditNewProject(fProjects.CreateProject(QStringLiteral("New Project"), QString(), QString()));
}

// A project just made is filled in at once.
void ProjectListView::EditNewProject(TTalvoProject* project) {
    if (ProjectPanel* panel = PanelOf(project))
        panel->Edit();
}

// An empty project, the templates of the program data folder, and its archive.
void ProjectListView::FillNewProjectMenu() {
    fNewProjectMenu->clear();
    fNewProjectMenu->addAction(MesgText(Msg::EmptyProject), this, &ProjectListView::NewProject);
    fNewProjectMenu->addSeparator();
    // A disabled entry that serves only as the templates heading.
    fNewProjectMenu->addAction(MesgText(Msg::TemplatesHeading) + u':')->setEnabled(false);
    for (const QString& file : TemplateProjectFiles()) {
        // The caption drops the last extension only, so "a.b.talvo" shows as "a.b".
        const QString caption = QFileInfo(file).completeBaseName();
        fNewProjectMenu->addAction(caption, this, [this, caption, file] {
            LogMessage(QStringLiteral("New Template Project \"%1\" selected").arg(caption));
            // Template file names are relative to the template folder.
            EditNewProject(fProjects.OpenProjectFromFile(TemplateFolder() + u'/' + file));
        });
    }
    // The archive entry appears only when archived templates exist.
    if (!HasArchivedTemplates())
        return;
    fNewProjectMenu->addSeparator();
    fNewProjectMenu->addAction(MesgText(Msg::ArchivedTemplates) + QStringLiteral("..."), this,
                               [this] {
                                   LogMessage(QStringLiteral("Open Template Archive selected"));
                                   OpenProjectIn(ArchivedTemplateFolder());
                               });
}

void ProjectListView::OpenProject() {
    LogMessage(QStringLiteral("Open Project selected"));
    OpenProjectIn(Settings().OpenProjectDir);
}

void ProjectListView::OpenProjectIn(const QString& folder) {
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), folder,
        MesgText(Msg::ProjectFileKind) + QStringLiteral(" (*.talvo *.plvcopy);;") +
            MesgText(Msg::AllFiles) + QStringLiteral(" (*)"));
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty())
        return;
    // The folder is remembered before the open is attempted, so it is kept even if opening fails.
    Settings().OpenProjectDir = QFileInfo(file).path();
    TTalvoProject* project = fProjects.OpenProjectFromFile(file);
    // A template opens as a new project, filled in at once as one from the New menu.
    if (project && project->FTemplate)
        EditNewProject(project);
}

} // namespace talvo
