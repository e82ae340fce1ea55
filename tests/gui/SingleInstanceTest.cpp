// One desktop program per user: a second start hands its arguments over and ends; a stop
// signal ends the running one as closing it does. The running program reads second starts
// off the window's thread and uses only whole messages that come in time, whatever a
// client sends or fails to send.
#include "gui/SingleInstance.h"

#include "DesktopProcess.h"
#include "EventLoop.h"
#include "TestFiles.h"
#include "app/InstanceMessage.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace talvo {
namespace {

// Generous: a loaded machine under the sanitizers.
constexpr int kEventMs = 20000;
// Long enough that only the other limits end a connection.
constexpr std::chrono::minutes kNoTimeLimit{10};

sockaddr_un SocketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// A socket file that nobody listens at, as a crashed program leaves it.
void LeaveStaleSocket(const QString& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = SocketAddress(path);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

// A client at the socket level: it sends what a test tells it, however wrong.
class RawClient {
public:
    explicit RawClient(const QString& path) : fFd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        const sockaddr_un address = SocketAddress(path);
        fConnected =
            connect(fFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { close(fFd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fConnected; }
    // False once the running program has closed the connection.
    bool Send(const QByteArray& bytes) {
        return send(fFd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // The message ends as when the client ends.
    void EndMessage() { shutdown(fFd, SHUT_WR); }
    // True once the running program has closed the connection.
    bool ClosedByServer() {
        pollfd wait{fFd, POLLIN, 0};
        char byte;
        return poll(&wait, 1, kEventMs) == 1 && recv(fFd, &byte, 1, 0) <= 0;
    }

private:
    int fFd;
    bool fConnected = false;
};

// The running program with every list of paths that reached its window's thread.
struct Running {
    explicit Running(const QString& path, std::chrono::milliseconds timeLimit) : instance(path) {
        instance.SetTimeLimit(timeLimit);
        listening = instance.Listen();
        QObject::connect(&instance, &SingleInstance::ArgumentsReceived,
                         [this](const QStringList& paths) { received << paths; });
    }
    bool Receive(qsizetype count) {
        return test::RunUntil([&] { return received.size() >= count; }, kEventMs);
    }

    SingleInstance instance;
    bool listening = false;
    QList<QStringList> received;
};

// A folder and a project file that a running program opens.
struct Openable {
    Openable() { test::WriteFile(project, "[Project]\n"); }

    QTemporaryDir dir;
    QString socket = dir.path() + "/talvocopy.socket";
    QString folder = dir.path();
    QString project = dir.path() + "/Good.talvo";
};

TEST(SingleInstance, ALaterStartHandsItsArgumentsOverAStaleSocketIsReplaced) {
    const Openable files;
    LeaveStaleSocket(files.socket);
    SingleInstance later(files.socket);
    EXPECT_FALSE(later.HandOver({files.project})) << "nobody listens at a stale socket";

    Running running(files.socket, kHandOverTimeLimit);
    ASSERT_TRUE(running.listening);
    EXPECT_TRUE(later.HandOver({files.project, QDir::current().relativeFilePath(files.folder)}));
    ASSERT_TRUE(running.Receive(1));
    EXPECT_EQ(running.received, (QList<QStringList>{{files.project, files.folder}}));
    EXPECT_TRUE(later.HandOver({}));
    ASSERT_TRUE(running.Receive(2)) << "a start without arguments brings the window up";
    EXPECT_EQ(running.received.last(), QStringList());
}

// A pipe or a device would block whoever opens it; nothing else is there to open.
TEST(SingleInstance, OnlyAbsolutePathsOfFilesAndFoldersReachTheWindow) {
    const Openable files;
    const QString pipe = files.dir.path() + "/pipe.talvo";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Running running(files.socket, kHandOverTimeLimit);
    ASSERT_TRUE(running.listening);
    RawClient client(files.socket);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send(
        EncodeInstanceMessage({pipe, files.project, "/dev/zero",
                               files.dir.path() + "/Missing.talvo", "Good.talvo", files.folder})));
    client.EndMessage();
    ASSERT_TRUE(running.Receive(1));
    EXPECT_EQ(running.received, (QList<QStringList>{{files.project, files.folder}}));
}

// A flood far past the limit is cut off and none of it is used, while the reading thread
// goes on serving others, the flood still open.
TEST(SingleInstance, AClientThatSendsWithoutEndIsCutOffAndOthersStillGetThrough) {
    const Openable files;
    Running running(files.socket, kNoTimeLimit);
    ASSERT_TRUE(running.listening);
    const QByteArray chunk = EncodeInstanceMessage({files.folder}).repeated(4096);
    std::promise<void> halfway;
    std::promise<void> goOn;
    auto flood = std::async(std::launch::async, [&] {
        RawClient flooder(files.socket);
        qsizetype sent = 0;
        while (sent < kMaxInstanceMessageBytes / 2 && flooder.Send(chunk))
            sent += chunk.size();
        halfway.set_value();
        goOn.get_future().wait();
        // A reader without a limit would get a whole message of paths that open.
        while (sent < 64 * kMaxInstanceMessageBytes && flooder.Send(chunk))
            sent += chunk.size();
        return sent;
    });
    halfway.get_future().wait();
    SingleInstance later(files.socket);
    EXPECT_TRUE(later.HandOver({files.project}));
    EXPECT_TRUE(running.Receive(1));
    goOn.set_value();
    EXPECT_LT(flood.get(), 64 * kMaxInstanceMessageBytes) << "the flood was cut off";
    EXPECT_TRUE(later.HandOver({files.folder}));
    ASSERT_TRUE(running.Receive(2));
    EXPECT_EQ(running.received, (QList<QStringList>{{files.project}, {files.folder}}));
}

// Silent clients fill the places of the open connections; the oldest make way.
TEST(SingleInstance, HundredsOfSilentClientsLeaveRoomForALaterStart) {
    const Openable files;
    Running running(files.socket, kNoTimeLimit);
    ASSERT_TRUE(running.listening);
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 300; ++i) {
        silent.push_back(std::make_unique<RawClient>(files.socket));
        ASSERT_TRUE(silent.back()->Connected()) << i;
    }
    EXPECT_TRUE(SingleInstance(files.socket).HandOver({files.project}));
    ASSERT_TRUE(running.Receive(1));
    EXPECT_EQ(running.received, (QList<QStringList>{{files.project}}));
    EXPECT_TRUE(silent.front()->ClosedByServer());
}

// A client cut off inside a path, one that never ends its message and one that says
// nothing: the connection goes, the paths are never used.
TEST(SingleInstance, AMessageThatDoesNotEndCleanlyIsNeverUsed) {
    const Openable files;
    Running running(files.socket, std::chrono::seconds(2));
    ASSERT_TRUE(running.listening);
    const QByteArray whole = EncodeInstanceMessage({files.folder});
    RawClient cut(files.socket);
    RawClient unended(files.socket);
    RawClient silent(files.socket);
    ASSERT_TRUE(cut.Send(whole + files.project.toUtf8()));
    cut.EndMessage();
    ASSERT_TRUE(unended.Send(whole));
    for (RawClient* client : {&cut, &unended, &silent})
        EXPECT_TRUE(client->ClosedByServer());

    EXPECT_TRUE(SingleInstance(files.socket).HandOver({files.project}));
    ASSERT_TRUE(running.Receive(1));
    EXPECT_EQ(running.received, (QList<QStringList>{{files.project}}));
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
