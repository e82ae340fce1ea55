#pragma once
// MurmurHash3 x86 128-bit with seed 0, fed in pieces of any size, so that files of any
// length (also above 4 GiB) are hashed while they are read in chunks. Gives the same
// result as the one-buffer form of the published algorithm on the concatenated pieces.
#include <array>
#include <cstddef>
#include <cstdint>

namespace talvo {

class Murmur3x86_128 {
public:
    explicit Murmur3x86_128(uint32_t seed = 0);

    void Update(const void* data, size_t length);
    // The words h1, h2, h3, h4 of the result. Call once, after the last Update.
    std::array<uint32_t, 4> Final();

private:
    void Blocks(const unsigned char* data, size_t count);

    std::array<uint32_t, 4> h_;
    unsigned char pending_[16];
    size_t pendingLength_ = 0;
    uint64_t totalLength_ = 0;
};

} // namespace talvo
