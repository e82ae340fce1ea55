/*
 * Computes the x86 128-bit MurmurHash3 incrementally. Update gathers bytes into 16-byte blocks,
 * Blocks mixes whole blocks into four 32-bit lanes, and Final mixes in the zero-padded tail, the
 * total length and the finalization. The lanes, the pending partial block and the running length
 * persist between calls, so Final comes after the last Update.
 */
#include "project/Murmur3Hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace talvo {

namespace {

constexpr uint32_t kC1 = 0x239b961b;
constexpr uint32_t kC2 = 0xab0e9789;
constexpr uint32_t kC3 = 0x38b34ae5;
constexpr uint32_t kC4 = 0xa1e38b93;

// The published results are those of little-endian machines, so words are always read
// little-endian.
uint32_t LoadWord(const unsigned char* p) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    // On a big-endian host the bytes are swapped, so the same input gives the same words.
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    return word;
}

// The per-lane mixing of one key word: multiply, rotate, multiply.
uint32_t MixKey(uint32_t k, uint32_t first, int rotation, uint32_t second) {
    // The multiplications wrap modulo 2^32 as unsigned arithmetic.
    return std::rotl(k * first, rotation) * second;
}

uint32_t FinalMix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

void AddLanes(std::array<uint32_t, 4>& h) {
    // h[0] is updated first, and its new value is then added to the other lanes, so the order of
    // these lines matters.
    h[0] += h[1] + h[2] + h[3];
    h[1] += h[0];
    h[2] += h[0];
    h[3] += h[0];
}

} // namespace

Murmur3x86_128::Murmur3x86_128(uint32_t seed) : h_{seed, seed, seed, seed} {}

void Murmur3x86_128::Blocks(const unsigned char* data, size_t count) {
    // The lanes are copied to locals and written back once. Each lane adds the next one, and h4
    // uses the h1 already updated for the same block.
    uint32_t h1 = h_[0], h2 = h_[1], h3 = h_[2], h4 = h_[3];
    for (size_t i = 0; i < count; ++i, data += 16) {
        h1 ^= MixKey(LoadWord(data), kC1, 15, kC2);
        h1 = std::rotl(h1, 19) + h2;
        h1 = h1 * 5 + 0x561ccd1b;
        h2 ^= MixKey(LoadWord(data + 4), kC2, 16, kC3);
        h2 = std::rotl(h2, 17) + h3;
        h2 = h2 * 5 + 0x0bcaa747;
        h3 ^= MixKey(LoadWord(data + 8), kC3, 17, kC4);
        h3 = std::rotl(h3, 15) + h4;
        h3 = h3 * 5 + 0x96cd1c35;
        h4 ^= MixKey(LoadWord(data + 12), kC4, 18, kC1);
        h4 = std::rotl(h4, 13) + h1;
        h4 = h4 * 5 + 0x32ac3b17;
    }
    h_ = {h1, h2, h3, h4};
}

void Murmur3x86_128::Update(const void* data, size_t length) {
    if (length == 0)
        return;
    auto bytes = static_cast<const unsigned char*>(data);
    totalLength_ += length;
    // An earlier call's partial block is filled first; if it is still not full, the bytes are only
    // stored. For example, 10 pending plus 20 new bytes: 6 complete the block, and the other 14
    // make no whole block and become pending.
    if (pendingLength_ > 0) {
        const size_t take = std::min(length, sizeof pending_ - pendingLength_);
        std::memcpy(pending_ + pendingLength_, bytes, take);
        pendingLength_ += take;
        bytes += take;
        length -= take;
        if (pendingLength_ < sizeof pending_)
            return;
        Blocks(pending_, 1);
        pendingLength_ = 0;
    }
    // Whole blocks are mixed straight from the caller's buffer; only the remainder is copied.
    Blocks(bytes, length / 16);
    pendingLength_ = length % 16;
    if (pendingLength_ > 0)
        std::memcpy(pending_, bytes + length - pendingLength_, pendingLength_);
}

std::array<uint32_t, 4> Murmur3x86_128::Final() {
    // The tail: the bytes of a last, partial block, zero-padded, mixed into those lanes
    // that received at least one byte.
    static constexpr uint32_t kFirst[4] = {kC1, kC2, kC3, kC4};
    static constexpr int kRotation[4] = {15, 16, 17, 18};
    // Zeroing the unused bytes makes the padded tail words. 5 tail bytes feed lanes 0 and 1, since
    // 5 > 0 and 5 > 4 but not 5 > 8.
    std::memset(pending_ + pendingLength_, 0, sizeof pending_ - pendingLength_);
    for (size_t lane = 0; lane < 4; ++lane)
        if (pendingLength_ > lane * 4)
            h_[lane] ^= MixKey(LoadWord(pending_ + lane * 4), kFirst[lane], kRotation[lane],
                               kFirst[(lane + 1) % 4]);
    // The published form mixes in the length as a 32-bit value.
    const auto length = static_cast<uint32_t>(totalLength_);
    for (uint32_t& h : h_)
        h ^= length;
    // Lanes are cross-added both before and after each lane's final mix.
    AddLanes(h_);
    for (uint32_t& h : h_)
        h = FinalMix(h);
    AddLanes(h_);
    return h_;
}

} // namespace talvo
