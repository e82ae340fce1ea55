// The detail file list of the project editor, read back as the editor's view reads it: the
// HTML is laid out by a text document and its links are taken from there.
#include "SourceScanFixture.h"

#include "project/DetailFileList.h"
#include "project/DetailLinks.h"
#include "project/ProjectSummary.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

using namespace talvo;

namespace {

// A player with a rule against wave files and one against folders named "Bad".
const QByteArray kRuleProfiles = "[Custom]\n"
                                 "Title=Custom\n"
                                 "Structure0=Free\n"
                                 "Check1Type=NONE\n"
                                 "Check1Rule=\\.wav$\n"
                                 "Check1Tone=ERROR\n"
                                 "Check1Text=No wave files\n"
                                 "Check2Kind=FOLDER\n"
                                 "Check2Type=NONE\n"
                                 "Check2Rule=\\\\Bad\\\\$\n"
                                 "Check2Tone=WARN\n"
                                 "Check2Text=No bad folders\n";

// One link as the view sees it: its href, the joined text of all its fragments, and the foreground
// colour of its first fragment.
struct ShownLink {
    QString href;
    QString text;
    QColor colour;
};

// The list as its view shows it: the text of every row and the links in order.
struct ShownList {
    // One string per table row, its cells joined by tabs.
    QStringList rows;
    QList<ShownLink> links;
    // The text of each italic fragment anywhere in the table, in the order met.
    QStringList italics;

    // Searches all rows joined by newlines, so any substring of any row counts as shown.
    bool Shows(const QString& text) const { return rows.join(u'\n').contains(text); }
    QStringList Hrefs() const {
        QStringList hrefs;
        for (const ShownLink& link : links)
            hrefs << link.href;
        return hrefs;
    }
    // Returns the first link with that href, or nothing; tests use it both as a presence check and
    // to read the link's colour.
    std::optional<ShownLink> Link(const QString& href) const {
        for (const ShownLink& link : links)
            if (link.href == href)
                return link;
        return std::nullopt;
    }
};

// A link may be split into several fragments where its character format changes, so an anchor
// fragment with the same href as the last link collected is added to that link's text instead of
// starting a new one.
void AddFragments(const QTextBlock& block, ShownList& shown) {
    QList<ShownLink>& links = shown.links;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.fontItalic())
            shown.italics << it.fragment().text();
        if (!format.isAnchor())
            continue;
        // The comparison is with the last link collected so far, even across cells and rows, so
        // two links in a row with the same href count as one.
        if (!links.isEmpty() && links.back().href == format.anchorHref())
            links.back().text += it.fragment().text();
        else
            links.append(
                ShownLink{format.anchorHref(), it.fragment().text(), format.foreground().color()});
    }
}

// The rows with their cells separated by tabs.
ShownList Show(const QString& html) {
    // Laying the HTML out in a QTextDocument gives the table as the editor's view gets it,
    // including spans and character formats.
    QTextDocument document;
    document.setHtml(html);
    ShownList shown;
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    // The whole list must be a single top-level table; otherwise the expectation fails and the
    // loop below adds no rows.
    const auto* table = frames.size() == 1 ? qobject_cast<QTextTable*>(frames.front()) : nullptr;
    EXPECT_TRUE(table) << "the list is one table";
    for (int row = 0; table && row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns a spanning cell for each column it covers, but its column() is the
            // first of them; skipping the others gives each cell once.
            if (cell.column() != column)
                continue; // spanned
            QString text;
            // A cell can hold several blocks; their texts are joined with no separator.
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                text += it.currentBlock().text();
                AddFragments(it.currentBlock(), shown);
            }
            cells << text;
        }
        shown.rows << cells.join(u'\t');
    }
    return shown;
}

// Href of the link that expands or collapses one folder, given relative to the source root with
// backslashes; "" is the root.
QString Toggle(const QString& folder) {
    return DetailLinkHref({DetailLinkKind::ToggleFolder, folder});
}

// Href of the link that expands a folder together with every folder below it.
QString Star(const QString& folder) {
    return DetailLinkHref({DetailLinkKind::ExpandBelow, folder});
}

// Index of the source entry with that derive path in the project's list, or -1; failure links name
// entries by this index.
int EntryIndex(const TTalvoProject& project, const QString& derivePath) {
    for (size_t i = 0; i < project.FSourceList.size(); ++i)
        if (project.FSourceList[i]->DerivePath == derivePath)
            return int(i);
    return -1;
}

using Folders = std::set<QString>;

