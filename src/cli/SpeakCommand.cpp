/*
 * Speaks a text, or the contents of a text file, into a WAV or MP3 file. ReadRequest checks the
 * options and either builds a SpeakRequest or returns the exit code of the usage error it
 * reported. A voice named by option is then selected and confirmed, and Make writes the file with
 * the maker for the chosen kind.
 */
#include "cli/Commands.h"
#include "speech/Speech.h"
#include "support/TextUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <variant>

namespace talvo::cli {

namespace {

// One speaking job: speech is either the text itself or, when speechIsFile is set, the path of the
// text file; mp3 chooses the maker according to the extension of outFile.
struct SpeakRequest {
    QString speech;
    bool speechIsFile = false;
    QString outFile;
    bool mp3 = false;
};

// The request, or the exit code of a usage error (already reported).
std::variant<SpeakRequest, int> ReadRequest(const QCommandLineParser& parser,
                                            const QCommandLineOption& file,
                                            const QCommandLineOption& out) {
    // --out is tested first, so its absence is reported even when the text arguments are also
    // wrong.
    if (!parser.isSet(out))
        return Fail(kUsageError, QStringLiteral("--out OUT is needed"));
    SpeakRequest request;
    const QStringList texts = parser.positionalArguments();
    // True when both are missing or both are given, so a TEXT together with --file is refused, and
    // so is neither.
    if (texts.isEmpty() == !parser.isSet(file))
        return Fail(kUsageError, QStringLiteral("give either a TEXT or --file FILE"));
    request.speechIsFile = parser.isSet(file);
    request.speech = request.speechIsFile ? parser.value(file) : texts.first();
    // Here the file is only checked to be a regular file; reading it is left to the maker.
    if (request.speechIsFile && !QFileInfo(request.speech).isFile())
        return Fail(kUsageError,
                    QStringLiteral("cannot read the text file %1").arg(request.speech));
    request.outFile = parser.value(out);
    const QString extension = QFileInfo(request.outFile).suffix();
    request.mp3 = SameText(extension, QStringLiteral("mp3"));
    // Any extension other than mp3 or wav, including none, is a usage error.
    if (!request.mp3 && !SameText(extension, QStringLiteral("wav")))
        return Fail(kUsageError, QStringLiteral("--out needs a file name ending in .wav or .mp3"));
    return request;
}

bool Make(const SpeakRequest& request, QString* error) {
    // The operator asked for this file: a voice change later than any file time makes it
    // whatever is there already.
    const QDateTime always(QDate(9999, 12, 31), QTime(23, 59, 59));
    // Both makers take the same arguments, so one call serves either; the trailing arguments are
    // passed as null and nullopt.
    const auto make = request.mp3 ? MakeMp3FromText : MakeWavFromText;
    return make(request.speech, request.outFile, request.speechIsFile, always, error, nullptr,
                nullptr, std::nullopt);
}

bool SelectVoice(const QString& name) {
    // Whether the voice exists is judged by reading the name back; an unknown name leaves
    // VoiceName different from the one asked for.
    SetVoiceName(name);
    return SameText(VoiceName(), name);
}

} // namespace

int RunSpeak(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Speaks a text, or the contents of a text file, into a wave file (22,050 Hz, 16-bit, "
        "mono) or an MP3 file, as announcements are made. A TEXT is spoken as a name is: "
        "catalogue numbers and codes are left out.");
    const QCommandLineOption file("file", "Speak the contents of this text file.", "FILE");
    const QCommandLineOption out("out", "The file to write; .wav or .mp3 chooses the kind.", "OUT");
    const QCommandLineOption voice(
        "voice", "The voice, by name; 'talvocopy-cli voices' lists them. Default: the first.",
        "NAME");
    parser.addOptions({file, out, voice});
    parser.addPositionalArgument("TEXT", "The text to speak.", "[TEXT]");
    if (const auto done = ParseArguments(parser, arguments, 0, 1))
        return *done;
    const auto request = ReadRequest(parser, file, out);
    // The usage error has already been printed, so only its code is returned.
    if (const int* code = std::get_if<int>(&request))
        return *code;
    if (parser.isSet(voice) && !SelectVoice(parser.value(voice)))
        return Fail(kUsageError, QStringLiteral("the voice \"%1\" is not installed; "
                                                "'talvocopy-cli voices' lists the voices")
                                     .arg(parser.value(voice)));
    QString error;
    // On failure, the error text that Make filled in is what Fail reports.
    return Make(std::get<SpeakRequest>(request), &error) ? kSuccess : Fail(kFailure, error);
}

} // namespace talvo::cli
