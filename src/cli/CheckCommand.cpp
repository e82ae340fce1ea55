#include "cli/Commands.h"

namespace talvo::cli {

int RunCheck(const QStringList& arguments) {
    Q_UNUSED(arguments);
    return Fail(kFailure, QStringLiteral("not available yet"));
}

} // namespace talvo::cli
