#pragma once
// File name patterns as operators write them: "*" any run of characters, "?" one
// character, letters compared with ASCII case folding, and "*.*" matching every name,
// also one without a dot.
#include <QString>

namespace talvo {

bool MatchesWildcard(QStringView pattern, QStringView name);

} // namespace talvo
