// The kernel's mount table, and the questions the drive code asks of it.
#include "FuzzSetup.h"
#include "drives/MountTable.h"

using namespace talvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MountTable table = ParseMountInfo(fuzz::InputBytes(data, size));
    for (const MountEntry& entry : table) {
        entry.HasDeviceSource();
        entry.SuperOption(QStringLiteral("uid"));
        MountsOfSource(table, entry.source);
        MountAt(table, entry.mountPoint);
    }
    for (const char* path : {"/", "/media/stick/", "/media/stick/Music/a.mp3", "relative"})
        MountContaining(table, QString::fromLatin1(path));
    return 0;
}
