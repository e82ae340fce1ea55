/*
 * Builds the Target Device page: a player combo with thumbnails, a structure combo, a rules
 * browser and a picture in a splitter, plus the archive boxes. LoadTargetDeviceList rebuilds the
 * players and the picture with signals blocked, and UpdatePlayerStructList does the same for the
 * structures. fTargetDeviceIndex and fTargetStructIndex hold the last known choices, so
 * PlayerChanged or StructureChanged is emitted only for a new index. Load rebuilds the players
 * first because the structure names are read for the player that is current.
 */
#include "gui/TargetDeviceTab.h"

#include "players/PlayerProfiles.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace talvo {

namespace {

const QSize kThumbnailSize(48, 36);

QPixmap PlayerPicture(const QString& file) {
    // A missing file gives a null pixmap, which callers treat as no picture.
    return QFileInfo::exists(file) ? QPixmap(file) : QPixmap();
}

} // namespace

TargetDeviceTab::TargetDeviceTab(QWidget* parent) : EditorTab(parent) {
    fPlayers = new QComboBox(this);
    fPlayers->setObjectName(QStringLiteral("TargetDeviceCombo"));
    fPlayers->setIconSize(kThumbnailSize);
    fStructures = new QComboBox(this);
    fStructures->setObjectName(QStringLiteral("TargetStructCombo"));
    fRules = new QTextBrowser(this);
    fRules->setObjectName(QStringLiteral("TargetDeviceRules"));
    // Links are not followed inside the browser; anchorClicked hands them to the desktop's handler
    // instead.
    fRules->setOpenLinks(false);
    // Rule texts may link to the player's manual or the maker's help.
    connect(fRules, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { QDesktopServices::openUrl(url); });
    fPicture = new QLabel(this);
    fPicture->setObjectName(QStringLiteral("PlayerImage"));
    fPicture->setAlignment(Qt::AlignCenter);
    fPicture->setMinimumWidth(80);
    fArchived = new QCheckBox(tr("Archived player"), this);
    fArchived->setObjectName(QStringLiteral("ArchivedPlayerBox"));
    fShowArchived = new QCheckBox(this);
    fShowArchived->setObjectName(QStringLiteral("ShowArchivedBox"));
    fShowArchived->setChecked(ShowArchivedPlayers());
    connect(fPlayers, &QComboBox::currentIndexChanged, this, &TargetDeviceTab::PlayerChosen);
    connect(fStructures, &QComboBox::currentIndexChanged, this, &TargetDeviceTab::StructureChosen);
    connect(fArchived, &QCheckBox::clicked, this, &TargetDeviceTab::ArchiveClicked);
    // Switching archived players on or off rebuilds the list, keeping the current player if it is
    // still listed.
    connect(fShowArchived, &QCheckBox::clicked, this, [this](bool show) {
        SetShowArchivedPlayers(show);
        LoadTargetDeviceList(CurrentPlayerCode());
    });

    auto* choices = new QWidget(this);
    auto* left = new QVBoxLayout(choices);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(fPlayers);
    left->addWidget(fStructures);
    left->addWidget(fRules, 1);
    left->addWidget(fArchived);
    left->addWidget(fShowArchived);
    fSplitter = new QSplitter(this);
    fSplitter->setObjectName(QStringLiteral("PlayerSplitter"));
    fSplitter->addWidget(choices);
    fSplitter->addWidget(fPicture);
    fSplitter->setStretchFactor(0, 3);
    fSplitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fSplitter);
}

QString TargetDeviceTab::CurrentPlayerCode() const {
    const int index = fPlayers->currentIndex();
    return index >= 0 ? fPlayers->itemData(index).toString() : QStringLiteral("Custom");
}

int TargetDeviceTab::CurrentPlayerStruct() const {
    // A hidden structure combo means the player has none, so 0 is given. A current index of -1 is
    // also raised to 0.
    return fStructures->isHidden() ? 0 : std::max(0, fStructures->currentIndex());
}

