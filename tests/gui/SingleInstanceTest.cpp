// One desktop program per user: a second start hands its arguments over and ends; a stop
// signal ends the running one as closing it does.
#include "gui/SingleInstance.h"

#include "DesktopProcess.h"
#include "EventLoop.h"
#include "TestFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace talvo {
namespace {

// A socket file that nobody listens at, as a crashed program leaves it.
void LeaveStaleSocket(const QString& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

TEST(SingleInstance, ALaterStartHandsItsArgumentsOverAStaleSocketIsReplaced) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/talvocopy.socket";
    LeaveStaleSocket(path);
    SingleInstance later(path);
    EXPECT_FALSE(later.HandOver({"x.talvo"})) << "nobody listens at a stale socket";

    SingleInstance running(path);
    ASSERT_TRUE(running.Listen());
    QStringList received;
    QObject::connect(&running, &SingleInstance::ArgumentsReceived,
                     [&](const QStringList& arguments) { received = arguments; });
    EXPECT_TRUE(later.HandOver({"/music/a b.talvo", "relative.talvo"}));
    ASSERT_TRUE(test::RunUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, (QStringList{"/music/a b.talvo",
                                     QDir::current().absoluteFilePath("relative.talvo")}));
}

// Two real programs: the second gives its project to the first and ends at once.
TEST(SingleInstance, ASecondProgramOpensItsProjectInTheFirst) {
    QTemporaryDir dir;
    test::DesktopProcess program(dir.path());
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(program.StartAgain({QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Demo.talvo")}), 0);

    // The log reaches its file line by line.
    const auto handedOver = [&] {
        for (const QString& log : QDir(program.UserData()).entryList({"*.log"}))
            if (test::ReadFile(program.UserData() + u'/' + log).contains("handed over by a second"))
                return true;
        return false;
    };
    EXPECT_TRUE(test::RunUntil(handedOver, test::kDesktopStartMs));
}

// A logout or shutdown stops the program as closing it does, without asking, and the
// program log ends as after a normal run.
TEST(DesktopProgram, AStopSignalEndsTheProgramWithItsLogComplete) {
    QTemporaryDir dir;
    test::DesktopProcess program(dir.path());
    ASSERT_TRUE(program.Start({QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Demo.talvo")}));
    program.Running().terminate();
    ASSERT_TRUE(program.Running().waitForFinished(test::kDesktopStartMs));
    EXPECT_EQ(program.Running().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.Running().exitCode(), 0);
    const QStringList logs = QDir(program.UserData()).entryList({"*.log"});
    ASSERT_EQ(logs.size(), 1);
    const QByteArray log = test::ReadFile(program.UserData() + u'/' + logs.first());
    EXPECT_TRUE(log.contains("Stop signal 15 received")) << log.toStdString();
    EXPECT_TRUE(log.trimmed().endsWith(" ended")) << log.toStdString();
}

} // namespace
} // namespace talvo
