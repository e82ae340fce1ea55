#pragma once
// The names of device-change events and of the device types they carry. This system
// learns of volumes from the mount table, yet its log lines keep these names, so the
// monitor states which event code and device type a change stands for.
#include <QString>

namespace talvo {

constexpr int kDeviceArrival = 0x8000;
constexpr int kDeviceRemoveComplete = 0x8004;
constexpr int kDeviceTypeVolume = 2;

QString DeviceEventName(int code);
// deviceType is the record's device-type field; nullptr when the event has no record.
QString DeviceTypeName(const int* deviceType);

} // namespace talvo
