// talvocopy-cli: the duplication engine on the command line.
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"
#include "session/ProgramLifecycle.h"

#include <QGuiApplication>
#include <memory>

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
    // Every occurrence is removed, wherever it stands; main refuses the two together before this
    // call, so at most one is set here.
    const bool yes = arguments.removeAll(QStringLiteral("--yes")) > 0;
    const bool no = arguments.removeAll(QStringLiteral("--no")) > 0;
    return yes ? PresetAnswer::Yes : no ? PresetAnswer::No : PresetAnswer::None;
}

// The command the arguments name, looked up before the application exists.
const Command* CommandNamed(int argc, char** argv) {
    // Scans raw argv, skipping only --yes and --no; the first other argument decides, so --help,
    // --version or an unknown word gives null.
    for (int i = 1; i < argc; ++i) {
        const QLatin1String argument(argv[i]);
        if (argument == QLatin1String("--yes") || argument == QLatin1String("--no"))
            continue;
        for (const Command& command : Commands())
            if (command.name == argument)
                return &command;
        return nullptr;
    }
    return nullptr;
}

// Commands that draw text get a GUI application, on no screen unless one is asked for.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, const Command* command) {
    // Unknown commands and those that draw no text get a plain QCoreApplication, which needs no
    // platform plugin.
    if (!command || !command->drawsText)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The offscreen platform is set only when none is given, so a display can still be chosen
    // through QT_QPA_PLATFORM.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // Looked up from raw argv because the kind of application object must be known before it is
    // constructed.
    const Command* command = CommandNamed(argc, argv);
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, command);
    QCoreApplication::setApplicationName(QStringLiteral("talvocopy-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Checked before TakePresetAnswer, which, given both flags, would just return Yes.
    if (arguments.contains(QStringLiteral("--yes")) && arguments.contains(QStringLiteral("--no")))
        return Fail(kUsageError, QStringLiteral("--yes and --no cannot be used together"));
    const PresetAnswer answer = TakePresetAnswer(arguments);
    const QString first = arguments.value(0);
    if (first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintUsage();
        // No arguments at all print the usage with exit 2; an explicit --help or -h exits 0.
        return first.isEmpty() ? kUsageError : kSuccess;
    }
    if (first == QLatin1String("--version")) {
        Print(QStringLiteral("talvocopy-cli ") + QStringLiteral(TALVO_VERSION));
        return kSuccess;
    }
    // Null here means the first argument named no command; for example, 'talvocopy-cli --yes
    // frobnicate' fails with exit 2, naming frobnicate.
    if (!command)
        return Fail(kUsageError,
                    QStringLiteral("unknown command '%1'; see 'talvocopy-cli --help'").arg(first));
    ConsoleDialogs dialogs(answer);
    // The console dialogs answer the command's questions with the preset answer; the service is
    // reset to null before dialogs goes out of scope.
    SetMessageDialogService(&dialogs);
    int code;
    {
        // The engine session ends inside this scope, before the dialog service is removed.
        EngineSession engine;
        code = command->run(arguments);
    }
    SetMessageDialogService(nullptr);
    return code;
}
