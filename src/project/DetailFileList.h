#pragma once
// The detail file list of the project editor without its view: which target folders are
// expanded, the list as HTML, what a click on one of its links does and what a screen
// reader says for a link. The editor shows the HTML and acts on the answers.
#include <QString>
#include <set>

namespace talvo {

class TTalvoProject;

// What the editor does after a click on a link.
struct DetailLinkAction {
    enum Kind { None, Rebuild, ShowFailures, Open };
    Kind kind = None;
    QString title = {}; // ShowFailures: the folder's last name or the file name
    QString text = {};  // ShowFailures: the failure text; Open: the path to open with the desktop
};

class TDetailFileList {
public:
    // The list of the project as HTML. Until the operator chooses what to expand, the
    // list shows the folders (as ShowFolders).
    QString Build(const TTalvoProject& project);
    // The action for a link of the list; the folder links change the expanded folders.
    // A link to an index the project does not have does nothing.
    DetailLinkAction Click(const TTalvoProject& project, const QString& href);
    // What the view is called while the link has the keyboard focus; empty for a link that
    // names nothing of the project.
    QString AccessibleName(const TTalvoProject& project, const QString& href) const;

    // The four buttons.
    void CollapseAll();
    // Expands the parent of every target folder, so that every folder row shows.
    void ShowFolders(const TTalvoProject& project);
    // Where the failures and left-out entries are.
    void ShowErrors(const TTalvoProject& project);
    void ExpandAll(const TTalvoProject& project);

    bool IsExpanded(const QString& folder) const { return FShowFolders.count(folder) > 0; }
    const std::set<QString>& ExpandedFolders() const { return FShowFolders; }

private:
    void Collapse(const QString& folder);
    // The parent of every folder record.
    void ExpandParents(const TTalvoProject& project);
    void ExpandWithAncestors(QString folder);
    // Every folder within the given one (every folder for the root), with its ancestors.
    void ExpandWithin(const TTalvoProject& project, const QString& folder);

    // Target folders, compared exactly as the layout compares them; "" is the root.
    std::set<QString> FShowFolders;
    bool fExpansionChosen = false;
};

} // namespace talvo
