#include "copy/PanelReports.h"

#include "copy/DriveFrameLink.h"

namespace talvo {

void PanelReports::AppendToLine(const QString& text) {
    if (lines_.isEmpty())
        lines_.append({true, text});
    else
        lines_.last().text += text;
}

void PanelReports::SetProgress(int64_t count, int64_t total) {
    progressPending_ = true;
    progressCount_ = count;
    progressTotal_ = total;
}

bool PanelReports::IsDue() const {
    return !IsEmpty() && (!sinceDelivery_.isValid() || sinceDelivery_.elapsed() >= intervalMs_);
}

void PanelReports::Deliver(TDriveFrameLink& panel) {
    for (const Line& line : lines_) {
        if (line.append)
            panel.AppendLogMessage(line.text);
        else
            panel.AddLogMessage(line.text);
    }
    lines_.clear();
    if (progressPending_)
        panel.UpdateProgress(progressCount_, progressTotal_);
    progressPending_ = false;
    sinceDelivery_.start();
}

} // namespace talvo
