/*
 * Keeps the texts in a multi-hash keyed by CaselessHash, which folds only ASCII a to z to upper
 * case as it hashes. Lookups walk every entry with that hash and compare them with SameText, and
 * insert keeps the first spelling it was given.
 */
#include "support/CaselessSet.h"

#include "support/TextUtils.h"

namespace talvo {

size_t CaselessHash(QStringView text) {
    // The folded code units four at a time, mixed by multiplication: every path of a scan
    // is hashed, so the per-character cost matters.
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    // The length is mixed into the seed, so texts whose units hash alike but differ in length
    // start from different values.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ uint64_t(size);
    qsizetype i = 0;
    const auto folded = [&](qsizetype at) {
        const char16_t u = units[at];
        return uint64_t(u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u);
    };
    // Packs four folded 16-bit units into one 64-bit word per round.
    for (; i + 4 <= size; i += 4) {
        const uint64_t word =
            folded(i) | folded(i + 1) << 16 | folded(i + 2) << 32 | folded(i + 3) << 48;
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    // The last zero to three units are packed together: "ab" leaves no full word, and rest becomes
    // 'A' << 16 | 'B'.
    uint64_t rest = 0;
    for (; i < size; ++i)
        rest = rest << 16 | folded(i);
    hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ull;
    return size_t(hash ^ (hash >> 29));
}

bool CaselessSet::Contains(QStringView text, size_t hash) const {
    // constFind gives the first entry with this hash; the walk goes on while the key still
    // matches, since different texts may share a hash.
    for (auto it = texts_.constFind(hash); it != texts_.cend() && it.key() == hash; ++it)
        if (SameText(*it, text))
            return true;
    return false;
}

bool CaselessSet::contains(QStringView text) const {
    return Contains(text, CaselessHash(text));
}

bool CaselessSet::insert(const QString& text) {
    const size_t hash = CaselessHash(text);
    if (Contains(text, hash))
        return false;
    texts_.insert(hash, text);
    return true;
}

} // namespace talvo
