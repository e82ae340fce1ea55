// The first sector of a stick, as the drive facts read it to learn the cluster size.
#include "FuzzSetup.h"
#include "drives/BootSector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    talvo::ClusterSizeFromBootSector(talvo::fuzz::InputBytes(data, size));
    return 0;
}
