#pragma once
// What happens to the whole program and concerns whoever shows it: the language, the busy
// state, the program log's lines and a return to Standard mode. Any number of windows and
// tools listen by connecting; a listener that goes away is disconnected by Qt.
#include <QObject>
#include <QString>

namespace talvo {

class ProgramEvents : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // A language file was loaded: open windows translate themselves again.
    void LanguageChanged();
    // The busy count left zero (true) or returned to it (false).
    void BusyChanged(bool busy);
    // Emitted on the thread that logged the line: a listener on another thread gets it
    // queued, one that connects directly hears it at once, outside the log's lock.
    void ProgramLogLineAdded(const QString& line);
    // The operator or the engine went back to Standard mode.
    void StandardModeChosen();
};

ProgramEvents& Events();

} // namespace talvo
