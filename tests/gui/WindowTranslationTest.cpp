// Windows take their texts from the language file by owner and component name, each kind
// of component as it shows texts; loading another language translates open windows again.
#include "gui/WindowTranslation.h"
#include "TestFiles.h"
#include "support/ProgramEvents.h"
#include "support/Translation.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Each test writes its language file into its own temporary folder; the destructor unloads the
// language so the next test starts from design texts.
class WindowTranslationTest : public ::testing::Test {
protected:
    ~WindowTranslationTest() override { UnloadLanguage(); }
    // Each call overwrites the same file with an [Objects] section of entries keyed
    // "Owner.Component" or just "Component", then loads it; later tests rely on loading to raise
    // LanguageChanged.
    void Load(const QByteArray& objects) {
        const QString file = dir_.path() + "/Test.lng";
        test::WriteFile(file, "[Objects]\n" + objects);
        LoadLanguage(file, QString());
    }
    // The parent owns the new widget through Qt's object tree, so the test never deletes it; the
    // object name set here is the key looked up in the language file.
    template <typename Widget> Widget* Add(QWidget* parent, const QString& name) {
        auto* widget = new Widget(parent);
        widget->setObjectName(name);
        return widget;
    }

    QTemporaryDir dir_;
};

TEST_F(WindowTranslationTest, ActionsTakeCaptionHintAndShortcut) {
    QWidget window;
    window.setObjectName("TestForm");
    auto* action = new QAction("design", &window);
    action->setObjectName("CopyAllAction");
    action->setToolTip("design hint");
    action->setShortcut(QKeySequence("Ctrl+Q"));

    // The parts of an entry, split by " | ", are caption, hint and shortcut in that order.
    Load("TestForm.CopyAllAction=Copy All | Copy to all drives | Ctrl+Y\n");
    TranslateWindow(&window);
    EXPECT_EQ(action->text(), "Copy All");
    EXPECT_EQ(action->toolTip(), "Copy to all drives");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+Y"));

    // Reloading with only a caption checks that the hint and shortcut parts left out are cleared,
    // not kept from the previous language.
    Load("TestForm.CopyAllAction=Copy All\n");
    TranslateWindow(&window);
    EXPECT_EQ(action->text(), "Copy All");
    // A missing part clears it (Qt then shows the caption as the action's tooltip).
    EXPECT_EQ(action->toolTip(), "Copy All");
    EXPECT_TRUE(action->shortcut().isEmpty());
}

TEST_F(WindowTranslationTest, PanelsFallBackToTheirNameWithoutNumberThenToTheKeyAlone) {
    QWidget window;
    window.setObjectName("TestForm");
    // MarkAsTextOwner makes the panel the owner in the keys of its children, so they are looked up
    // under "ProjectFrame" with its trailing number dropped.
    auto* panel = Add<QWidget>(&window, "ProjectFrame7");
    MarkAsTextOwner(panel);
    auto* title = Add<QLabel>(panel, "TitleLabel");
    // No "ProjectFrame.SaveButton" entry exists, so the key falls back to the name alone, cut at
    // the underscore: "SaveButton".
    auto* save = Add<QPushButton>(panel, "SaveButton_2");
    auto* kept = Add<QLabel>(panel, "KeptLabel");
    kept->setText("design text");

    // The doubled backslash writes a literal backslash-n into the file, which the translation
    // turns into a CR LF line break.
    Load("ProjectFrame.TitleLabel=Title\\nsecond line | the hint\nSaveButton=&Save\n");
    TranslateWindow(&window);
    EXPECT_EQ(title->text(), "Title\r\nsecond line");
    EXPECT_EQ(title->toolTip(), "the hint");
    EXPECT_EQ(save->text(), "&Save") << "the key ends at the first underscore";
    EXPECT_EQ(kept->text(), "design text") << "no entry: the design text stays";
}

TEST_F(WindowTranslationTest, EachKindShowsItsTexts) {
    QWidget window;
    window.setObjectName("TestForm");
    auto* tabs = Add<QTabWidget>(&window, "PageControl");
    tabs->addTab(new QWidget, "a");
    tabs->addTab(new QWidget, "b");
    auto* group = Add<QGroupBox>(&window, "KindGroup");
    auto* first = Add<QRadioButton>(group, "First");
    auto* second = Add<QRadioButton>(group, "Second");
    auto* edit = Add<QLineEdit>(&window, "NameEdit");
    auto* label = Add<QLabel>(&window, "NameLabel");
    label->setBuddy(edit);
    auto* choices = Add<QComboBox>(&window, "HashCombo");
    choices->addItems({"none", "whole"});
    auto* names = Add<QComboBox>(&window, "ProjectCombo");
    names->addItem("Talks");

    // One entry per kind: tab texts in page order; for a combo an empty caption, then the hint,
    // then item texts; the group's title, button captions, group hint, then a hint per button
    // where an empty part is skipped; an edit's caption as its placeholder; and the bare owner key
    // for the window's own title and hint.
    Load("TestForm.PageControl=Files | Options\n"
         "TestForm.HashCombo= | How much is compared | Nothing | Everything\n"
         "TestForm.ProjectCombo= | Project of the drive\n"
         "TestForm.KindGroup=Kind | One | Two | Choose one | | Second hint\n"
         "TestForm.NameEdit=type a name | Name of the project\n"
         "TestForm.NameLabel=&Name\n"
         "TestForm=Test Window | window hint\n");
    TranslateWindow(&window);
    EXPECT_EQ(tabs->tabText(0), "Files");
    EXPECT_EQ(tabs->tabText(1), "Options");
    EXPECT_EQ(group->title(), "Kind");
    EXPECT_EQ(first->text(), "One");
    EXPECT_EQ(second->text(), "Two");
    EXPECT_EQ(group->toolTip(), "Choose one");
    EXPECT_EQ(first->toolTip(), "") << "an empty button hint is not set";
    EXPECT_EQ(second->toolTip(), "Second hint");
    EXPECT_EQ(edit->placeholderText(), "type a name");
    EXPECT_EQ(label->text(), "&Name");
    EXPECT_EQ(label->toolTip(), "Name of the project") << "a label shares its control's hint";
    EXPECT_EQ(window.windowTitle(), "Test Window");
    EXPECT_EQ(choices->itemText(0), "Nothing");
    EXPECT_EQ(choices->itemText(1), "Everything");
    EXPECT_EQ(choices->toolTip(), "How much is compared");
    EXPECT_EQ(names->itemText(0), "Talks") << "names from data stay";
    EXPECT_EQ(names->toolTip(), "Project of the drive");
}

TEST_F(WindowTranslationTest, LoadingALanguageTellsTheDesktopToTranslateAgain) {
    QWidget window;
    window.setObjectName("TestForm");
    auto* label = Add<QLabel>(&window, "GreetingLabel");
    // The window is the connection's context, so the connection ends with the window, which is
    // destroyed at the end of the test body, before the fixture's destructor unloads the language.
    QObject::connect(&Events(), &ProgramEvents::LanguageChanged, &window,
                     [&] { TranslateWindow(&window); });
    Load("TestForm.GreetingLabel=Hello\n");
    // No TranslateWindow call here: the new text arrives only through LanguageChanged, which must
    // therefore be emitted and handled before Load returns.
    EXPECT_EQ(label->text(), "Hello");
    Load("TestForm.GreetingLabel=Hallo\n");
    EXPECT_EQ(label->text(), "Hallo");
}

} // namespace
} // namespace talvo
