/*
 * Builds a grid of four rows, each a tick box, a path field and a browse button, and copies the
 * ticks and paths to and from a project. Editing a field or picking a path emits ChangeMade.
 * ApplyTicks enables a row's field and button only while its box is ticked. Nothing in this file
 * calls it, so ticks reach the fields only when the tab's user calls it, after Load too.
 */
#include "gui/AnnouncementsTab.h"

#include "gui/EditorControls.h"
#include "project/TalvoProject.h"
#include "support/FolderMacros.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

AnnouncementsTab::AnnouncementsTab(QWidget* parent) : EditorTab(parent) {
    fGrid = new QGridLayout;
    fFolderAnnouncements = AddSource(QStringLiteral("FolderAnnouncements"),
                                     tr("Announce folders with recordings from"), false);
    fFolderEndSignals =
        AddSource(QStringLiteral("FolderEndSignals"), tr("Signal the end of a folder with"), true);
    fTrackAnnouncements = AddSource(QStringLiteral("TrackAnnouncements"),
                                    tr("Announce tracks with recordings from"), false);
    fTrackEndSignals =
        AddSource(QStringLiteral("TrackEndSignals"), tr("Signal the end of a track with"), true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fGrid);
    layout->addStretch();
}

// The pickers start in the program's folder, where the recordings that come with it lie.
AnnouncementsTab::Source AnnouncementsTab::AddSource(const QString& name, const QString& text,
                                                     bool isFile) {
    // rowCount is read before this row's widgets are added, so it names the row below those used
    // so far.
    const int row = fGrid->rowCount();
    Source source{NamedCheckBox(this, name + QStringLiteral("Box"), text, true),
                  new QLineEdit(this), new QToolButton(this)};
    source.path->setObjectName(name + QStringLiteral("Edit"));
    connect(source.path, &QLineEdit::editingFinished, this, &EditorTab::ChangeMade);
    // Source holds the button as a QWidget, so it is cast back to set its text and connect
    // clicked.
    auto* browse = static_cast<QToolButton*>(source.browse);
    browse->setObjectName(name + QStringLiteral("Button"));
    browse->setText(QStringLiteral("..."));
    // The field pointer is captured by value because source is a local copy; the widgets
    // themselves live on as children of the tab.
    QLineEdit* path = source.path;
    connect(browse, &QToolButton::clicked, this, [this, path, isFile] {
        // An empty field starts the picker in the program folder; otherwise it starts at the
        // field's text.
        const QString start = path->text().isEmpty() ? ProgFilesDir() : path->text();
        const QString chosen = isFile ? QFileDialog::getOpenFileName(this, QString(), start)
                                      : QFileDialog::getExistingDirectory(this, QString(), start);
        // Cancelling gives an empty string and leaves the field as it was, with no change
        // signalled.
        if (chosen.isEmpty())
            return;
        path->setText(chosen);
        // setText does not emit editingFinished, so the change is signalled here.
        Q_EMIT ChangeMade();
    });
    fGrid->addWidget(source.box, row, 0);
    fGrid->addWidget(source.path, row, 1);
    fGrid->addWidget(source.browse, row, 2);
    return source;
}

void AnnouncementsTab::ApplyTicks() {
    // The list copies the four Source structs, which hold only pointers, so the widgets changed
    // are the tab's own.
    for (const Source& source :
         {fFolderAnnouncements, fFolderEndSignals, fTrackAnnouncements, fTrackEndSignals}) {
        source.path->setEnabled(source.box->isChecked());
        source.browse->setEnabled(source.box->isChecked());
    }
}

// Only sets ticks and texts; the fields' enabled state follows only when ApplyTicks is called.
void AnnouncementsTab::Load(const TTalvoProject& project) {
    fFolderAnnouncements.box->setChecked(project.FFolderAnnouncements);
    fFolderAnnouncements.path->setText(project.FFolderAnnouncementsDir);
    fFolderEndSignals.box->setChecked(project.FFolderEndSignals);
    fFolderEndSignals.path->setText(project.FFolderEndSignalFile);
    fTrackAnnouncements.box->setChecked(project.FTrackAnnouncements);
    fTrackAnnouncements.path->setText(project.FTrackAnnouncementsDir);
    fTrackEndSignals.box->setChecked(project.FTrackEndSignals);
    fTrackEndSignals.path->setText(project.FTrackEndSignalFile);
}

// Paths are stored for unticked boxes too, so a path survives while its box is off.
void AnnouncementsTab::Store(TTalvoProject& project) const {
    project.FFolderAnnouncements = fFolderAnnouncements.box->isChecked();
    project.FFolderAnnouncementsDir = fFolderAnnouncements.path->text();
    project.FFolderEndSignals = fFolderEndSignals.box->isChecked();
    project.FFolderEndSignalFile = fFolderEndSignals.path->text();
    project.FTrackAnnouncements = fTrackAnnouncements.box->isChecked();
    project.FTrackAnnouncementsDir = fTrackAnnouncements.path->text();
    project.FTrackEndSignals = fTrackEndSignals.box->isChecked();
    project.FTrackEndSignalFile = fTrackEndSignals.path->text();
}

} // namespace talvo
