#pragma once
// What the drive list and its panels read of the station they belong to: the program's
// settings, the open projects and the station's mode. The station hands its context down
// to every panel; one made without a context belongs to the program's own station.
#include "app/OperatingMode.h"
#include "app/ProgramSettings.h"
#include "project/OpenProjects.h"

namespace talvo {

struct StationContext {
    ProgramSettings& settings = Settings();
    OpenProjectList& projects = OpenProjects();
    StationMode& mode = ProgramMode();
};

} // namespace talvo
