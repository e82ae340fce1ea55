// What a later start of the desktop program sends the running one through its socket:
// anyone who can reach the socket can send any bytes.
#include "FuzzSetup.h"
#include "app/InstanceMessage.h"

using namespace talvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const std::optional<QStringList> paths =
            DecodeInstanceMessage(fuzz::InputBytes(data, size))) {
        OpenablePaths(*paths);
        EncodeInstanceMessage(*paths);
    }
    return 0;
}
