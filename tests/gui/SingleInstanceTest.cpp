// One desktop program per user: a second start hands its arguments over and ends.
#include "gui/SingleInstance.h"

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

// A program starting under the sanitizers on a busy machine takes seconds.
constexpr int kStartMs = 20000;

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
    QDir(dir.path()).mkpath("runtime");
    QFile::setPermissions(dir.path() + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    test::WriteFile(dir.path() + "/user/TalvoCopy.ini", "[TalvoCopy Options]\nDebug=1\n");
    const QString project = QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Demo.talvo");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    environment.insert("TALVOCOPY_USERDATA", dir.path() + "/user");
    environment.insert("TALVOCOPY_PROGDATA", dir.path() + "/data");
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(TALVO_GUI_PATH, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(test::RunUntil(
        [&] { return QFile::exists(dir.path() + "/runtime/talvocopy.socket"); }, kStartMs));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(TALVO_GUI_PATH, {project});
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitCode(), 0);

    const auto handedOver = [&] {
        for (const QString& log : QDir(dir.path() + "/user").entryList({"*.log"}))
            if (test::ReadFile(dir.path() + "/user/" + log).contains("handed over by a second"))
                return true;
        return false;
    };
    EXPECT_TRUE(test::RunUntil(handedOver, kStartMs));
    first.kill();
    first.waitForFinished();
}

} // namespace
} // namespace talvo
