#pragma once
// The links of the detail file list. A link's first character says what it does: "?" +
// folder toggles the folder, "*" + folder expands everything below it, "$" + folder index
// and "#" + entry index show failures, and anything else is a path to open. Folder and
// path are percent-encoded, so that a name with quotes, "<", "&" or "#" neither breaks the
// HTML nor passes for another kind, and the link survives a round trip through QUrl.
#include <QString>

namespace talvo {

enum class DetailLinkKind { None, ToggleFolder, ExpandBelow, FolderFailures, EntryFailures, Open };

struct DetailLink {
    DetailLinkKind kind = DetailLinkKind::None;
    QString path;   // the folder to toggle or expand, or the path to open
    int index = -1; // failures: in FSourceDirList or FSourceList; -1 when it is no index
};

QString DetailLinkHref(const DetailLink& link);
DetailLink ParseDetailLink(const QString& href);

} // namespace talvo
