#include "gui/ProjectListView.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "drivelist/ProjectList.h"
#include "gui/Colours.h"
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
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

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
    fNewProject->setShortcutContext(Qt::WindowShortcut);
    fOpenProject = new QAction(tr("&Open Project"), this);
    fOpenProject->setObjectName(QStringLiteral("OpenProjectAction"));
    fOpenProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fOpenProject->setShortcutContext(Qt::WindowShortcut);
    addActions({fNewProject, fOpenProject});
    connect(fNewProject, &QAction::triggered, this, &ProjectListView::NewProject);
    fNewProjectMenu = new QMenu(this);
    fNewProjectMenu->setObjectName(QStringLiteral("NewProjectMenu"));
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
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        buttons->addWidget(button);
    }
    auto* header = new QVBoxLayout(fHeader);
    header->setContentsMargins(4, 4, 4, 4);
    header->setSpacing(2);
    header->addWidget(fCaption);
    header->addLayout(buttons);

    fPanelArea = new QWidget;
    fPanelArea->setAutoFillBackground(true);
    fPanelLayout = new QVBoxLayout(fPanelArea);
    fPanelLayout->setContentsMargins(2, 2, 2, 2);
    fPanelLayout->setSpacing(2);
    fPanelLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(fPanelArea);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fHeader);
    layout->addWidget(scroll, 1);

    connect(&projects, &TProjectList::ProjectOpened, this, &ProjectListView::AddPanel);
    connect(&projects, &TProjectList::ProjectClosing, this, &ProjectListView::RemovePanel);
    connect(&projects, &TProjectList::FlashWanted, this, [this](TTalvoProject* project) {
        if (ProjectPanel* panel = fPanels.value(project))
            panel->Flash();
    });
    connect(&OpenProjects(), &OpenProjectList::ProjectChanged, this,
            [this](TTalvoProject* project) {
                if (ProjectPanel* panel = fPanels.value(project))
                    panel->ShowProject();
            });
    for (TTalvoProject* project : projects.Projects())
        AddPanel(project);
    ShowCaption();
}

void ProjectListView::AddPanel(TTalvoProject* project) {
    auto* panel = new ProjectPanel(*project, fProjects, fDrives);
    fPanels.insert(project, panel);
    fPanelLayout->insertWidget(fPanelLayout->count() - 1, panel);
    TranslateWindow(panel);
    panel->ShowIndicators();
    ShowCaption();
}

// The panel may be inside its own Close: it goes from the event loop.
void ProjectListView::RemovePanel(TTalvoProject* project) {
    ProjectPanel* panel = fPanels.take(project);
    if (!panel)
        return;
    fPanelLayout->removeWidget(panel);
    panel->hide();
    panel->deleteLater();
    ShowCaption();
}

void ProjectListView::ShowCaption() {
    const QString key = kListName + (fPanels.isEmpty() ? QStringLiteral(".ListLabel")
                                                       : QStringLiteral(".ListLabelCount"));
    fCaption->setText(
        FormatMessage(LangText(QStringLiteral("Objects"), key), {QString::number(fPanels.size())}));
}

void ProjectListView::EnableProjectActions(bool enabled) {
    fNewProject->setEnabled(enabled);
    fOpenProject->setEnabled(enabled);
}

void ProjectListView::SetColours(const QColor& header, const QColor& background) {
    SetBackground(fHeader, header);
    SetBackground(fPanelArea, background);
    for (ProjectPanel* panel : fPanels)
        panel->ShowIndicators();
}

void ProjectListView::UpdateLanguage() {
    ShowCaption();
    for (ProjectPanel* panel : fPanels)
        panel->ShowProject();
}

void ProjectListView::NewProject() {
    LogMessage(QStringLiteral("New Project selected"));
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
    fNewProjectMenu->addAction(MesgText(Msg::TemplatesHeading) + u':')->setEnabled(false);
    for (const QString& file : TemplateProjectFiles()) {
        const QString caption = QFileInfo(file).completeBaseName();
        fNewProjectMenu->addAction(caption, this, [this, caption, file] {
            LogMessage(QStringLiteral("New Template Project \"%1\" selected").arg(caption));
            EditNewProject(fProjects.OpenProjectFromFile(TemplateFolder() + u'/' + file));
        });
    }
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
        this, QString(), folder, tr("TalvoCopy Projects (*.talvo *.plvcopy);;All files (*)"));
    if (file.isEmpty())
        return;
    Settings().OpenProjectDir = QFileInfo(file).path();
    fProjects.OpenProjectFromFile(file);
}

} // namespace talvo