class DetailFileListTest : public test::SourceScanFixture {
protected:
    // The rule profiles are loaded before any scan, so every scanned project is checked against
    // the wave file and "Bad" folder rules.
    void SetUp() override {
        SourceScanFixture::SetUp();
        LoadProfiles(kRuleProfiles);
    }

    // A file in the root and the folders A, A\B, AB and C.
    std::unique_ptr<TTalvoProject> Album() {
        // Files are written under the fixture's source folder, then one source line naming
        // "/Album" is scanned into a project.
        Make({"Album/r.mp3", "Album/A/a1.mp3", "Album/A/B/b1.mp3", "Album/AB/x.mp3",
              "Album/C/c1.mp3"});
        return Scan("", Source("/Album").toUtf8() + " | =\n");
    }

    // Keeps its set of expanded folders between Build and Click calls, so each step of a test
    // builds on the ones before it.
    TDetailFileList list_;
};

TEST_F(DetailFileListTest, FirstListShowsEveryFolderAndTheFilesOfTheTopLevels) {
    // The list is first built for a project with no entries, and the album's build that follows
    // must still show the expected expanded folders.
    const TTalvoProject empty{QStringLiteral("New")};
    list_.Build(empty);
    const auto project = Album();
    const ShownList shown = Show(list_.Build(*project));
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A"}));
    EXPECT_EQ(shown.rows.front(), "Target path\tSource path\tDate\tSize");
    for (const QString folder : {"", "A", "A\\B", "AB", "C"})
        EXPECT_TRUE(shown.Link(Toggle(folder))) << folder.toStdString();
    EXPECT_TRUE(shown.Shows("r.mp3"));
    EXPECT_TRUE(shown.Shows("A\\a1.mp3"));
    // b1.mp3 lies in A\B and c1.mp3 in C, and neither folder is in the expanded set.
    EXPECT_FALSE(shown.Shows("b1.mp3"));
    EXPECT_FALSE(shown.Shows("c1.mp3"));
    EXPECT_TRUE(shown.Link(DetailLinkHref({DetailLinkKind::Open, Source("/Album/A/a1.mp3")})));

    // With everything collapsed, only the root's own toggle and star links remain.
    list_.CollapseAll();
    EXPECT_EQ(Show(list_.Build(*project)).Hrefs(), QStringList({Toggle(""), Star("")}))
        << "a list collapsed by the operator stays collapsed";
}

TEST_F(DetailFileListTest, FolderLinksExpandAndCollapseWithEverythingBelow) {
    const auto project = Album();
    list_.Build(*project);
    // Rebuild means the caller must call Build again to see the change.
    EXPECT_EQ(list_.Click(*project, Toggle("A\\B")).kind, DetailLinkAction::Rebuild);
    EXPECT_TRUE(Show(list_.Build(*project)).Shows("A\\B\\b1.mp3"));

    // Collapsing A also drops A\B from the expanded set, not just A.
    list_.Click(*project, Toggle("A"));
    EXPECT_EQ(list_.ExpandedFolders(), Folders({""}));
    const ShownList collapsed = Show(list_.Build(*project));
    EXPECT_FALSE(collapsed.Link(Toggle("A\\B"))) << "the row of a folder in a collapsed one";
    // AB starts with the same letter as A but is not below it, so collapsing A leaves its row in
    // place.
    EXPECT_TRUE(collapsed.Link(Toggle("AB")));

    // Expanding A again restores only A; A\B, dropped when A collapsed, stays closed.
    list_.Click(*project, Toggle("A"));
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A"}));
    EXPECT_FALSE(Show(list_.Build(*project)).Shows("b1.mp3"));

    list_.Click(*project, Toggle(""));
    EXPECT_TRUE(list_.ExpandedFolders().empty());
}

TEST_F(DetailFileListTest, StarExpandsTheFolderAndItsSubFoldersOnly) {
    const auto project = Album();
    // Starting from a collapsed list, the star also adds the root to the set, so the expanded
    // folder's row can be seen.
    list_.CollapseAll();
    EXPECT_EQ(list_.Click(*project, Star("A")).kind, DetailLinkAction::Rebuild);
    // AB is not taken with A in spite of the shared first letter.
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A", "A\\B"}));
    list_.Click(*project, Star(""));
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A", "A\\B", "AB", "C"}));

    list_.CollapseAll();
    // ExpandAll gives the same set as the star on the root.
    list_.ExpandAll(*project);
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A", "A\\B", "AB", "C"}));
}

