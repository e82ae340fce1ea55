#include "support/CaselessSet.h"

#include "support/TextUtils.h"

namespace talvo {

size_t CaselessHash(QStringView text) {
    // FNV-1a over the folded code units.
    size_t hash = 14695981039346656037ull;
    for (const QChar c : text) {
        hash ^= AsciiUpper(c).unicode();
        hash *= 1099511628211ull;
    }
    return hash;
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
