/*
 * Lists the installed text-to-speech voices by index for the voices command, and fails when none
 * are installed.
 */
#include "cli/Commands.h"
#include "speech/Speech.h"

namespace talvo::cli {

int RunVoices(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lists the text-to-speech voices, one per line: its index, a tab and its name. The "
        "first voice speaks when a project names none.");
    // No positional arguments are accepted (0 to 0).
    if (const auto done = ParseArguments(parser, arguments, 0, 0))
        return *done;
    const QStringList& voices = VoiceList();
    if (voices.isEmpty())
        return Fail(kFailure, QStringLiteral("no text-to-speech voices are installed "
                                             "(package espeak-ng-data)"));
    // The printed index is the position in VoiceList, so the first line starts with 0, the voice
    // the help text names as the default.
    for (int i = 0; i < voices.size(); ++i)
        Print(QStringLiteral("%1\t%2").arg(i).arg(voices[i]));
    return kSuccess;
}

} // namespace talvo::cli
