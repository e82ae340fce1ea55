// An exception thrown while an event is handled reaches the operator and the log; the
// program goes on.
#include "gui/StationApplication.h"

#include "ScriptedDialogs.h"
#include "app/ProgramLog.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace talvo {
namespace {

TEST(StationApplication, AnExceptionInAnEventHandlerIsShownAndTheProgramGoesOn) {
    StartProgramLog();
    test::ScriptedDialogs dialogs(mrOk);
    bool ranAfter = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Disk went away"); });
    QTimer::singleShot(10, [&] { ranAfter = true; });
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Disk went away");
    EXPECT_EQ(dialogs.shown[0].kind, dkError);
    EXPECT_TRUE(ranAfter);
    EXPECT_FALSE(ProgramLogLines().filter("Disk went away").isEmpty());
    EndProgramLog();
}

} // namespace
} // namespace talvo
