/*
 * Writes the detail list as one HTML table in a single pass over the source list. The writer first
 * maps each folder record's target folder to its index and marks every folder holding a problem,
 * together with its ancestors. Html then walks the entries in order; on each change of folder,
 * EnterFolder writes the rows of folders not met before and says whether that folder's files show.
 * Folder rows carry a toggle link, counts, a failure link and a star coloured by the problem
 * marks; file rows carry state, paths, date and size.
 */
#include "project/DetailListHtml.h"

#include "project/DetailLinks.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "project/TargetFolderPaths.h"
#include "support/FileNameBytes.h"
#include "support/HtmlColours.h"
#include "support/SizeFormat.h"
#include "support/Translation.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <optional>

namespace talvo {

namespace {

// Pixels of left padding per folder level; a file row sits one level deeper than its folder.
constexpr int kIndentPerLevel = 11;
const char* const kTriangle = "#ffb020";
const char* const kFolderGrey = "#606074";
const char* const kInjectedGreen = "#508030";

bool HasProblems(const TSourceRec& entry) {
    return entry.Failures > 0 || entry.Omitted();
}

bool HasProblems(const TSourceDirRec& folder) {
    return folder.Failures > 0 || folder.Excluded;
}

// A target path that starts with "\" names a player file, which has no source to show.
bool IsPlayerFile(const TSourceRec& entry) {
    return entry.TargetPath.startsWith(u'\\');
}

class DetailListWriter {
public:
    // When two folder records share a TargetDir, the later index replaces the earlier one in
    // folderIndex_.
    DetailListWriter(const TTalvoProject& project, const std::set<QString>& expanded)
        : p_(project), expanded_(expanded) {
        for (size_t i = 0; i < p_.FSourceDirList.size(); ++i)
            folderIndex_.insert(p_.FSourceDirList[i]->TargetDir, int(i));
        NoteProblems();
    }

    QString Html() {
        // Most of a row is markup; this is about what a file row takes.
        html_.reserve(qsizetype(p_.FSourceList.size()) * 400 + 1000);
        html_ += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
        HeaderRow();
        // An empty optional rather than an empty string, so that the first entry enters its folder
        // even when that folder is the root "".
        std::optional<QString> lastFolder;
        bool lastShown = false;
        for (size_t i = 0; i < p_.FSourceList.size(); ++i) {
            const TSourceRec& entry = *p_.FSourceList[i];
            // Omitted entries get no row, but i still counts them, so a failure link's index stays
            // the entry's position in FSourceList.
            if (entry.Omitted())
                continue;
            const QString folder = FolderPart(entry.DerivePath);
            // Consecutive entries of one folder share one EnterFolder call. A folder met again
            // after another returns its cached answer and writes no second row.
            if (folder != lastFolder) {
                lastShown = EnterFolder(folder);
                lastFolder = folder;
            }
            if (lastShown)
                FileRow(int(i), entry, FolderLevel(folder));
        }
        TotalsRow();
        html_ += QStringLiteral("</table>");
        return html_;
    }

private:
    // Every folder with a failure or omission in it or below it, with its ancestors.
    void NoteProblems() {
        for (const auto& entry : p_.FSourceList)
            if (HasProblems(*entry))
                NoteProblem(FolderPart(entry->DerivePath));
        for (const auto& folder : p_.FSourceDirList)
            if (HasProblems(*folder))
                NoteProblem(folder->TargetDir);
    }

    // Climbs through FolderPart towards the root. It stops at the first folder already marked,
    // whose ancestors were marked with it, or after marking the root "".
    void NoteProblem(QString folder) {
        while (!troubled_.contains(folder)) {
            troubled_.insert(folder);
            if (folder.isEmpty())
                return;
            folder = FolderPart(folder);
        }
    }

    // Writes the rows of the folder and of its ancestors not met before, parent first;
    // true when the folder's files show.
    bool EnterFolder(const QString& folder) {
        const auto known = contentsShown_.constFind(folder);
        if (known != contentsShown_.cend())
            return *known;
        // The chain runs from the folder up to the first folder whose parent was already met, or
        // up to the root. Example: expanded = {"", P}, folder F with parent P, nothing met yet,
        // gives the chain F, P, "". Walking down from the root: the root's row and contents show,
        // then P's row and contents show, then F's row shows but F is not expanded. EnterFolder
        // returns false, so F's files are skipped.
        QStringList chain{folder};
        while (!chain.back().isEmpty() && !contentsShown_.contains(FolderPart(chain.back())))
            chain.append(FolderPart(chain.back()));
        for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
            // The root's row always shows; any other row shows only when its parent's contents
            // show. For the top of the chain, that parent is already in contentsShown_.
            const bool rowShown = it->isEmpty() || contentsShown_.value(FolderPart(*it));
            const bool expanded = expanded_.count(*it) > 0;
            contentsShown_.insert(*it, rowShown && expanded);
            if (rowShown)
                FolderRow(*it, expanded);
        }
        return contentsShown_.value(folder);
    }

    void HeaderRow() {
        html_ += QStringLiteral("<tr><th align=\"left\">") + MesgText(Msg::TargetPathHeading) +
                 QStringLiteral("</th><th align=\"left\">") + MesgText(Msg::SourcePathHeading) +
                 QStringLiteral("</th><th align=\"left\">") + MesgText(Msg::DateHeading) +
                 QStringLiteral("</th><th align=\"right\">") + MesgText(Msg::SizeHeading) +
                 QStringLiteral("</th></tr>");
    }

