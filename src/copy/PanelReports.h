#pragma once
// Device-log lines and progress that a worker has for its panel, gathered between
// hand-overs. Each hand-over is an event on the panel's thread; copying thousands of small
// files would flood it with them. So lines and progress are handed over together, at most
// every interval and before anything else the worker hands over, in the order they were
// made.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

class TDriveFrameLink;

class PanelReports {
public:
    void SetInterval(int milliseconds) { intervalMs_ = milliseconds; }

    void AddLine(const QString& text) { batch_.lines.append({false, text}); }
    // Joined to the last line still waiting, so that the panel takes the line whole.
    void AppendToLine(const QString& text);
    void SetProgress(int64_t count, int64_t total);

    bool IsEmpty() const { return batch_.lines.isEmpty() && !batch_.progress; }
    // Something waits and the interval since the last delivery is over.
    bool IsDue() const;

    // What waits, taken out on the worker's thread and delivered on the panel's.
    class Batch {
    public:
        void DeliverTo(TDriveFrameLink& panel) const;

    private:
        friend class PanelReports;
        struct Line {
            bool append;
            QString text;
        };
        struct Progress {
            int64_t count;
            int64_t total;
        };
        QList<Line> lines;
        std::optional<Progress> progress;
    };
    Batch Take();

private:
    Batch batch_;
    int intervalMs_ = 50;
    QElapsedTimer sinceDelivery_;
};

} // namespace talvo
