#pragma once
// The project report as a PDF file, for printing elsewhere or keeping.
#include "report/PrintSizes.h"

#include <QString>

namespace talvo {

class TTalvoProject;

// Writes the file whole or leaves it as it was; false with the reason in *error.
bool PrintToPdf(const TTalvoProject& project, PrintSize size, const QString& fileName,
                QString* error = nullptr);

} // namespace talvo
