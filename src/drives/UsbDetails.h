#pragma once
// The model and serial number of the USB device a volume lives on.
#include <QString>
#include <optional>

namespace talvo {

struct UsbDetails {
    QString model;  // "Vendor Model" as the device names itself
    QString serial; // empty when the device reports none
};

// None when the path is not on a USB device or the device names neither.
std::optional<UsbDetails> GetUSBDetails(const QString& path);

} // namespace talvo
