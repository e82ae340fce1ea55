#pragma once
// A project whose checks failed a critical rule is attached to no drive and copied or
// verified nowhere, whichever way it is offered: by the operator, by a mode, or by a
// drive that arrives.
#include <QString>

namespace talvo {

class TTalvoProject;

// The line the drive and program logs get for a refused project.
QString CriticalRefusalLine(const TTalvoProject& project);
// Tells the operator, in the program's language, why the project was refused.
void ShowCriticalRefusal(const TTalvoProject& project);

} // namespace talvo