TEST_F(DetailFileListTest, FailuresShowRedAndShowErrorsOpensTheWayToThem) {
    // x.wav breaks the wave rule and D\Bad the folder rule; E and its file break none.
    Make({"Album/ok.mp3", "Album/A/B/x.wav", "Album/A/B/y.mp3", "Album/D/Bad/z.mp3",
          "Album/E/e.mp3"});
    const auto project = Scan("", Source("/Album").toUtf8() + " | =\n");
    const int wave = EntryIndex(*project, "A\\B\\x.wav");
    // FindSourceDir gives the folder's index, which folder failure links carry.
    const int bad = project->FindSourceDir("D\\Bad");
    ASSERT_GE(wave, 0);
    ASSERT_GE(bad, 0);

    // Only the folders on the way to a failure are opened: "", A and A\B lead to x.wav, while D is
    // enough to show the row of the failing folder D\Bad.
    list_.ShowErrors(*project);
    EXPECT_EQ(list_.ExpandedFolders(), Folders({"", "A", "A\\B", "D"}));

    const ShownList shown = Show(list_.Build(*project));
    // A cross marks a failing entry and a check mark a passing one; the bracket gives the number
    // of problems.
    EXPECT_TRUE(shown.Shows(QStringLiteral("\u2716 A\\B\\x.wav [1 problem]")));
    EXPECT_TRUE(shown.Shows(QStringLiteral("\u2714 A\\B\\y.mp3")));
    EXPECT_TRUE(shown.Shows("D\\Bad\\ (1 file) [1 problem]"));
    const QColor red("#a00000");
    const QColor green("#008000");
    // A star link is red when anything below its folder fails, whether a file or a folder, and
    // green otherwise.
    EXPECT_EQ(shown.Link(Star("A"))->colour, red) << "a failing file below";
    EXPECT_EQ(shown.Link(Star("D"))->colour, red) << "a failing folder below";
    EXPECT_EQ(shown.Link(Star("D\\Bad"))->colour, red);
    EXPECT_EQ(shown.Link(Star("E"))->colour, green);
    // An entry failure link carries the entry's index and no folder.
    EXPECT_EQ(shown.Link(DetailLinkHref({DetailLinkKind::EntryFailures, {}, wave}))->colour, red);

    const DetailLinkAction file =
        list_.Click(*project, DetailLinkHref({DetailLinkKind::EntryFailures, {}, wave}));
    EXPECT_EQ(file.kind, DetailLinkAction::ShowFailures);
    // The title is the bare file name and the text lists each failing rule's text after a bullet.
    EXPECT_EQ(file.title, "x.wav");
    EXPECT_EQ(file.text, QStringLiteral("\u25cf No wave files"));
    const DetailLinkAction folder =
        list_.Click(*project, DetailLinkHref({DetailLinkKind::FolderFailures, {}, bad}));
    EXPECT_EQ(folder.kind, DetailLinkAction::ShowFailures);
    EXPECT_EQ(folder.title, "Bad");
    EXPECT_EQ(folder.text, QStringLiteral("\u25cf No bad folders"));
}

TEST_F(DetailFileListTest, PlayerFilesAndChangedPathsAreMarked) {
    const QString boot = folders_.Path("/boot.bin");
    test::WriteFile(boot, "b");
    // The AutoCopy line makes the player profile copy boot.bin to \Sys\boot.bin, adding an entry
    // with no source folder of its own.
    LoadProfiles(kRuleProfiles + "AutoCopy1=" + boot.toUtf8() + "|\\Sys\\boot.bin\n");
    Make({"Album/A/a1.mp3"});
    // SequenceFileNames=1 gives numbered target names, so A\a1.mp3 becomes 001\001.mp3 and is
    // marked as rewritten.
    const auto project = Scan("SequenceFileNames=1", Source("/Album").toUtf8() + " | =\n");
    list_.ExpandAll(*project);
    const ShownList shown = Show(list_.Build(*project));
    ASSERT_EQ(shown.rows.size(), 7) << shown.rows.join(u'\n').toStdString();
    // Header, root, the numbered folder and its file, the player's folder and file, totals.
    EXPECT_TRUE(shown.rows[3].contains("001\\001.mp3 [rewritten]\t" + Source("/Album/A/a1.mp3")))
        << shown.rows.join(u'\n').toStdString();
    // The player's folder row is the only italic text in the list.
    EXPECT_EQ(shown.italics, QStringList({"\\Sys\\"}));
    EXPECT_TRUE(shown.rows[5].startsWith(QStringLiteral("\u2714 (player file)\t\t")))
        << "no source to open";
    // boot.bin exists on disk, yet the player file row carries no link to open it.
    EXPECT_FALSE(shown.Link(DetailLinkHref({DetailLinkKind::Open, boot})));
}

