#pragma once
// Stops a station's jobs as the program does when it closes, and waits for their end.
#include "EventLoop.h"
#include "drivelist/Station.h"

#include <QCoreApplication>

namespace talvo::test {

inline void StopStation(TStation& station) {
    bool stopped = false;
    QObject::connect(&station.DriveList(), &TDriveListFrame::AllJobsStopped, &station,
                     [&stopped] { stopped = true; });
    station.StopAllJobs(20000);
    RunUntil([&] { return stopped; }, 25000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace talvo::test
