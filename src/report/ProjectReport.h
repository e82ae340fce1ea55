#pragma once
// The project report drawn on a paged device (a printer or a PDF file): a header on each
// page with the project's title, then the folder list, one line per folder.
#include "report/PrintSizes.h"

class QPagedPaintDevice;

namespace talvo {

class TTalvoProject;

// Draws the whole report; the device's job title is set by its owner. The job ends also
// when drawing fails. False when the device could not be drawn on.
bool PrintPage(QPagedPaintDevice& device, const TTalvoProject& project, PrintSize size);

} // namespace talvo
