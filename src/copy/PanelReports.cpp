/*
 * Gathers device-log lines and progress until a batch is taken, then replays that batch onto the
 * panel in order.
 */
#include "copy/PanelReports.h"

#include "copy/DriveFrameLink.h"

#include <utility>

namespace talvo {

void PanelReports::AppendToLine(const QString& text) {
    // With nothing waiting, the text becomes a line marked to append, so the panel joins it to its
    // own last line.
    if (batch_.lines.isEmpty())
        batch_.lines.append({true, text});
    else
        batch_.lines.last().text += text;
}

void PanelReports::SetProgress(int64_t count, int64_t total) {
    batch_.progress = Batch::Progress{count, total};
}

bool PanelReports::IsDue() const {
    // Before the first Take the timer is invalid, so anything waiting is due at once.
    return !IsEmpty() && (!sinceDelivery_.isValid() || sinceDelivery_.elapsed() >= intervalMs_);
}

PanelReports::Batch PanelReports::Take() {
    sinceDelivery_.start();
    return std::exchange(batch_, {});
}

void PanelReports::Batch::DeliverTo(TDriveFrameLink& panel) const {
    for (const Line& line : lines) {
        if (line.append)
            panel.AppendLogMessage(line.text);
        else
            panel.AddLogMessage(line.text);
    }
    if (progress)
        panel.UpdateProgress(progress->count, progress->total);
}

} // namespace talvo
