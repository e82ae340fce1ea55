#pragma once
// The detail file list of the project editor as one HTML table: every entry that goes to
// the drive under the rows of its folder and their ancestors, a file row only inside
// expanded folders, and the project's totals in the last row.
#include <QString>
#include <set>

namespace talvo {

class TTalvoProject;

// expanded: the target folders whose contents show ("" is the root).
QString DetailListHtml(const TTalvoProject& project, const std::set<QString>& expanded);

} // namespace talvo
