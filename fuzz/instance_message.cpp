// What a later start of the desktop program sends the running one through its socket:
// anyone who can reach the socket can send any bytes.
#include "FuzzSetup.h"
#include "app/InstanceMessage.h"

using namespace talvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QStringList> paths = DecodeInstanceMessage(fuzz::InputBytes(data, size));
    // Only paths inside the scratch folder are looked at: a path could name a device
    // whose stat blocks, which the fuzzer would take for a hang of the reader.
    if (paths) {
        QStringList inside;
        for (const QString& path : *paths)
            if (path.startsWith(fuzz::ScratchFolder() + u'/'))
                inside << path;
        OpenablePaths(inside);
        EncodeInstanceMessage(*paths);
    }
    return 0;
}
