#pragma once
// Drive workers run for real against projects of the test's own: a small source library,
// destinations in temporary folders (or loop volumes), and a panel link that records
// every report the worker hands over.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/ProgramSettings.h"
#include "copy/DriveCopyThread.h"
#include "copy/DriveFrameLink.h"
#include "players/PlayerProfiles.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace talvo {
inline void PrintTo(TDriveState state, std::ostream* out) {
    *out << DriveStateName(state).toStdString();
}
} // namespace talvo

namespace talvo::test {

class RecordingLink : public QObject, public TDriveFrameLink {
public:
    explicit RecordingLink(const QString& drive, int64_t driveSize = int64_t{1} << 30)
        : drive_(drive), driveSize_(driveSize) {}

    // Called on every state report, on the test's thread, with the worker.
    std::function<void(TDriveState, TDriveCopyThread&)> onState;
    // Called on every progress report.
    std::function<void(TDriveCopyThread&)> onProgress;
    // Called on every line of the main log.
    std::function<void(const QString&)> onMainLog;

    QObject* Context() override { return this; }
    void SetDriveState(TDriveState state) override {
        states.push_back(state);
        if (onState)
            onState(state, *worker);
    }
    void AddDriveWarning(TDriveWarning warning) override { warnings.push_back(warning); }
    void UpdateProgress(int64_t count, int64_t total) override {
        progress = count;
        progressTotal = total;
        if (onProgress)
            onProgress(*worker);
    }
    void AddLogMessage(const QString& text) override { deviceLog << text; }
    void AppendLogMessage(const QString& text) override {
        if (deviceLog.isEmpty())
            deviceLog << QString();
        deviceLog.last() += text;
    }
    void AddMainLogMessage(const QString& text) override {
        deviceLog << text;
        mainLog << text;
        if (onMainLog)
            onMainLog(text);
    }
    void DriveLooked(const std::optional<DriveFacts>&) override {}
    void DriveMoved(const QString& root) override { drive_ = root; }
    int64_t DriveSize() const override { return driveSize_; }
    int64_t ProjectSizeOnDisk() const override { return projectSizeOnDisk; }
    void ThreadDone(TDriveCopyThread& done) override {
        errorCode = done.ErrorCode();
        steps = done.StepNames();
        fileCount = done.DriveFileCount();
        dirCount = done.DriveDirCount();
        worker = nullptr;
        loop_.quit();
    }

    // Runs a job and returns when the worker has ended.
    void Run(TDriveStates commands, TTalvoProject* project, const QString& mountPoint = {},
             uint32_t clusterSize = 0) {
        Start(commands, project, mountPoint, clusterSize);
        Wait();
    }
    void Start(TDriveStates commands, TTalvoProject* project, const QString& mountPoint = {},
               uint32_t clusterSize = 0) {
        states.clear();
        deviceLog.clear();
        worker = new TDriveCopyThread(
            this, drive_, mountPoint.isEmpty() ? drive_ : mountPoint, mountPoint, commands,
            project ? project->JobSnapshot() : nullptr, clusterSize, hashMethod);
        worker->SetReportInterval(reportIntervalMs);
        worker->StartJob();
    }
    void Wait() {
        if (worker)
            loop_.exec();
    }
    // Waits for the end of a worker that may have been detached on the way: a detached
    // worker calls no ThreadDone, it only deletes itself.
    void WaitUntilGone() {
        if (!worker)
            return;
        QEventLoop gone;
        QObject::connect(worker, &QObject::destroyed, &gone, &QEventLoop::quit);
        gone.exec();
        worker = nullptr;
    }

    TDriveState Final() const { return states.empty() ? dsUnknown : states.back(); }
    bool Reported(TDriveState state) const {
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    // The device-log lines that contain text.
    QStringList LogLines(const QString& text) const { return deviceLog.filter(text); }
    std::string Log() const { return deviceLog.join(u'\n').toStdString(); }

    TDriveCopyThread* worker = nullptr;
    std::vector<TDriveState> states;
    std::vector<TDriveWarning> warnings;
    QStringList deviceLog;
    QStringList mainLog;
    int64_t progress = 0;
    int64_t progressTotal = 0;
    int64_t projectSizeOnDisk = 0;
    // What a panel passes on from the program's settings.
    int hashMethod = 3;
    // Every report reaches the link at once, so callbacks see each chunk and line.
    int reportIntervalMs = 0;
    int errorCode = -1;
    int fileCount = -1;
    int dirCount = -1;
    QStringList steps;

private:
    QString drive_;
    int64_t driveSize_;
    QEventLoop loop_;
};

// A library of a few source files and projects over it.
class WorkerFixture : public ::testing::Test {
protected:
    WorkerFixture() {
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
        Settings().LogToDevice = true;
        // A new project takes its defaults from the player used last.
        Settings().LastTargetPlayer = QStringLiteral("Custom");
        LoadPlayerProfiles(); // the build's own, whatever an earlier test loaded
        WriteFile(Library("Album/01 First.mp3"), QByteArray(70000, 'a'));
        WriteFile(Library("Album/02 Second.mp3"), QByteArray(50000, 'b'));
        WriteFile(Library("Album/Disc 2/03 Third.mp3"), QByteArray(30000, 'c'));
        WriteFile(Library("notes.txt"), "Read me first.");
    }
    ~WorkerFixture() override {
        OpenProjects().Clear();
        UnloadLanguage();
    }

    QString Library(const QString& sub = QString()) const { return folders_.Path("/lib/") + sub; }
    // A destination folder with a trailing "/".
    QString Destination(const QString& name) const {
        const QString path = folders_.Path("/dest/") + name + u'/';
        QDir().mkpath(path);
        return path;
    }

    // The library copied to "Music\"; options are project-file lines that replace the
    // defaults of the Custom player.
    std::unique_ptr<TTalvoProject> Project(const QByteArray& options = QByteArray()) {
        const QString file = folders_.Path("/Worker.talvo");
        // The first of two lines with the same key counts: the test's own lines go first.
        WriteFile(file, "[TalvoCopy Project Options]\n" + options +
                            "\nProjectTitle=Worker Test\n"
                            "TargetPlayer=Custom\nInitializeDrive=2\nVerifyFileMD5=3\n"
                            "TestDestinationDrive=1\nOverwriteFiles=2\nDestinationSpaceWarn=0\n"
                            "MultiLevelFolders=4\n[TalvoCopy Project Files]\n" +
                            Library().toUtf8() + "*.* | Music\\=\n");
        auto project = std::make_unique<TTalvoProject>(QString());
        project->LoadFromFile(file);
        return project;
    }

    // A project that the build's own car stereo profile forbids to copy: its FAT32 stick
    // cannot hold the (sparse) track of 4 GiB in the project's folder.
    std::unique_ptr<TTalvoProject> CriticalProject() {
        const QString folder = folders_.Path("/huge/");
        WriteFile(folder + "Long Track.mp3", "ID3");
        QFile(folder + "Long Track.mp3").resize(int64_t{4} << 30);
        const QString file = folders_.Path("/Critical.talvo");
        WriteFile(file,
                  "[TalvoCopy Project Options]\nProjectTitle=Too Big\nTargetPlayer=CarStereo\n"
                  "[TalvoCopy Project Files]\n" +
                      folder.toUtf8() + "*.* | Music\\=\n");
        auto project = std::make_unique<TTalvoProject>(QString());
        project->LoadFromFile(file);
        EXPECT_TRUE(project->CriticalError) << project->RuleCheckText.toStdString();
        return project;
    }

    ScopedFolders folders_;
};

} // namespace talvo::test
