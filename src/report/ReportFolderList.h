#pragma once
// What a printed project report lists: the folders of the source list in order, each with
// a running number, a label and its number of entries, and above a folder those of its
// parent folders that the lines before have not shown.
#include <QString>
#include <cstdint>
#include <vector>

namespace talvo {

class TTalvoProject;

// One entry of the source list, as far as the report looks at it.
struct ReportEntry {
    QString targetPath;  // "\"-delimited
    QString sourcePath;  // native; an empty folder's ends in "/"
    QString description; // of the entry's file specification
};

enum class ReportLineKind { Parent, Folder };

struct ReportLine {
    ReportLineKind kind;
    QString label;     // a parent's path with its trailing "\", or the folder's label
    int number = 0;    // folder lines: the running folder number
    int64_t count = 0; // folder lines: the folder's entries, of every kind
    int depth = 0;     // indentation: the "\" in the folder's path

    bool operator==(const ReportLine&) const = default;
};

std::vector<ReportEntry> ReportEntriesOf(const TTalvoProject& project);
std::vector<ReportLine> ReportFolderList(const std::vector<ReportEntry>& entries);

} // namespace talvo
