#pragma once
// The desktop program's application: an exception that nothing else caught while an event
// was handled is logged and shown to the operator, and the program goes on.
#include <QApplication>

namespace talvo {

class StationApplication : public QApplication {
    Q_OBJECT
public:
    StationApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Logs the text and shows it in the error dialog (nothing for an empty text).
void HandleExceptionMessage(const QString& text);

} // namespace talvo
