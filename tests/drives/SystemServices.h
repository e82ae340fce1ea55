#pragma once
// The system services of a desktop, for tests of what a normal user does: the system
// bus, udevd, polkit and UDisks2, started when they do not run (which needs root), and
// an unprivileged operator whom a polkit rule allows the UDisks2 actions, as a desktop
// allows its active user. Everything started or installed here is taken back at the end.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace talvo::test {

class SystemServices {
public:
    SystemServices();
    ~SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    // Empty when everything runs, else why not.
    const QString& Unavailable() const { return unavailable_; }
    static QString OperatorName() { return QStringLiteral("talvooperator"); }
    // Where the service mounts the operator's volumes.
    static QString OperatorMedia() { return "/media/" + OperatorName() + u'/'; }

    // Runs program as the operator, with the program's data folders in a folder the
    // operator owns; returns the exit code (-1 when it did not end) and the output.
    int RunAsOperator(const QString& program, const QStringList& arguments, QString* output,
                      int seconds = 120) const;
    // Writes or removes the polkit rule that allows the operator the UDisks2 actions, and
    // gives polkitd time to read the change.
    void AllowOperator(bool allow) const;
    // The command line that runs program as the operator, for a process a test drives.
    QStringList OperatorCommand(const QString& program, const QStringList& arguments) const;
    // A folder the operator may read and write, removed at the end.
    QString OperatorFolder() const { return folder_.path(); }
    // The command-line tool, in a copy the operator can reach.
    QString OperatorCli() const { return folder_.path() + "/bin/talvocopy-cli"; }

private:
    bool Start(const QString& program, const QStringList& arguments, const QString& readyPath);
    void Prepare();

    QString unavailable_;
    QStringList started_;   // process names to end
    QStringList installed_; // files to remove
    QTemporaryDir folder_{"/tmp/talvo-operator-XXXXXX"};
};

} // namespace talvo::test
