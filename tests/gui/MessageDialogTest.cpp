// The program's message dialog: each kind's caption, icon and buttons with their results,
// and a window that grows with its text up to the screen.
#include "gui/MessageDialog.h"

#include "gui/DesktopDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Buttons are found by their object names "Button1" to "Button3", so number counts from one, the
// same way as the button texts in the tables below; a number with no such child gives null.
QPushButton* ButtonOf(const MessageDialog& dialog, int number) {
    return dialog.findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
}

// Presses the button of the dialog that is open when the event loop runs.
void PressLater(int number) {
    // A zero-time single shot runs only when the event loop next turns, which for a dialog in Ask
    // is inside the dialog's own loop, so the click reaches the dialog that is open then; if no
    // MessageDialog is the active modal widget at that moment, nothing is pressed.
    QTimer::singleShot(0, [number] {
        if (auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget()))
            ButtonOf(*dialog, number)->click();
    });
}

// The bare dialog is checked first for the layout of its kind; the second half goes through
// DesktopDialogs, where an error returns mrOk at once while its dialog stays open and modal.
TEST(MessageDialog, AnErrorHasTheStopIconAndOneCloseButtonForEnter) {
    MessageDialog dialog;
    dialog.SetKind(dkError);
    EXPECT_EQ(dialog.windowTitle(), "Error");
    EXPECT_TRUE(dialog.findChild<QLabel*>("Image1")->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.findChild<QLabel*>("Image4")->isVisibleTo(&dialog));
    EXPECT_FALSE(ButtonOf(dialog, 1)->isVisibleTo(&dialog));
    EXPECT_FALSE(ButtonOf(dialog, 2)->isVisibleTo(&dialog));
    EXPECT_EQ(ButtonOf(dialog, 3)->text(), "&Close");
    EXPECT_TRUE(ButtonOf(dialog, 3)->isDefault());

    DesktopDialogs desktop;
    EXPECT_EQ(desktop.ShowMessageDialog("The copy failed.", dkError, "Copy failed"), mrOk)
        << "an error is shown without waiting for the operator";
    auto* open = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowTitle(), "Copy failed");
    const QPointer<MessageDialog> shown(open);
    ButtonOf(*open, 3)->click();
    // Clicking Close leaves the dialog to a deferred delete, so sending the posted deferred-delete
    // events runs that deletion now and lets the QPointer be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown) << "a closed message goes";
}

// PutQuestion hands the answer to the slot only when a button is clicked; here button 2 of the
// yes/no/cancel question gives mrNo.
TEST(MessageDialog, AQuestionPutWithoutWaitingAnswersThroughItsSlot) {
    DesktopDialogs desktop;
    QList<ModalResult> answers;
    desktop.PutQuestion({"Delete first?", dkYesNoCancel, {}},
                        [&answers](ModalResult answer) { answers << answer; });
    EXPECT_TRUE(answers.isEmpty()) << "the call returns before the answer";
    auto* open = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    ButtonOf(*open, 2)->click();
    EXPECT_EQ(answers, QList<ModalResult>{mrNo});
}

// For each kind, each button has its text and the result Ask returns when it is pressed; a hidden
// button has an empty text and mrNone and is checked only for being hidden.
TEST(MessageDialog, EachQuestionAnswersWithItsButtonsResults) {
    const struct {
        int kind;
        QStringList texts; // buttons 1 to 3, empty where hidden
        std::array<ModalResult, 3> results;
    } cases[] = {
        {4, {"", "&OK", "Cancel"}, {mrNone, mrOk, mrCancel}},
        {5, {"", "&Yes", "&No"}, {mrNone, mrYes, mrNo}},
        {9, {"&Yes", "&No", "Cancel"}, {mrYes, mrNo, mrCancel}},
        {10, {"&Append", "&Replace", "Cancel"}, {mrYes, mrNo, mrCancel}},
        {11, {"&Add", "&Update", "Cancel"}, {mrYes, mrNo, mrCancel}},
    };
    for (const auto& c : cases)
        for (int number = 1; number <= 3; ++number) {
            // The trace joins kind and button, so kind 9 with button 2 shows as 92.
            SCOPED_TRACE(c.kind * 10 + number);
            MessageDialog dialog;
            dialog.SetKind(c.kind);
            EXPECT_EQ(dialog.windowTitle(), "Confirm");
            EXPECT_EQ(ButtonOf(dialog, number)->isVisibleTo(&dialog),
                      !c.texts[number - 1].isEmpty());
            if (c.texts[number - 1].isEmpty())
                continue;
            EXPECT_EQ(ButtonOf(dialog, number)->text(), c.texts[number - 1]);
            // The press is queued before Ask so that it runs inside Ask's loop and ends it with
            // that button's result.
            PressLater(number);
            EXPECT_EQ(dialog.Ask(), c.results[size_t(number - 1)]);
        }
}

// Eighty lines need more than the screen, so the height stops at the primary screen's available
// height and the memo scrolls; a two-line text with a CR LF break keeps the dialog's first height.
TEST(MessageDialog, ALongTextMakesTheWindowAsTallAsTheScreenAndScrolls) {
    MessageDialog dialog;
    dialog.SetKind(dkWarning);
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("line %1").arg(i);
    dialog.SetText(lines.join(u'\n'));
    const int workArea = QApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(dialog.height(), workArea);
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("Memo1")->verticalScrollBarPolicy(),
              Qt::ScrollBarAsNeeded);

    MessageDialog shortText;
    shortText.SetKind(dkWarning);
    const int before = shortText.height();
    shortText.SetText(QStringLiteral("One line.\r\nTwo lines."));
    EXPECT_EQ(shortText.height(), before) << "a short text needs no more room";
}

} // namespace
} // namespace talvo
