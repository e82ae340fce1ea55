/*
 * These tests check message dialogs without a screen. Hooks collect the logged error and info
 * texts, and ScriptedDialogs answers each dialog with one fixed result and records every dialog
 * shown.
 */
#include "support/MessageDialogs.h"
#include "ScriptedDialogs.h"
#include "support/Hooks.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::ScriptedDialogs;

namespace {

class MessageDialogsTest : public ::testing::Test {
protected:
    // The hooks capture this fixture's lists, so TearDown removes them before the fixture is
    // destroyed.
    void SetUp() override {
        SetErrorHook([this](const QString& t) { errors.append(t); });
        SetInfoHook([this](const QString& t) { infos.append(t); });
    }
    void TearDown() override {
        SetErrorHook(nullptr);
        SetInfoHook(nullptr);
    }
    QStringList errors;
    QStringList infos;
};

} // namespace

// Errors go to the error hook with "ERROR: ", and warnings to the info hook with "WARNING: ". Both
// are also shown as dialogs, in call order, with the given caption.
TEST_F(MessageDialogsTest, ErrorsAndWarningsAreLoggedAndShown) {
    ScriptedDialogs dialogs(mrOk);
    ShowErrorMesgText("Disk full", "Copy");
    ShowWarningMesgText("Almost full");
    EXPECT_EQ(errors, QStringList({"ERROR: Disk full"}));
    EXPECT_EQ(infos, QStringList({"WARNING: Almost full"}));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, dkError);
    EXPECT_EQ(dialogs.shown[0].caption, "Copy");
    EXPECT_EQ(dialogs.shown[1].kind, dkWarning);
}

// Only mrOk confirms an OK/Cancel question, and only mrYes a Yes/No one. Each iteration builds new
// ScriptedDialogs, so shown[0] and shown[1] are always this pass's two dialogs.
TEST_F(MessageDialogsTest, QuestionsGiveTheOperatorsAnswer) {
    struct Case {
        ModalResult answer;
        bool confirm;
        bool confirmYesNo;
    } cases[] = {
        {mrOk, true, false}, {mrYes, false, true}, {mrNo, false, false}, {mrCancel, false, false}};
    for (const Case& c : cases) {
        ScriptedDialogs dialogs(c.answer);
        EXPECT_EQ(ConfirmMesg(Msg(2020), {"x"}), c.confirm);
        EXPECT_EQ(ConfirmYesNoMesg(Msg(2020), {"x"}), c.confirmYesNo);
        EXPECT_EQ(dialogs.shown[0].kind, dkOkCancel);
        EXPECT_EQ(dialogs.shown[1].kind, dkYesNo);
    }
}

// With no ScriptedDialogs in scope, both questions give false.
TEST_F(MessageDialogsTest, WithoutADialogQuestionsAreNeverAnsweredYes) {
    EXPECT_FALSE(ConfirmMesg(Msg(2020), {}));
    EXPECT_FALSE(ConfirmYesNoMesg(Msg(2020), {}));
}

// The texts of several messages are joined with one blank CRLF line between them.
TEST_F(MessageDialogsTest, SeveralMessagesAreShownAsOneText) {
    EXPECT_EQ(YesNoCancelQuestion({Msg(9001), Msg(9002)}, {}).text, "Mesg #9001\r\n\r\nMesg #9002");
}
