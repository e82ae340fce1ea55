#pragma once
// Printing a project's report from the desktop: the print size window, then the system's
// print dialog; without a printer, a PDF file the operator names.
#include "report/PrintSizes.h"

class QWidget;

namespace talvo {

class TTalvoProject;

// Asks for the print size and prints. False without a project or when no size was chosen.
bool PrintProject(TTalvoProject* project, QWidget* parent = nullptr);
// False when nothing was printed: the operator cancelled or the printing failed (said).
bool Print(const TTalvoProject& project, PrintSize size, QWidget* parent = nullptr);

} // namespace talvo
