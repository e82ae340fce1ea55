// Every text a window shows speaks the chosen language. For each language file that comes
// with the program, the windows are built once in English and once in that language, the
// way an operator meets them: the main window is made first and the language chosen
// after, then a project opens and drives arrive. A text that stays English where the
// language file does not say the same bypasses the language file.
#include "EventLoop.h"
#include "TestEnvironment.h"
#include "app/ProgramSettings.h"
#include "copy/DriveStateText.h"
#include "copy/WorkerFixture.h"
#include "drivelist/DriveFrame.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/AboutBox.h"
#include "gui/MainWindow.h"
#include "gui/MessageDialog.h"
#include "gui/PrintSizeForm.h"
#include "gui/ProjectForm.h"
#include "gui/QtTranslations.h"
#include "gui/SettingsDialog.h"
#include "session/EditingSession.h"
#include "session/SettingsForm.h"
#include "support/FolderMacros.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <map>
#include <set>

namespace talvo {
namespace {

const QString kData = QStringLiteral(TALVO_SOURCE_DIR "/data/");
const QString kEnglish = QStringLiteral("English");

// Lists whose items are names from data: the speech engine's voices, the language files,
// the rewrite sets and the folders of the file dialog.
const std::set<QString> kListsOfNames = {"VoiceCombo", "LanguageCombo", "SourceRewriteCombo",
                                         "TargetRewriteCombo", "lookInCombo"};
// Texts of Qt's own widgets that its translations leave as they are ("Name" is German too).
const std::set<QString> kSameInQtTranslations = {"Name"};

// The texts the windows show, by place: the chain of names (or kinds) and positions from
// the window down to the control, then which of its texts it is.
using ShownTexts = std::map<QString, QString>;

// What the operator reads: without the "&" of access keys, spaces made single.
QString Readable(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.simplified();
}

// Panels are numbered as they come, so a place leaves the numbers out of names.
QString Step(const QObject* object) {
    QString name = object->objectName();
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    if (name.isEmpty())
        name = QString::fromLatin1(object->metaObject()->className());
    const QObject* parent = object->parent();
    const qsizetype index = parent ? parent->children().indexOf(object) : 0;
    return name + u'#' + QString::number(index);
}

QString PlaceOf(const QObject* object, const QObject* root) {
    QStringList steps;
    for (const QObject* up = object; up && up != root; up = up->parent())
        steps.prepend(Step(up));
    return steps.join(u'/');
}

class TextCollector {
public:
    TextCollector(ShownTexts& texts, const QString& scene) : texts_(texts), scene_(scene) {}

    void Collect(QWidget* window) {
        root_ = window;
        Widget(window);
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->isVisibleTo(window))
                Widget(widget);
        for (const QAction* action : window->findChildren<QAction*>())
            if (action->isVisible() && !action->isSeparator()) {
                Add(action, "text", action->text());
                Add(action, "tip", action->toolTip());
            }
    }

private:
    void Add(const QObject* object, const char* what, const QString& text) {
        texts_[scene_ + u':' + PlaceOf(object, root_) + u':' + QLatin1String(what)] =
            Readable(text);
    }

    void Widget(const QWidget* widget) {
        if (widget->isWindow())
            Add(widget, "title", widget->windowTitle());
        Add(widget, "tip", widget->toolTip());
        Add(widget, "name", widget->accessibleName());
        Add(widget, "description", widget->accessibleDescription());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            Add(widget, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            Add(widget, "text", button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            Add(widget, "title", group->title());
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            Add(widget, "placeholder", edit->placeholderText());
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
            Add(widget, "text", edit->toPlainText());
        if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
            Add(widget, "text", edit->toPlainText());
        Lists(widget);
    }

    // The items of tabs, lists of choices and the columns of tables.
    void Lists(const QWidget* widget) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                Add(widget, qPrintable(QStringLiteral("tab %1").arg(i)), tabs->tabText(i));
        if (const auto* combo = qobject_cast<const QComboBox*>(widget);
            combo && !kListsOfNames.count(combo->objectName()))
            for (int i = 0; i < combo->count(); ++i)
                Add(widget, qPrintable(QStringLiteral("item %1").arg(i)), combo->itemText(i));
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
            view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i)
                Add(widget, qPrintable(QStringLiteral("column %1").arg(i)),
                    view->model()->headerData(i, Qt::Horizontal).toString());
    }

    ShownTexts& texts_;
    QString scene_;
    const QObject* root_ = nullptr;
};

// The values of the file's lines, of those whose key ends in keyEnd when one is given.
void AddTexts(const QString& path, const QString& keyEnd, std::set<QString>& texts) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line = line.trimmed();
        const qsizetype equals = keyEnd.isEmpty() ? line.indexOf(u'=') : line.indexOf(keyEnd);
        if (equals < 0 || line.startsWith(u';'))
            continue;
        const QString value = line.mid(equals + (keyEnd.isEmpty() ? 1 : keyEnd.size()));
        texts.insert(Readable(value));
        for (const QString& part : value.split(QRegularExpression(QStringLiteral("\\||\\\\n"))))
            texts.insert(Readable(part));
    }
}

// Every text the language holds, as the operator reads it: a text the language shares
// with English ("OK", "Status") may show in both. The player profiles hold the language's
// texts under keys ending in "-" and its name.
std::set<QString> TextsOfLanguage(const QString& language) {
    std::set<QString> texts;
    AddTexts(kData + language + QStringLiteral(".lng"), QString(), texts);
    AddTexts(kData + QStringLiteral("TalvoCopy.ctl"), u'-' + language + u'=', texts);
    return texts;
}

