/*
 * Builds the Text To Speech page and moves its values between the widgets and a TTalvoProject.
 * Load fills the controls, Store writes the ticks, placements and file type back, and ApplyTicks
 * greys out the placement radios whose check box is off. Each radio pair sits in its own button
 * group, so the pair is exclusive and a click reports ChangeMade. The file type uses a RadioGroup
 * whose checked id maps to SpeechFileType. The test button speaks the typed text, or the voice's
 * own name when nothing is typed.
 */
#include "gui/SpeechTab.h"

#include "gui/EditorControls.h"
#include "project/TalvoProject.h"
#include "speech/Speech.h"
#include "support/MessageDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

// Adding the button to the group makes it exclusive with the group's other buttons. The object
// name is what the window's text lookup keys on.
QRadioButton* NamedRadio(QWidget* parent, const QString& name, const QString& text,
                         QButtonGroup* group) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    group->addButton(radio);
    return radio;
}

} // namespace

SpeechTab::SpeechTab(QWidget* parent) : EditorTab(parent) {
    // Filled once from VoiceList. An empty list leaves the combo empty and disables the test
    // button below.
    fVoices = NamedComboBox(this, QStringLiteral("VoiceCombo"), VoiceList(), true);
    fProjectTitle = NamedCheckBox(this, QStringLiteral("SpeakProjectTitleBox"),
                                  tr("Speak project title"), true);
    auto* titlePlace = new QButtonGroup(this);
    fTitleAtTop =
        NamedRadio(this, QStringLiteral("TitleAtTopRadio"), tr("In top level folder"), titlePlace);
    fTitleInRoot =
        NamedRadio(this, QStringLiteral("TitleInRootRadio"), tr("In the root folder"), titlePlace);
    fFoldersByName = NamedCheckBox(this, QStringLiteral("SpeakFoldersByNameBox"),
                                   tr("Speak folders by name"), true);
    auto* folderPlace = new QButtonGroup(this);
    fAllFolders =
        NamedRadio(this, QStringLiteral("AllFoldersRadio"), tr("In all folders"), folderPlace);
    fFirstFolders = NamedRadio(this, QStringLiteral("TopFoldersRadio"),
                               tr("In top level folders only"), folderPlace);
    // Only clicks mark the project as changed; the setChecked calls in Load do not report a
    // change.
    for (QButtonGroup* group : {titlePlace, folderPlace})
        connect(group, &QButtonGroup::buttonClicked, this, &EditorTab::ChangeMade);
    fFoldersFromText = NamedCheckBox(this, QStringLiteral("SpeakFoldersFromTextBox"),
                                     tr("Speak folders from $.speak files"), true);
    fTracksByName = NamedCheckBox(this, QStringLiteral("SpeakTracksByNameBox"),
                                  tr("Speak tracks by name"), true);
    fTracksFromText = NamedCheckBox(this, QStringLiteral("SpeakTracksFromTextBox"),
                                    tr("Speak tracks from *.speak files"), true);
    // RadioGroup hands its button group back through &fFileType, and Store reads the MP3 or WAV
    // choice from that group's checked id.
    QGroupBox* fileType =
        RadioGroup(this, QStringLiteral("SpeechFileTypeGroup"), tr("Speech file type"),
                   {QStringLiteral("MP3"), QStringLiteral("WAV")}, true, &fFileType);
    fTestText = new QLineEdit(this);
    fTestText->setObjectName(QStringLiteral("TestTextEdit"));
    auto* test = new QPushButton(tr("Test Voice"), this);
    test->setObjectName(QStringLiteral("TestVoiceButton"));
    test->setEnabled(!VoiceList().isEmpty());
    connect(test, &QPushButton::clicked, this, &SpeechTab::TestVoice);

    auto* voiceRow = new QHBoxLayout;
    voiceRow->addWidget(BuddyLabel(this, QStringLiteral("VoiceLabel"), tr("Voice"), fVoices));
    voiceRow->addWidget(fVoices, 1);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(fTestText, 1);
    testRow->addWidget(test);
    auto* grid = new QGridLayout;
    // Check boxes span both columns. The radios go in column 1, indented by column 0's minimum
    // width of 20.
    grid->addWidget(fProjectTitle, 0, 0, 1, 2);
    grid->addWidget(fTitleAtTop, 1, 1);
    grid->addWidget(fTitleInRoot, 2, 1);
    grid->addWidget(fFoldersByName, 3, 0, 1, 2);
    grid->addWidget(fAllFolders, 4, 1);
    grid->addWidget(fFirstFolders, 5, 1);
    grid->addWidget(fFoldersFromText, 6, 0, 1, 2);
    grid->addWidget(fTracksByName, 7, 0, 1, 2);
    grid->addWidget(fTracksFromText, 8, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 20);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(voiceRow);
    layout->addLayout(grid);
    layout->addWidget(fileType);
    layout->addLayout(testRow);
    layout->addStretch();
}