TEST_F(DetailFileListTest, LinksToMissingEntriesDoNothing) {
    const auto project = Album();
    list_.Build(*project);
    const Folders before = list_.ExpandedFolders();
    // Out of range, negative, empty, signed, spaced and trailing-character indices after either
    // prefix, and an empty href, must all be ignored.
    for (const QString href : {"$99", "#99", "$-1", "#-1", "$", "#", "#1x", "$+1", "# 1", ""}) {
        EXPECT_EQ(list_.Click(*project, href).kind, DetailLinkAction::None) << href.toStdString();
        EXPECT_EQ(list_.AccessibleName(*project, href), QString()) << href.toStdString();
    }
    // No ignored click may change which folders are expanded.
    EXPECT_EQ(list_.ExpandedFolders(), before);
}

TEST_F(DetailFileListTest, HostileNamesShowAsTheyAreAndTheirLinksKeepTheirKind) {
    // The name holds characters with a meaning in HTML and in URLs: a quote, angle brackets, an
    // ampersand, a hash and a percent sign.
    const QString hostile = QStringLiteral("a\"<b>&#x%41.mp3");
    // Folder names starting with "#" and "?" and holding "*" test that folder hrefs keep those
    // characters as they are.
    Make({"Album/#1/" + hostile, "Album/?2/*3/t.mp3"});
    const auto project = Scan("", Source("/Album").toUtf8() + " | =\n");
    list_.ExpandAll(*project);
    const ShownList shown = Show(list_.Build(*project));
    EXPECT_TRUE(shown.Shows("#1\\" + hostile));
    EXPECT_TRUE(shown.Shows(Source("/Album/#1/" + hostile)));
    EXPECT_TRUE(shown.Shows("?2\\*3\\t.mp3"));

    // The view hands a link over as a URL: every link must come back as it was written.
    for (const ShownLink& link : shown.links)
        EXPECT_EQ(QUrl(link.href).toString(QUrl::FullyEncoded), link.href)
            << link.href.toStdString();

    const QString open = DetailLinkHref({DetailLinkKind::Open, Source("/Album/#1/" + hostile)});
    ASSERT_TRUE(shown.Link(open));
    const DetailLinkAction opened = list_.Click(*project, open);
    EXPECT_EQ(opened.kind, DetailLinkAction::Open);
    EXPECT_EQ(opened.text, Source("/Album/#1/" + hostile));

    // A folder below is collapsed before its parent, so each toggle finds its folder still shown;
    // afterwards only the root stays expanded.
    for (const QString folder : {"#1", "?2\\*3", "?2"}) {
        ASSERT_TRUE(shown.Link(Toggle(folder))) << folder.toStdString();
        ASSERT_TRUE(shown.Link(Star(folder))) << folder.toStdString();
        list_.Click(*project, Toggle(folder));
        EXPECT_FALSE(list_.IsExpanded(folder)) << folder.toStdString();
    }
    EXPECT_EQ(list_.ExpandedFolders(), Folders({""}));
}

TEST_F(DetailFileListTest, AccessibleNamesSayWhatALinkDoes) {
    Make({"Album/A/x.wav"});
    const auto project = Scan("", Source("/Album").toUtf8() + " | =\n");
    list_.Build(*project);
    // x.wav breaks the wave rule, so both its entry and its folder A have failure links to name.
    const int wave = EntryIndex(*project, "A\\x.wav");
    const struct {
        QString href;
        QString name;
    } cases[] = {
        {Toggle(""), "Folder \\, expanded. Press Enter to collapse it."},
        {Toggle("A"), "Folder A\\, collapsed. Press Enter to expand it."},
        {Star("A"), "Expand all folders in A\\"},
        {DetailLinkHref({DetailLinkKind::EntryFailures, {}, wave}),
         "Problems with x.wav. Press Enter to show them."},
        {DetailLinkHref({DetailLinkKind::FolderFailures, {}, project->FindSourceDir("A")}),
         "Problems with A. Press Enter to show them."},
        {DetailLinkHref({DetailLinkKind::Open, Source("/Album/A/x.wav")}), "Open x.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list_.AccessibleName(*project, c.href), c.name) << c.href.toStdString();
}

TEST_F(DetailFileListTest, LastRowHoldsTheTotals) {
    const auto project = Album();
    const ShownList shown = Show(list_.Build(*project));
    // The totals row has two cells, since a spanning cell is counted once: the summary text, then
    // the total size.
    EXPECT_EQ(shown.rows.back(),
              "TOTAL: " + ProjectSummaryText(TargetTotals(*project), false, false) + "\t5 bytes");
}

} // namespace
