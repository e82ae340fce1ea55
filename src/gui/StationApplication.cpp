/*
 * Catches exceptions thrown out of event handling in notify, so they are logged and shown instead
 * of ending the program.
 */
#include "gui/StationApplication.h"

#include "app/ProgramLog.h"
#include "support/MessageDialogs.h"

#include <exception>

namespace talvo {

StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleExceptionMessage(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        HandleExceptionMessage(QStringLiteral("Unknown exception"));
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void HandleExceptionMessage(const QString& text) {
    if (text.isEmpty())
        return;
    LogMessage(text);
    ShowErrorMesgText(text);
}

} // namespace talvo