void TargetDeviceTab::LoadTargetDeviceList(const QString& keep) {
    // Blocking signals keeps the clear and refill from reaching PlayerChosen; fTargetDeviceIndex
    // is set by hand below instead.
    const QSignalBlocker quiet(fPlayers);
    // Taken before the list is cleared, as the fallback for when keep is not found.
    const int remembered = fPlayers->currentIndex();
    LoadPlayerList(keep);
    fPlayers->clear();
    for (const QString& code : PlayerList()) {
        const QPixmap picture = PlayerPicture(PlayerImageFile(code));
        fPlayers->addItem(picture.isNull()
                              ? QIcon()
                              : QIcon(picture.scaled(kThumbnailSize, Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation)),
                          PlayerTitle(code), code);
    }
    // keep is matched against the codes stored as item data, and MatchFixedString makes the match
    // case-insensitive.
    const int kept =
        keep.isEmpty() ? -1 : fPlayers->findData(keep, Qt::UserRole, Qt::MatchFixedString);
    // If keep is missing, the old index is used, capped at the last item. An old index of 7 in a
    // list now of 5 gives 4, and an empty list gives -1.
    fPlayers->setCurrentIndex(kept >= 0 ? kept : std::min(remembered, fPlayers->count() - 1));
    // Recorded so that a later PlayerChosen for this same index does nothing.
    fTargetDeviceIndex = fPlayers->currentIndex();
    fShowArchived->setText(MesgFormat(Msg::ShowArchivedPlayers, {ArchivedPlayerCount()}));
    UpdatePlayerImage();
    fArchived->setChecked(PlayerIsArchived(CurrentPlayerCode()));
}

void TargetDeviceTab::UpdatePlayerStructList(int structure) {
    const QSignalBlocker quiet(fStructures);
    fStructures->clear();
    fStructures->addItems(PlayerStructureNames(CurrentPlayerCode()));
    // Without structures the rules move up into the list's place.
    fStructures->setVisible(fStructures->count() > 0);
    // An out-of-range structure, such as -1 or one past the end, falls back to the first. With no
    // structures the combo's index stays -1.
    fStructures->setCurrentIndex(structure >= 0 && structure < fStructures->count() ? structure
                                                                                    : 0);
    // Recorded like fTargetDeviceIndex, so only a later new choice emits StructureChanged.
    fTargetStructIndex = fStructures->currentIndex();
}

void TargetDeviceTab::UpdatePlayerImage() {
    const QString code = CurrentPlayerCode();
    // The large picture is preferred and the thumbnail file is the fallback. Either one is scaled
    // to fit 240 by 320, keeping its aspect ratio.
    QPixmap picture = PlayerPicture(PlayerLargeImageFile(code));
    if (picture.isNull())
        picture = PlayerPicture(PlayerImageFile(code));
    fPicture->setPixmap(picture.isNull() ? QPixmap()
                                         : picture.scaled(QSize(240, 320), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
}

void TargetDeviceTab::ShowArchived() {
    fArchived->setChecked(PlayerIsArchived(CurrentPlayerCode()));
}

void TargetDeviceTab::ShowRulesStatus(const QString& html) {
    fRules->setHtml(html);
}

void TargetDeviceTab::NameRulesView() {
    fRules->setAccessibleName(fRules->toolTip());
}

void TargetDeviceTab::Load(const TTalvoProject& project) {
    LoadTargetDeviceList(project.FTargetPlayer);
    UpdatePlayerStructList(project.FTargetStruct);
}

void TargetDeviceTab::Store(TTalvoProject& project) const {
    // Stores what the widgets show, which is "Custom" and 0 when nothing is chosen.
    project.SetTargetPlayer(CurrentPlayerCode(), CurrentPlayerStruct());
}

void TargetDeviceTab::PlayerChosen(int index) {
    // Index -1 (an emptied list) and the index already recorded are ignored, so only a new choice
    // emits.
    if (index < 0 || index == fTargetDeviceIndex)
        return;
    fTargetDeviceIndex = index;
    // The tooltip shows the full title, which a narrow combo may cut short.
    fPlayers->setToolTip(fPlayers->currentText());
    Q_EMIT PlayerChanged();
}

void TargetDeviceTab::StructureChosen(int index) {
    if (index < 0 || index == fTargetStructIndex)
        return;
    fTargetStructIndex = index;
    fStructures->setToolTip(fStructures->currentText());
    Q_EMIT StructureChanged();
}

void TargetDeviceTab::ArchiveClicked(bool archived) {
    // With no player chosen there is nothing to archive; CurrentPlayerCode would give "Custom".
    if (fPlayers->currentIndex() < 0)
        return;
    SetPlayerArchived(CurrentPlayerCode(), archived);
    // Rebuilt so the list and the archived count follow the change, keeping this player where it
    // is still listed.
    LoadTargetDeviceList(CurrentPlayerCode());
}

} // namespace talvo