    void FolderRow(const QString& folder, bool expanded) {
        // The cell spans all four columns; the triangle points down for an expanded folder and
        // right for a collapsed one.
        OpenCell(QStringLiteral(" colspan=\"4\""), FolderLevel(folder) * kIndentPerLevel);
        Link({DetailLinkKind::ToggleFolder, folder},
             InColour(kTriangle,
                      expanded ? QStringLiteral("&#x25bc;") : QStringLiteral("&#x25ba;")));
        const QString shown = FolderDisplay(folder).toHtmlEscaped();
        html_ += u' ' +
                 InColour(kFolderGrey, folder.startsWith(u'\\')
                                           ? QStringLiteral("<i>") + shown + QStringLiteral("</i>")
                                           : shown);
        if (folder.isEmpty() && p_.FSetDriveVolume && !p_.FDriveVolume.isEmpty())
            html_ += QStringLiteral(" [") + p_.FDriveVolume.toHtmlEscaped() + u']';
        // A folder met only through entries, with no folder record, gets no counts and no failure
        // link.
        const int index = folderIndex_.value(folder, -1);
        if (index >= 0)
            FolderFacts(*p_.SourceDirItem(index), index);
        html_ += u' ';
        // The star is dark red when a problem lies in or below the folder, and green otherwise.
        Link({DetailLinkKind::ExpandBelow, folder},
             InColour(troubled_.contains(folder) ? kHtmlDarkRed : kHtmlGreen,
                      QStringLiteral("&#x2605;")));
        html_ += QStringLiteral("</td></tr>");
    }

    void FolderFacts(const TSourceDirRec& record, int index) {
        if (record.DirCount > 0)
            html_ += QStringLiteral(" (") +
                     MesgCount(record.DirCount, Msg::FolderCount, Msg::FoldersCount) + u')';
        if (record.FileCount > 0)
            html_ += QStringLiteral(" (") +
                     MesgCount(record.FileCount, Msg::FileCount, Msg::FilesCount) + u')';
        if (record.Failures > 0)
            FailureLink({DetailLinkKind::FolderFailures, QString(), index}, record.Failures);
    }

    void FileRow(int index, const TSourceRec& entry, int folderLevel) {
        OpenCell(QString(), (folderLevel + 1) * kIndentPerLevel);
        html_ += entry.Failures > 0 ? InColour(kHtmlDarkRed, QStringLiteral("&#x2716;"))
                                    : InColour(kHtmlGreen, QStringLiteral("&#x2714;"));
        html_ += u' ';
        // Player files show a fixed label instead of their path and, having no source, get no Open
        // link in the next column.
        const QString path = IsPlayerFile(entry) ? u'(' + MesgText(Msg::PlayerFile) + u')'
                                                 : entry.DerivePath.toHtmlEscaped();
        html_ += entry.Injected ? InColour(kInjectedGreen, path) : path;
        if (entry.DerivePath != entry.TargetPath)
            html_ += u' ' + InColour(kHtmlOrange, u'[' + MesgText(Msg::Rewritten) + u']');
        if (entry.Failures > 0)
            FailureLink({DetailLinkKind::EntryFailures, QString(), index}, entry.Failures);
        html_ += QStringLiteral("</td><td>");
        if (!IsPlayerFile(entry))
            Link({DetailLinkKind::Open, entry.SourcePath},
                 ReadableName(entry.SourcePath).toHtmlEscaped());
        html_ += QStringLiteral("</td><td>");
        if (entry.FileTime.isValid())
            html_ += locale_.toString(entry.FileTime, QLocale::ShortFormat);
        html_ += QStringLiteral("</td><td align=\"right\">") + FormatSize(entry.FileSize) +
                 QStringLiteral("</td></tr>");
    }

    void TotalsRow() {
        // The totals span the first three columns; the fourth holds the project's target file
        // size, right-aligned like the file sizes above it.
        html_ += QStringLiteral("<tr><td colspan=\"3\"><b>") +
                 MesgText(Msg::TotalHeading).toUpper() + QStringLiteral(":</b> ") +
                 ProjectSummaryText(TargetTotals(p_), true, false) +
                 QStringLiteral("</td><td align=\"right\"><b>") + FormatSize(p_.TargetFileSize()) +
                 QStringLiteral("</b></td></tr>");
    }

    void OpenCell(const QString& attributes, int indent) {
        html_ += QStringLiteral("<tr><td") + attributes + QStringLiteral(" style=\"padding-left:") +
                 QString::number(indent) + QStringLiteral("px\">");
    }

    void FailureLink(const DetailLink& link, int failures) {
        html_ += u' ';
        Link(link,
             InColour(kHtmlDarkRed, QStringLiteral("<b>[") +
                                        MesgCount(failures, Msg::ProblemCount, Msg::ProblemsCount) +
                                        QStringLiteral("]</b>")));
    }

    // The href can go inside the quoted attribute as it is because DetailLinkHref percent-encodes
    // paths; the callers pass content that is already markup.
    void Link(const DetailLink& link, const QString& content) {
        html_ += QStringLiteral("<a href=\"") + DetailLinkHref(link) + QStringLiteral("\">") +
                 content + QStringLiteral("</a>");
    }

    const TTalvoProject& p_;
    // Held by reference, so the set must outlive the writer; DetailListHtml uses the writer only
    // within its own call.
    const std::set<QString>& expanded_;
    const QLocale locale_;
    QString html_;
    QHash<QString, int> folderIndex_; // TargetDir -> index in FSourceDirList
    QSet<QString> troubled_;
    // Folders met so far, and whether their contents show: their row shows and they are
    // expanded.
    QHash<QString, bool> contentsShown_;
};

} // namespace

QString DetailListHtml(const TTalvoProject& project, const std::set<QString>& expanded) {
    return DetailListWriter(project, expanded).Html();
}

} // namespace talvo
