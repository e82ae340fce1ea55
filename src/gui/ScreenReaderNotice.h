#pragma once
// A notice for screen readers: the lines it is given appear as a notification on the
// desktop's accessibility bus, which screen readers speak wherever the focus is. It takes
// no room on screen; sighted operators see the same news on the panels.
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace talvo {

class ScreenReaderNotice : public QLabel {
    Q_OBJECT
public:
    explicit ScreenReaderNotice(QWidget* parent = nullptr);
    void Announce(const QString& line);

private:
    void Appear();

    QStringList fPending;
    QTimer fSettle;
};

} // namespace talvo
