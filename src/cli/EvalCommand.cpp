/*
 * Evaluates a check-rule expression given on the command line and prints its result text, joining
 * every argument after the command name with blanks.
 */
#include "cli/Commands.h"
#include "players/Evaluate.h"

namespace talvo::cli {

namespace {

// Expressions often begin with a sign ("-5 + 3"); everything after the command name is
// taken as the expression unless it asks for help.
QStringList WithoutOptions(const QStringList& arguments) {
    static const QStringList kHelp = {"-h", "--help", "--"};
    QStringList result = arguments;
    // For example, ["eval", "-5", "+", "3"] becomes ["eval", "--", "-5", "+", "3"], so the parser
    // takes -5 as a positional argument and not as an unknown option; "-h", "--help" or an
    // existing "--" is left as it is.
    if (result.size() > 1 && !kHelp.contains(result[1]))
        result.insert(1, QStringLiteral("--"));
    return result;
}

} // namespace

int RunEval(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Evaluates a test expression of a check rule and prints the result text, for example\n"
        "  talvocopy-cli eval \"ROUND(3.14159, 2) WITHIN 3,4\"\n"
        "Several arguments are joined with blanks. Exit code 1 when the expression nests\n"
        "too deeply to have a value.");
    parser.addPositionalArgument("EXPR", "The expression.");
    if (const auto done = ParseArguments(parser, WithoutOptions(arguments), 1, INT_MAX))
        return *done;
    try {
        Print(EvaluateExpression(parser.positionalArguments().join(u' ')));
    } catch (const ExpressionTooDeep&) {
        return Fail(kFailure, QStringLiteral("the expression is nested too deeply to evaluate"));
    }
    return kSuccess;
}

} // namespace talvo::cli