// Nothing in this class connects the boxes' toggles to this method, so the disabled state follows
// the ticks only when it is called after they change. A radio keeps its checked state while
// disabled.
void SpeechTab::ApplyTicks() {
    fTitleAtTop->setEnabled(fProjectTitle->isChecked());
    fTitleInRoot->setEnabled(fProjectTitle->isChecked());
    fAllFolders->setEnabled(fFoldersByName->isChecked());
    fFirstFolders->setEnabled(fFoldersByName->isChecked());
}

QString SpeechTab::SelectedVoice() const {
    return fVoices->currentText();
}

// A voice the list lacks gives way to the first one.
void SpeechTab::Load(const TTalvoProject& project) {
    SelectText(fVoices, project.FVoiceName);
    fProjectTitle->setChecked(project.FSpeakProjectTitle);
    (project.FSpeakProjectTitleAtTop ? fTitleAtTop : fTitleInRoot)->setChecked(true);
    fFoldersByName->setChecked(project.FSpeakFoldersByName);
    (project.FSpeakAllFoldersByName ? fAllFolders : fFirstFolders)->setChecked(true);
    fFoldersFromText->setChecked(project.FSpeakFoldersFromText);
    fTracksByName->setChecked(project.FSpeakTracksByName);
    fTracksFromText->setChecked(project.FSpeakTracksFromText);
    // Store reads the choice back through ChoiceOf on the checked id, so the enum's numbers and
    // the buttons' order must agree.
    CheckIndex(fFileType, NumberOf(project.FSpeechFileType));
}

void SpeechTab::Store(TTalvoProject& project) const {
    project.FSpeakProjectTitle = fProjectTitle->isChecked();
    // Only the first radio of each pair is read. The pair is exclusive, so its state alone gives
    // the bool, and it is stored even while the radio is disabled.
    project.FSpeakProjectTitleAtTop = fTitleAtTop->isChecked();
    project.FSpeakFoldersByName = fFoldersByName->isChecked();
    project.FSpeakAllFoldersByName = fAllFolders->isChecked();
    project.FSpeakFoldersFromText = fFoldersFromText->isChecked();
    project.FSpeakTracksByName = fTracksByName->isChecked();
    project.FSpeakTracksFromText = fTracksFromText->isChecked();
    project.FSpeechFileType = ChoiceOf<SpeechFileType>(fFileType->checkedId());
}

// SetVoiceName runs before SpeakFromText so the test uses the voice shown in the list. With the
// test field empty, the voice's own name is spoken, so each voice can be heard without typing.
void SpeechTab::TestVoice() {
    SetVoiceName(fVoices->currentText());
    const QString text = fTestText->text().isEmpty() ? fVoices->currentText() : fTestText->text();
    QString error;
    // A failure shows the text that SpeakFromText put into error.
    if (!SpeakFromText(text, false, &error))
        ShowErrorMesgText(error);
}

} // namespace talvo
