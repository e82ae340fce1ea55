#include "support/CaselessSet.h"

#include "support/TextUtils.h"

namespace talvo {

size_t CaselessHash(QStringView text) {
    // The folded code units four at a time, mixed by multiplication: every path of a scan
    // is hashed, so the per-character cost matters.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ uint64_t(text.size());
    uint64_t word = 0;
    int units = 0;
    for (const QChar c : text) {
        word = (word << 16) | AsciiUpper(c).unicode();
        if (++units == 4) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
            word = 0;
            units = 0;
        }
    }
    hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ull;
    return size_t(hash ^ (hash >> 29));
}

bool CaselessSet::contains(QStringView text) const {
    const size_t hash = CaselessHash(text);
    for (auto it = texts_.constFind(hash); it != texts_.cend() && it.key() == hash; ++it)
        if (SameText(*it, text))
            return true;
    return false;
}

bool CaselessSet::insert(const QString& text) {
    if (contains(text))
        return false;
    texts_.insert(CaselessHash(text), text);
    return true;
}

} // namespace talvo
