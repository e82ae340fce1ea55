// talvocopy-cli: the duplication engine on the command line.
#include "app/ProgramLifecycle.h"
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"

#include <QCoreApplication>

using namespace talvo;
using namespace talvo::cli;

namespace {

void PrintUsage() {
    Print(QStringLiteral("Usage: talvocopy-cli [--yes | --no] COMMAND [ARGUMENTS]\n\n"
                         "Commands:"));
    for (const Command& command : Commands())
        Print(QStringLiteral("  %1%2").arg(command.name.leftJustified(12), command.summary));
    Print(QStringLiteral(
        "\nOptions:\n"
        "  --yes        answer Yes to every question (for example, delete existing files)\n"
        "  --no         answer No to every question\n"
        "  -h, --help   show this help; 'talvocopy-cli COMMAND --help' shows a command's help\n"
        "  --version    show the version\n\n"
        "Exit codes: 0 success, 1 failure, 2 usage error or unreadable input.\n\n"
        "The station's desktop program is 'talvocopy [PROJECT...]'."));
}

// Takes the options that hold for every command out of the arguments.
PresetAnswer TakePresetAnswer(QStringList& arguments) {
    const bool yes = arguments.removeAll(QStringLiteral("--yes")) > 0;
    const bool no = arguments.removeAll(QStringLiteral("--no")) > 0;
    return yes ? PresetAnswer::Yes : no ? PresetAnswer::No : PresetAnswer::None;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvocopy-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--yes")) && arguments.contains(QStringLiteral("--no")))
        return Fail(kUsageError, QStringLiteral("--yes and --no cannot be used together"));
    const PresetAnswer answer = TakePresetAnswer(arguments);
    const QString first = arguments.value(0);
    if (first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintUsage();
        return first.isEmpty() ? kUsageError : kSuccess;
    }
    if (first == QLatin1String("--version")) {
        Print(QStringLiteral("talvocopy-cli ") + QStringLiteral(TALVO_VERSION));
        return kSuccess;
    }
    for (const Command& command : Commands()) {
        if (command.name == first) {
            ConsoleDialogs dialogs(answer);
            SetMessageDialogService(&dialogs);
            int code;
            {
                EngineSession engine;
                code = command.run(arguments);
            }
            SetMessageDialogService(nullptr);
            return code;
        }
    }
    return Fail(kUsageError,
                QStringLiteral("unknown command '%1'; see 'talvocopy-cli --help'").arg(first));
}
