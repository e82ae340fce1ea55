#pragma once
// Reading a device node: directly where this process may, else through a descriptor the
// UDisks2 service opens for it without asking the operator (polkit may allow it).
#include "support/FileDescriptor.h"

#include <QString>

namespace talvo {

// Invalid, with errno set, when neither way opens it.
FileDescriptor OpenDeviceForReading(const QString& node);

} // namespace talvo
