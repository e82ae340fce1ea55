/*
 * Matches a name against a wildcard pattern in one pass over the name, without recursion. On a
 * mismatch it goes back to just after the last "*" seen and lets that star take one more name
 * character. Each character is compared with ASCII case folding, and "?" takes any one character.
 * For example, "a*c" against "abbc" retries the star twice before "c" meets "c".
 */
#include "support/Wildcard.h"

#include "support/TextUtils.h"

namespace talvo {

bool MatchesWildcard(QStringView pattern, QStringView name) {
    if (pattern == u"*.*")
        return true;
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starPattern = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern >= 0) {
            p = starPattern + 1;
            // The star now covers one more character of the name, and matching starts again right
            // after it.
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern can match nothing, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace talvo
