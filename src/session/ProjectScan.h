#pragma once
// One scan of a copy of a project on a thread of its own, so that the window answers while
// big source trees are read and laid out. The copy is the thread's alone until the scan
// ends. Progress and the end reach the event-loop thread as queued calls, which are
// dropped once their receiver is gone.
#include <QObject>
#include <functional>
#include <memory>
#include <thread>

namespace talvo {

class TTalvoProject;

class ProjectScan {
public:
    using Progress = std::function<void(int percent)>;
    using Ended = std::function<void()>;

    // progress and ended run on the event-loop thread, and only while receiver lives.
    ProjectScan(std::unique_ptr<TTalvoProject> copy, QObject* receiver, Progress progress,
                Ended ended);
    // Waits for the thread: the scan reads the program's profiles, settings and language,
    // which must not change or go away under it.
    ~ProjectScan();
    ProjectScan(const ProjectScan&) = delete;
    ProjectScan& operator=(const ProjectScan&) = delete;

    // Waits for the scan to end and hands over the scanned copy.
    std::unique_ptr<TTalvoProject> Result();

private:
    std::unique_ptr<TTalvoProject> fCopy;
    std::thread fThread;
};

} // namespace talvo