class LanguageCoverageTest : public test::WorkerFixture,
                             public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override { Settings().LanguageName = languageBefore_; }

    // The windows in the language, chosen once the main window is open.
    ShownTexts ShownIn(const QString& language) {
        ShownTexts texts;
        SetLanguage(kEnglish);
        QtTranslations qtTranslations;
        TProjectList projects;
        TStation station{projects};
        MainWindow window{station, projects};
        Choose(language);
        TTalvoProject* project = projects.CreateProject(QStringLiteral("Talks"), Library(), {});
        CopiedDrive(station, project, language);
        station.DriveList().AddFrame(Destination(language + QStringLiteral("-empty")), 1);
        EXPECT_TRUE(test::RunUntil([&] { return !station.DriveList().AnyFramesWorking(); }, 60000));
        TextCollector(texts, QStringLiteral("main window")).Collect(&window);
        EditorTexts(*project, texts);
        DialogTexts(texts);
        StateTexts(texts);
        return texts;
    }

    // As the operator chooses it in the settings.
    static void Choose(const QString& language) { SetLanguage(language); }

    // A drive that a copy of the project made complete.
    void CopiedDrive(TStation& station, TTalvoProject* project, const QString& language) {
        const QString stick = Destination(language + QStringLiteral("-stick"));
        station.DriveList().AddFrame(stick, 1);
        TDriveFrame* frame = station.DriveList().FindFrame(stick);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
        frame->SetProject(project);
        ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
        frame->StartCopy(DeleteAnswer::Delete);
        ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
        EXPECT_EQ(frame->DriveState(), dsComplete);
    }

    static void EditorTexts(TTalvoProject& project, ShownTexts& texts) {
        TProjectForm editor;
        editor.SetProject(&project);
        EXPECT_TRUE(test::RunUntil([&] { return editor.Session().IsScanned(); }, 30000));
        auto* tabs = editor.findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            TextCollector(texts, QStringLiteral("editor")).Collect(&editor);
        }
    }

    static void DialogTexts(ShownTexts& texts) {
        SettingsDialog settings(ReadSettingsForm(), AvailableLanguages(ProgFilesDir()));
        TextCollector(texts, QStringLiteral("settings")).Collect(&settings);
        for (int kind = 0; kind <= 11; ++kind) {
            MessageDialog dialog;
            dialog.SetKind(kind);
            TextCollector(texts, QStringLiteral("dialog kind %1").arg(kind)).Collect(&dialog);
        }
        TPrintSizeForm printSize;
        TextCollector(texts, QStringLiteral("print size")).Collect(&printSize);
        AboutBox about;
        TextCollector(texts, QStringLiteral("about")).Collect(&about);
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        TextCollector(texts, QStringLiteral("file dialog")).Collect(&files);
    }

    // The word and explanation of every drive state, as the drive panel shows them.
    static void StateTexts(ShownTexts& texts) {
        for (int state = dsUnknown; state <= dsShuttingDown; ++state) {
            const DriveStateText text =
                StateText(TDriveState(state), {QStringLiteral("/media/stick/"), {}}, false);
            const QString place = QStringLiteral("state ") + DriveStateName(TDriveState(state));
            texts[place + QStringLiteral(":word")] = Readable(text.word);
            texts[place + QStringLiteral(":explanation")] = Readable(text.explanation);
        }
    }

    // A text made only of names, paths and numbers.
    bool IsData(QString text) const {
        for (const QString& name : {Library(), folders_.Path(), QStringLiteral("/media/stick/"),
                                    QStringLiteral("Talks"), QStringLiteral("TalvoCopy")})
            text.remove(name);
        return !text.contains(QRegularExpression(QStringLiteral("\\p{L}{2,}")));
    }

    // The language is chosen and remembered as in the settings window, in folders of the
    // test's own.
    test::ScopedFolders programFolders_;
    const QString languageBefore_ = Settings().LanguageName;
};

TEST_P(LanguageCoverageTest, NoWindowShowsEnglishWhereTheLanguageSaysOtherwise) {
    const ShownTexts english = ShownIn(kEnglish);
    const QString language = QString::fromStdString(GetParam());
    const ShownTexts translated = ShownIn(language);
    const std::set<QString> shared = TextsOfLanguage(language);
    QStringList untranslated;
    for (const auto& [place, text] : translated) {
        const auto inEnglish = english.find(place);
        if (inEnglish != english.end() && inEnglish->second == text && !IsData(text) &&
            !shared.count(text) && !kSameInQtTranslations.count(text))
            untranslated << place + QStringLiteral(" = \"") + text + u'"';
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(u'\n').toStdString();
    for (const char* scene : {"main window:", "editor:", "settings:", "dialog kind 11:",
                              "print size:", "about:", "file dialog:", "state dsLost:"})
        EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [&](const auto& shown) {
            return shown.first.startsWith(scene);
        })) << scene;
}

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> languages;
    for (const QString& name : QDir(kData).entryList({QStringLiteral("*.lng")}))
        if (QFileInfo(name).baseName() != kEnglish)
            languages.push_back(QFileInfo(name).baseName().toStdString());
    return languages;
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LanguageCoverageTest,
                         ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace talvo
