#include "support/Hooks.h"
#include "support/MessageDialogs.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// Answers every dialog with a preset result and remembers what it was shown.
class ScriptedDialogs : public MessageDialogService {
public:
    explicit ScriptedDialogs(ModalResult answer) : answer_(answer) {}
    ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                  const QString& caption) override {
        shown.append({text, kind, caption});
        return answer_;
    }
    struct Shown {
        QString text;
        DialogKind kind;
        QString caption;
    };
    QList<Shown> shown;

private:
    ModalResult answer_;
};

class MessageDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorHook([this](const QString& t) { errors.append(t); });
        SetInfoHook([this](const QString& t) { infos.append(t); });
    }
    void TearDown() override {
        SetErrorHook(nullptr);
        SetInfoHook(nullptr);
        SetMessageDialogService(nullptr);
    }
    QStringList errors;
    QStringList infos;
};

} // namespace

TEST_F(MessageDialogsTest, ErrorsAndWarningsAreLoggedAndShown) {
    ScriptedDialogs dialogs(mrOk);
    SetMessageDialogService(&dialogs);
    ShowErrorMesgText("Disk full", "Copy");
    ShowWarningMesgText("Almost full");
    EXPECT_EQ(errors, QStringList({"ERROR: Disk full"}));
    EXPECT_EQ(infos, QStringList({"WARNING: Almost full"}));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, dkError);
    EXPECT_EQ(dialogs.shown[0].caption, "Copy");
    EXPECT_EQ(dialogs.shown[1].kind, dkWarning);
}

TEST_F(MessageDialogsTest, QuestionsGiveTheOperatorsAnswer) {
    struct Case {
        ModalResult answer;
        bool confirm;
        bool confirmYesNo;
    } cases[] = {{mrOk, true, false}, {mrYes, false, true}, {mrNo, false, false},
                 {mrCancel, false, false}};
    for (const Case& c : cases) {
        ScriptedDialogs dialogs(c.answer);
        SetMessageDialogService(&dialogs);
        EXPECT_EQ(ConfirmMesg(2020, {"x"}), c.confirm);
        EXPECT_EQ(ConfirmYesNoMesg(2020, {"x"}), c.confirmYesNo);
        EXPECT_EQ(AskYesNoCancelMesg(2020, {"x"}), c.answer);
        EXPECT_EQ(dialogs.shown[0].kind, dkOkCancel);
        EXPECT_EQ(dialogs.shown[1].kind, dkYesNo);
        EXPECT_EQ(dialogs.shown[2].kind, dkYesNoCancel);
    }
}

TEST_F(MessageDialogsTest, WithoutADialogQuestionsAreNeverAnsweredYes) {
    EXPECT_FALSE(ConfirmMesg(2020, {}));
    EXPECT_FALSE(ConfirmYesNoMesg(2020, {}));
    EXPECT_EQ(AskYesNoCancelMesg(2020, {}), mrCancel);
}

TEST_F(MessageDialogsTest, SeveralMessagesAreShownAsOneText) {
    ScriptedDialogs dialogs(mrYes);
    SetMessageDialogService(&dialogs);
    AskYesNoCancelMesgs({9001, 9002}, {});
    EXPECT_EQ(dialogs.shown[0].text, "Mesg #9001\r\n\r\nMesg #9002");
}
