// The desktop's answer to the engine's question for a new file name: the system's file
// chooser, in the folder offered, adding the file kind's suffix to a name typed without.
#include "gui/DesktopFileDialogs.h"

#include "ModalWindows.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
} // namespace talvo
