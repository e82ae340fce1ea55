/*
 * Brings up the system daemons that UDisks2 needs, as root, each only when it is not already
 * running: the D-Bus system bus first, then udevd, polkitd and finally udisksd, since the later
 * ones depend on the bus. It also installs a polkit rule granting the operator account every
 * UDisks2 action and gives the operator a folder of its own that holds the tool's sibling files.
 * Any failure stops setup and leaves its reason in unavailable_. The destructor stops only the
 * daemons this object started, in reverse order, and removes only the files it installed.
 */
#include "drives/SystemServices.h"

#include "drives/LoopVolume.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <unistd.h>

namespace talvo::test {

namespace {

const QString kRule = QStringLiteral("/etc/polkit-1/rules.d/50-talvocopy-tests.rules");
const QString kExfatHelper = QStringLiteral("/sbin/mount.exfat");

// An ended service may linger as a zombie until something reaps it: that one does not count.
bool Runs(const QString& name) {
    // pgrep exits with 0 only when a process with exactly this name is in one of the listed
    // states.
    return RunTool(QStringLiteral("pgrep"), {"--runstates", "D,R,S", "-x", name}) == 0;
}

bool WaitForPath(const QString& path) {
    // Polls every 50 ms for up to ten seconds.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool WaitForBusName(const QString& name) {
    const QDeadlineTimer deadline(15000);
    // busctl status succeeds once some process owns the name, which is how polkitd and udisksd,
    // which have no ready file, are known to be serving.
    while (RunTool(QStringLiteral("busctl"), {"--system", "status", name}) != 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

void CopyFolder(const QString& from, const QString& to) {
    RunTool(QStringLiteral("cp"), {"-r", from, to});
}

void WriteRule() {
    QFile rule(kRule);
    rule.open(QIODevice::WriteOnly);
    // The rule grants every action whose ID begins with "org.freedesktop.udisks2." to the operator
    // user alone.
    rule.write("polkit.addRule(function(action, subject) {\n"
               "    if (action.id.indexOf(\"org.freedesktop.udisks2.\") == 0 &&\n"
               "        subject.user == \"" +
               SystemServices::OperatorName().toUtf8() +
               "\")\n"
               "        return polkit.Result.YES;\n"
               "});\n");
}

} // namespace

void SystemServices::AllowOperator(bool allow) const {
    if (allow)
        WriteRule();
    else
        QFile::remove(kRule);
    // The pause gives polkitd time to notice that the rule file was added or removed before the
    // next request.
    QThread::msleep(1500);
}

SystemServices::SystemServices() {
    if (geteuid() != 0) {
        unavailable_ = QStringLiteral("starting system services needs root");
        return;
    }
    for (const char* tool : {"/usr/libexec/udisks2/udisksd", "/usr/lib/polkit-1/polkitd",
                             "/lib/systemd/systemd-udevd", "/usr/bin/dbus-daemon"}) {
        if (!QFile::exists(QString::fromLatin1(tool))) {
            unavailable_ = QString::fromLatin1(tool) + QStringLiteral(" is not installed");
            return;
        }
    }
    Prepare();
}

void SystemServices::Prepare() {
    // The account is created only when id cannot find it.
    if (RunTool("id", {OperatorName()}) != 0 &&
        RunTool("useradd", {"--no-create-home", "--shell", "/usr/sbin/nologin", OperatorName()}) !=
            0) {
        unavailable_ = QStringLiteral("the operator account cannot be made");
        return;
    }
    QDir().mkpath(QStringLiteral("/run/dbus"));
    if (!QFile::exists(QStringLiteral("/run/dbus/system_bus_socket")) || !Runs("dbus-daemon")) {
        // A stale pid file left behind by a daemon that has ended would keep the new dbus-daemon
        // from starting.
        QFile::remove(QStringLiteral("/run/dbus/pid"));
        if (!Start("dbus-daemon", {"--system", "--fork"}, "/run/dbus/system_bus_socket"))
            return;
    }
    if (!Runs("systemd-udevd") &&
        !Start("/lib/systemd/systemd-udevd", {"--daemon"}, "/run/udev/control"))
        return;
    WriteRule();
    installed_ << kRule;
    // UDisks2 mounts exFAT with "mount -t exfat"; this kernel has no driver of its own.
    if (!QFile::exists(kExfatHelper) &&
        QFile::link(QStringLiteral("/usr/sbin/mount.exfat-fuse"), kExfatHelper))
        installed_ << kExfatHelper;
    if (!Runs("polkitd") && !Start("/usr/lib/polkit-1/polkitd", {"--no-debug"}, QString()))
        return;
    if (!WaitForBusName("org.freedesktop.PolicyKit1")) {
        unavailable_ = QStringLiteral("polkitd did not start");
        return;
    }
    if (!Runs("udisksd") && !Start("/usr/libexec/udisks2/udisksd", {}, QString()))
        return;
    if (!WaitForBusName("org.freedesktop.UDisks2")) {
        unavailable_ = QStringLiteral("udisksd did not start");
        return;
    }
    // The operator reaches the tool and its data files only in a folder of its own.
    const QString bin = folder_.path() + "/bin";
    QDir().mkpath(bin);
    // section(u'/', 0, -2) drops the last path component, so "/build/bin/talvocopy" gives the
    // folder "/build/bin", and each entry in it except the two names below is copied.
    for (const QFileInfo& entry : QDir(QStringLiteral(TALVO_CLI_PATH).section(u'/', 0, -2))
                                      .entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (entry.fileName() != u"talvo_tests" && entry.fileName() != u"talvocopy")
            CopyFolder(entry.filePath(), bin);
    }
    // The operator must own its folder to write its data there, and mode 755 lets others enter it
    // as well.
    RunTool("chown", {"-R", OperatorName() + ":" + OperatorName(), folder_.path()});
    RunTool("chmod", {"755", folder_.path()});
}

bool SystemServices::Start(const QString& program, const QStringList& arguments,
                           const QString& readyPath) {
    const QString name = program.section(u'/', -1);
    QProcess daemon;
    daemon.setProgram(program);
    daemon.setArguments(arguments);
    daemon.setStandardOutputFile(QProcess::nullDevice());
    daemon.setStandardErrorFile(QProcess::nullDevice());
    // startDetached lets the daemon outlive the QProcess object.
    if (!daemon.startDetached()) {
        unavailable_ = program + QStringLiteral(" cannot be started");
        return false;
    }
    // Prepending makes the destructor stop the daemons in reverse order of starting, so udisksd
    // goes before the bus it uses.
    started_.prepend(name);
    if (!readyPath.isEmpty() && !WaitForPath(readyPath)) {
        unavailable_ = program + QStringLiteral(" did not get ready");
        return false;
    }
    return true;
}

// A service that is still ending would be taken for a running one by the next test run.
SystemServices::~SystemServices() {
    for (const QString& name : started_) {
        RunTool(QStringLiteral("pkill"), {"-x", name});
        // Each daemon is waited on for up to ten seconds, until it is no longer seen in a running
        // or sleeping state.
        for (const QDeadlineTimer deadline(10000); Runs(name) && !deadline.hasExpired();)
            QThread::msleep(50);
    }
    for (const QString& file : installed_)
        QFile::remove(file);
}

QStringList SystemServices::OperatorCommand(const QString& program,
                                            const QStringList& arguments) const {
    const QString home = folder_.path();
    // The returned list begins with "setpriv" itself; a caller that names the program separately
    // passes mid(1). setpriv sets the operator's real and effective user and group and its
    // supplementary groups, and env points HOME and the tool's data folders into the operator's
    // folder.
    return QStringList{"setpriv",
                       "--reuid=" + OperatorName(),
                       "--regid=" + OperatorName(),
                       "--init-groups",
                       "env",
                       "HOME=" + home,
                       "TALVOCOPY_USERDATA=" + home + "/user",
                       "TALVOCOPY_PROGDATA=" + home + "/program",
                       "TALVOCOPY_PROGFILES=" + home + "/bin",
                       program} +
           arguments;
}

int SystemServices::RunAsOperator(const QString& program, const QStringList& arguments,
                                  QString* output, int seconds) const {
    const QStringList command = OperatorCommand(program, arguments);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    const bool ended = process.waitForFinished(seconds * 1000);
    *output = QString::fromUtf8(process.readAll());
    if (!ended) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitCode();
}

} // namespace talvo::test
