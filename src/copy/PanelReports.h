#pragma once
// Device-log lines and progress that a worker has for its panel, gathered between
// hand-overs. A hand-over to the panel's thread costs a thread switch both ways; copying
// thousands of small files would spend more on those than on the files. So lines and
// progress are handed over together, at most every interval and before anything else the
// worker hands over, in the order they were made.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdint>

namespace talvo {

class TDriveFrameLink;

class PanelReports {
public:
    void SetInterval(int milliseconds) { intervalMs_ = milliseconds; }

    void AddLine(const QString& text) { lines_.append({false, text}); }
    // Joined to the last line still waiting, so that the panel takes the line whole.
    void AppendToLine(const QString& text);
    void SetProgress(int64_t count, int64_t total);

    bool IsEmpty() const { return lines_.isEmpty() && !progressPending_; }
    // Something waits and the interval since the last delivery is over.
    bool IsDue() const;
    // On the panel's thread, while the worker waits.
    void Deliver(TDriveFrameLink& panel);

private:
    struct Line {
        bool append;
        QString text;
    };

    QList<Line> lines_;
    bool progressPending_ = false;
    int64_t progressCount_ = 0;
    int64_t progressTotal_ = 0;
    int intervalMs_ = 50;
    QElapsedTimer sinceDelivery_;
};

} // namespace talvo
