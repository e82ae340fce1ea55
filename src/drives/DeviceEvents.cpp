/*
 * Maps the numeric codes of device-change events, and of the device types their records carry, to
 * symbolic names for log lines. A code with no name comes back as "Unknown [n]".
 */
#include "drives/DeviceEvents.h"

namespace talvo {

namespace {

// QString::arg writes the number in decimal, so an unnamed event 0x8007 shows as "Unknown
// [32775]".
QString UnknownName(int code) {
    return QStringLiteral("Unknown [%1]").arg(code);
}

} // namespace

QString DeviceEventName(int code) {
    switch (code) {
    case 7:
        return QStringLiteral("DBT_DEVNODES_CHANGED");
    case 23:
        return QStringLiteral("DBT_QUERYCHANGECONFIG");
    case 24:
        return QStringLiteral("DBT_CONFIGCHANGED");
    case 25:
        return QStringLiteral("DBT_CONFIGCHANGECANCELED");
    // kDeviceArrival and kDeviceRemoveComplete are the header's 0x8000 and 0x8004, so they sit in
    // order among the literal cases.
    case kDeviceArrival:
        return QStringLiteral("DBT_DEVICEARRIVAL");
    case 0x8001:
        return QStringLiteral("DBT_DEVICEQUERYREMOVE");
    case 0x8002:
        return QStringLiteral("DBT_DEVICEQUERYREMOVEFAILED");
    case 0x8003:
        return QStringLiteral("DBT_DEVICEREMOVEPENDING");
    case kDeviceRemoveComplete:
        return QStringLiteral("DBT_DEVICEREMOVECOMPLETE");
    case 0x8005:
        return QStringLiteral("DBT_DEVICETYPESPECIFIC");
    case 0x8006:
        return QStringLiteral("DBT_CUSTOMEVENT");
    case 0xFFFF:
        return QStringLiteral("DBT_USERDEFINED");
    default:
        return UnknownName(code);
    }
}

// A pointer lets an event with no record be told apart: nullptr gives "Missing", while a record's
// type field, even 0, is named.
QString DeviceTypeName(const int* deviceType) {
    if (deviceType == nullptr)
        return QStringLiteral("Missing");
    switch (*deviceType) {
    case 0:
        return QStringLiteral("DBT_DEVTYP_OEM");
    case kDeviceTypeVolume:
        return QStringLiteral("DBT_DEVTYP_VOLUME");
    case 3:
        return QStringLiteral("DBT_DEVTYP_PORT");
    case 5:
        return QStringLiteral("DBT_DEVTYP_DEVICEINTERFACE");
    case 6:
        return QStringLiteral("DBT_DEVTYP_HANDLE");
    default:
        return UnknownName(*deviceType);
    }
}

} // namespace talvo
