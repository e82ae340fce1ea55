// The desktop's answer to the engine's question for a new file name: the system's file
// chooser, in the folder offered, adding the file kind's suffix to a name typed without.
#include "gui/DesktopFileDialogs.h"

#include "EventLoop.h"
#include "ModalWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace talvo {
namespace {

TEST(DesktopFileDialogs, AnswersTheEnginesQuestionForAFileName) {
    const QTemporaryDir folder;
    const DesktopFileDialogs dialogs;
    QString shownFolder;
    test::WhenOpen<QFileDialog>([&shownFolder](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        dialog.selectFile(QStringLiteral("Bedtime"));
        QMetaObject::invokeMethod(&dialog, "accept"); // as the Save button does
    });
    EXPECT_EQ(AskSaveFileName(folder.path() + u'/', "Talks.pdf", {"PDF files", "pdf"}),
              folder.filePath("Bedtime.pdf"));
    EXPECT_EQ(shownFolder, folder.path());

    test::WhenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(AskSaveFileName(folder.path(), "Talks.pdf", {"PDF files", "pdf"}), QString());
}

// The engine's question does not wait: the chooser is open when the call has returned,
// and the answer comes once the operator has chosen.
TEST(DesktopFileDialogs, PutsTheEnginesQuestionWithoutWaiting) {
    const QTemporaryDir folder;
    const DesktopFileDialogs dialogs;
    QObject receiver;
    std::optional<QString> answer;
    AskSaveFileNameLater(&receiver, {folder.path(), "Talks.talvo", {"Projects", "talvo"}},
                         [&answer](const QString& chosen) { answer = chosen; });
    QFileDialog* open = nullptr;
    ASSERT_TRUE(test::RunUntil([&] {
        open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return open != nullptr;
    }));
    EXPECT_FALSE(answer) << "no answer before the operator chose";
    open->findChild<QLineEdit*>("fileNameEdit")->setText("Evening"); // as the operator types

    QMetaObject::invokeMethod(open, "accept");
    ASSERT_TRUE(test::RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, folder.filePath("Evening.talvo"));
}

} // namespace
} // namespace talvo
