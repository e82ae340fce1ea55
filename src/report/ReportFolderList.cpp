#include "report/ReportFolderList.h"

#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <limits>

namespace talvo {

namespace {

// Consecutive entries of one target folder; end is past the last.
struct Run {
    QString folder;
    size_t first;
    size_t end;
};

std::vector<Run> RunsOf(const std::vector<ReportEntry>& entries) {
    std::vector<Run> runs;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString folder = TargetFolderOf(entries[i].targetPath);
        if (!runs.empty() && SameText(runs.back().folder, folder))
            runs.back().end = i + 1;
        else
            runs.push_back({folder, i, i + 1});
    }
    return runs;
}

bool IsInteger(const QString& text) {
    const std::optional<qint64> value = ParseWholeNumber(text);
    return value && *value >= std::numeric_limits<int32_t>::min() &&
           *value <= std::numeric_limits<int32_t>::max();
}

QString LastComponent(const QString& path, QChar delimiter) {
    return path.mid(path.lastIndexOf(delimiter) + 1);
}

// The name of the folder a source entry lies in (an empty folder's entry is the folder), as
// a target folder would be named after it.
QString SourceFolderName(const QString& sourcePath) {
    return Windows1252Name(LastComponent(sourcePath.left(sourcePath.lastIndexOf(u'/')), u'/'));
}

QString FirstDescription(const std::vector<ReportEntry>& entries, const Run& run) {
    for (size_t i = run.first; i < run.end; ++i)
        if (!entries[i].description.isEmpty())
            return entries[i].description;
    return QString();
}

// A numbered folder says what it holds: its description, or else the name of the source
// folder it came from.
QString NumberedLabel(const QString& name, const QString& description,
                      const QString& lastSourcePath) {
    if (!description.isEmpty())
        return name + u' ' + description;
    const QString source = SourceFolderName(lastSourcePath);
    if (source.isEmpty() || source == name || IsInteger(source))
        return name;
    return name + u' ' + source;
}

// The parents of a folder, outermost first, each with its trailing "\".
QStringList ParentsOf(const QString& folder) {
    QStringList parents;
    for (qsizetype at = folder.indexOf(u'\\'); at >= 0; at = folder.indexOf(u'\\', at + 1))
        parents << folder.left(at + 1);
    return parents;
}

int DepthOf(const QString& path) {
    return int(path.count(u'\\'));
}

class FolderListBuilder {
public:
    explicit FolderListBuilder(const std::vector<ReportEntry>& entries) : fEntries(entries) {}

    std::vector<ReportLine> Build() {
        const std::vector<Run> runs = RunsOf(fEntries);
        for (size_t i = 0; i < runs.size(); ++i)
            AddRun(runs[i], i + 1 == runs.size());
        return std::move(fLines);
    }

private:
    QString LabelOf(const Run& run, bool lastRun) const {
        const QString description = FirstDescription(fEntries, run);
        // A project that is one folder of files in the root still prints one line.
        if (run.folder.isEmpty() && fLines.empty() && lastRun && description.isEmpty())
            return MesgText(Msg::ReportMainFolder);
        const QString name = LastComponent(run.folder, u'\\');
        if (!IsInteger(name))
            return name;
        return NumberedLabel(name, description, fEntries[run.end - 1].sourcePath);
    }

    void AddRun(const Run& run, bool lastRun) {
        const QString label = LabelOf(run, lastRun);
        if (label.isEmpty())
            return;
        // The folder printed last shows its own path as well as its parents'.
        const QString shown = fLastFolder + u'\\';
        for (const QString& parent : ParentsOf(run.folder))
            if (!StartsWithText(parent, shown, true))
                fLines.push_back({ReportLineKind::Parent, parent, 0, 0, DepthOf(parent) - 1});
        fLines.push_back({ReportLineKind::Folder, label, ++fNumber, int64_t(run.end - run.first),
                          DepthOf(run.folder)});
        fLastFolder = run.folder;
    }

    const std::vector<ReportEntry>& fEntries;
    std::vector<ReportLine> fLines;
    QString fLastFolder;
    int fNumber = 0;
};

} // namespace

std::vector<ReportEntry> ReportEntriesOf(const TTalvoProject& project) {
    std::vector<ReportEntry> entries;
    entries.reserve(project.FSourceList.size());
    for (const auto& entry : project.FSourceList) {
        const size_t spec = size_t(entry->FileSpecId);
        const bool known = entry->FileSpecId >= 0 && spec < project.FFileSpecList.size();
        entries.push_back({entry->TargetPath, entry->SourcePath,
                           known ? project.FFileSpecList[spec]->Description : QString()});
    }
    return entries;
}

std::vector<ReportLine> ReportFolderList(const std::vector<ReportEntry>& entries) {
    return FolderListBuilder(entries).Build();
}

} // namespace talvo
