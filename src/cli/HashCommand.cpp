/*
 * Hashes files the way a verification after a copy does and prints lines in the style of md5sum.
 * The method and range come from options, each checked to lie in 0 to 3, with the method falling
 * back to the program setting when unset. Each file is then hashed within the byte limit of the
 * chosen range. A file that fails is reported and the remaining files are still hashed, with
 * failure as the exit code.
 */
#include "app/ProgramSettings.h"
#include "cli/Commands.h"
#include "project/FileHasher.h"

#include <climits>

namespace talvo::cli {

namespace {

// A value of 0 to 3 from an option, or nullopt for anything else.
std::optional<int> ChoiceValue(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // For example, "2" gives 2, while "4", "-1" or "abc" give nullopt.
    return ok && value >= 0 && value <= 3 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int RunHash(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints one line \"HASH  FILE\" per file, as md5sum does, with the hash methods and "
        "ranges of the verification after a copy.");
    const QCommandLineOption method(
        "method",
        QStringLiteral("Hash method: 0 32-bit (XXH32), 1 64-bit (XXH64), 2 128-bit "
                       "(MurmurHash3 x86), 3 128-bit MD5. Default: the program setting, now %1.")
            .arg(Settings().HashMethod),
        "0-3");
    const QCommandLineOption range("range",
                                   "Bytes hashed: 0 none, 1 the first 4 KB, 2 the first 512 KB, "
                                   "3 the whole file (default).",
                                   "0-3", "3");
    parser.addOption(method);
    parser.addOption(range);
    parser.addPositionalArgument("FILE", "The files to hash.", "FILE...");
    if (const auto done = ParseArguments(parser, arguments, 1, INT_MAX))
        return *done;
    // The setting may hold another value, which hashes with MD5 as in a verification.
    const auto methodValue =
        parser.isSet(method) ? ChoiceValue(parser.value(method)) : Settings().HashMethod;
    // --range always has a value, since its default is "3".
    const auto rangeValue = ChoiceValue(parser.value(range));
    if (!methodValue || !rangeValue)
        return Fail(
            kUsageError,
            QStringLiteral("--%1 takes a value of 0 to 3").arg(methodValue ? "range" : "method"));
    int code = kSuccess;
    for (const QString& file : parser.positionalArguments()) {
        const FileHashResult result =
            HashFile(file, *methodValue, RangeByteLimit(ChoiceOf<ContentCheck>(*rangeValue)));
        if (result.Ok())
            Print(result.hash + QStringLiteral("  ") + file);
        else
            code = Fail(kFailure, file + QStringLiteral(": ") + result.ErrorText());
    }
    return code;
}

} // namespace talvo::cli
