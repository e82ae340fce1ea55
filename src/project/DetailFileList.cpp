/*
 * Keeps the set of expanded target folders behind the detail list's HTML and answers clicks on its
 * links. FShowFolders holds backslash-separated folder paths, with the empty text standing for the
 * root. Until a choice is made, Build expands the parents of all folders. Any explicit expand or
 * collapse marks the choice as made, so Build stops overriding it. Click changes the set and asks
 * for a rebuild, or returns the failures or path to show. AccessibleName names the same link for
 * assistive tools.
 */
#include "project/DetailFileList.h"

#include "project/DetailLinks.h"
#include "project/DetailListHtml.h"
#include "project/TalvoProject.h"
#include "project/TargetFolderPaths.h"
#include "support/Translation.h"

#include <optional>

namespace talvo {

namespace {

// An index outside the list gives null, which FailuresOf and ProblemsName turn into an empty
// result.
const TSourceDirRec* FolderAt(const TTalvoProject& project, int index) {
    return index >= 0 && size_t(index) < project.FSourceDirList.size()
               ? project.SourceDirItem(index)
               : nullptr;
}

const TSourceRec* EntryAt(const TTalvoProject& project, int index) {
    return index >= 0 && size_t(index) < project.FSourceList.size() ? project.SourceItem(index)
                                                                    : nullptr;
}

QString FolderName(const TSourceDirRec& folder) {
    return LastName(folder.TargetDir);
}

QString EntryName(const TSourceRec& entry) {
    return LastName(entry.DerivePath);
}

// The name a source path is known by: its last component ("/a/b/" gives "b").
QString SourceName(const QString& path) {
    QStringView name(path);
    while (name.endsWith(u'/'))
        name.chop(1);
    return name.mid(name.lastIndexOf(u'/') + 1).toString();
}

// The failures of a record as the balloon shows them; nothing for a missing record.
template <class Record>
DetailLinkAction FailuresOf(const Record* record, QString (*name)(const Record&)) {
    if (!record)
        return {};
    return {DetailLinkAction::ShowFailures, name(*record), record->FailText};
}

template <class Record> QString ProblemsName(const Record* record, QString (*name)(const Record&)) {
    return record ? MesgFormat(Msg::ProblemsName, {name(*record)}) : QString();
}

} // namespace

QString TDetailFileList::Build(const TTalvoProject& project) {
    // A project without folders yet (a new one) leaves the choice to its first folders.
    if (!fExpansionChosen) {
        ExpandParents(project);
        fExpansionChosen = !FShowFolders.empty();
    }
    return DetailListHtml(project, FShowFolders);
}

DetailLinkAction TDetailFileList::Click(const TTalvoProject& project, const QString& href) {
    const DetailLink link = ParseDetailLink(href);
    switch (link.kind) {
    case DetailLinkKind::ToggleFolder:
        // Collapsing also drops every expanded subfolder, so reopening the folder shows only its
        // own level.
        if (IsExpanded(link.path))
            Collapse(link.path);
        else
            FShowFolders.insert(link.path);
        fExpansionChosen = true;
        return {DetailLinkAction::Rebuild};
    case DetailLinkKind::ExpandBelow:
        ExpandWithin(project, link.path);
        fExpansionChosen = true;
        return {DetailLinkAction::Rebuild};
    case DetailLinkKind::FolderFailures:
        return FailuresOf(FolderAt(project, link.index), &FolderName);
    case DetailLinkKind::EntryFailures:
        return FailuresOf(EntryAt(project, link.index), &EntryName);
    case DetailLinkKind::Open:
        // The name field stays empty; the source path travels in the third field.
        return {DetailLinkAction::Open, QString(), link.path};
    case DetailLinkKind::None:
        break;
    }
    return {};
}

QString TDetailFileList::AccessibleName(const TTalvoProject& project, const QString& href) const {
    const DetailLink link = ParseDetailLink(href);
    switch (link.kind) {
    case DetailLinkKind::ToggleFolder:
        // The name follows the current state, so it tells whether a click would collapse or
        // expand.
        return MesgFormat(IsExpanded(link.path) ? Msg::FolderExpandedName
                                                : Msg::FolderCollapsedName,
                          {FolderDisplay(link.path)});
    case DetailLinkKind::ExpandBelow:
        return MesgFormat(Msg::ExpandBelowName, {FolderDisplay(link.path)});
    case DetailLinkKind::FolderFailures:
        return ProblemsName(FolderAt(project, link.index), &FolderName);
    case DetailLinkKind::EntryFailures:
        return ProblemsName(EntryAt(project, link.index), &EntryName);
    case DetailLinkKind::Open:
        return MesgFormat(Msg::OpenName, {SourceName(link.path)});
    case DetailLinkKind::None:
        break;
    }
    return QString();
}

void TDetailFileList::CollapseAll() {
    FShowFolders.clear();
    // Marking the choice keeps the next Build from expanding the parents again.
    fExpansionChosen = true;
}

void TDetailFileList::ShowFolders(const TTalvoProject& project) {
    CollapseAll();
    // Only the parents are expanded, so every folder is visible but none shows its files.
    ExpandParents(project);
}

void TDetailFileList::ShowErrors(const TTalvoProject& project) {
    CollapseAll();
    // Each failing folder or entry, and each omitted entry, opens its containing folder and all
    // ancestors up to the root.
    for (const auto& folder : project.FSourceDirList)
        if (folder->Failures > 0)
            ExpandWithAncestors(FolderPart(folder->TargetDir));
    for (const auto& entry : project.FSourceList)
        if (entry->Failures > 0 || entry->Omitted())
            ExpandWithAncestors(FolderPart(entry->DerivePath));
}

void TDetailFileList::ExpandAll(const TTalvoProject& project) {
    ExpandWithin(project, QString());
}

void TDetailFileList::Collapse(const QString& folder) {
    // The empty path is the root, and every folder lies below it.
    if (folder.isEmpty()) {
        FShowFolders.clear();
        return;
    }
    FShowFolders.erase(folder);
    // Every text that begins with the prefix sorts right from where the prefix would.
    const QString below = folder + u'\\';
    // Collapsing "A" removes "A\B" and "A\B\C" but keeps "A 2", because the prefix ends with the
    // separator.
    auto it = FShowFolders.lower_bound(below);
    while (it != FShowFolders.end() && it->startsWith(below))
        it = FShowFolders.erase(it);
}

void TDetailFileList::ExpandParents(const TTalvoProject& project) {
    for (const auto& folder : project.FSourceDirList)
        FShowFolders.insert(FolderPart(folder->TargetDir));
}

void TDetailFileList::ExpandWithAncestors(QString folder) {
    for (;;) {
        // The root is inserted too, since the loop ends only after the empty path has been added.
        FShowFolders.insert(folder);
        if (folder.isEmpty())
            return;
        folder = FolderPart(folder);
    }
}

void TDetailFileList::ExpandWithin(const TTalvoProject& project, const QString& folder) {
    fExpansionChosen = true;
    // ExpandAll passes the empty root, which takes in every folder record.
    for (const auto& record : project.FSourceDirList)
        if (IsWithinFolder(record->TargetDir, folder))
            ExpandWithAncestors(record->TargetDir);
    // Files the layout did not place (player files, rewritten paths) have no folder record.
    std::optional<QString> last;
    for (const auto& entry : project.FSourceList) {
        QString own = FolderPart(entry->DerivePath);
        // Comparing with the previous entry's folder skips runs of entries in one folder. A folder
        // met again later is inserted again, which the set ignores.
        if (own != last && IsWithinFolder(own, folder))
            ExpandWithAncestors(own);
        last = std::move(own);
    }
}

} // namespace talvo
