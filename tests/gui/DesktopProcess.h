#pragma once
// The desktop program run as a process of its own, without a screen, with every folder
// it writes below a test folder.
#include "EventLoop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace talvo::test {

// A program starting under the sanitizers on a busy machine takes seconds.
constexpr int kDesktopStartMs = 20000;

class DesktopProcess {
public:
    explicit DesktopProcess(const QString& folder) : folder_(folder) {
        QDir(folder).mkpath("runtime");
        QFile::setPermissions(folder + "/runtime", QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
    }
    ~DesktopProcess() {
        for (QProcess* process : {&first_, &second_}) {
            process->kill();
            process->waitForFinished();
        }
    }
    // Starts the program; true once it listens for a second start.
    bool Start(const QStringList& arguments = {}) {
        first_.setProcessEnvironment(Environment());
        first_.start(QStringLiteral(TALVO_GUI_PATH), arguments);
        return first_.waitForStarted() &&
               RunUntil([&] { return QFile::exists(folder_ + "/runtime/talvocopy.socket"); },
                        kDesktopStartMs);
    }
    // A second start with these arguments; its exit code.
    int StartAgain(const QStringList& arguments) {
        second_.setProcessEnvironment(Environment());
        second_.start(QStringLiteral(TALVO_GUI_PATH), arguments);
        return second_.waitForFinished(kDesktopStartMs) ? second_.exitCode() : -1;
    }
    QProcess& Running() { return first_; }
    QString UserData() const { return folder_ + "/user"; }

private:
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", folder_ + "/runtime");
        environment.insert("TALVOCOPY_USERDATA", UserData());
        environment.insert("TALVOCOPY_PROGDATA", folder_ + "/data");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }

    QString folder_;
    QProcess first_;
    QProcess second_;
};

} // namespace talvo::test
