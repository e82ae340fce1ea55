// The printed report of a scanned project, drawn into a PDF file and read back.
#include "report/ReportPdf.h"

#include "PdfText.h"
#include "project/SourceScanFixture.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// The lines of a page as a reader sees them, blanks collapsed.
QStringList LinesOf(const QString& page) {
    QStringList lines;
    // Lines that are blank once trimmed are dropped, and simplified() turns each inner run of
    // spaces into one space, so "  1.  Main folder   3 " is compared as "1. Main folder 3".
    for (const QString& line : page.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

class ProjectReportTest : public test::SourceScanFixture {
protected:
    QString Pdf(const TTalvoProject& project, PrintSize size) {
        // Every call writes to the same report.pdf under folders_, so each later call in a test
        // writes to the file of the earlier one.
        const QString file = folders_.Path("/report.pdf");
        QString error;
        // EXPECT rather than ASSERT: a failed print still returns the path, and the error text is
        // added to the failure message.
        EXPECT_TRUE(PrintToPdf(project, size, file, &error)) << error.toStdString();
        return file;
    }

    // Two numbered folders from two source folders, below one parent folder.
    std::unique_ptr<TTalvoProject> Talks() {
        // Three files in two source folders: two in "Talk One", one in "Talk Two", which become
        // the counts 2 and 1 in the report.
        Make({"Talk One/a.mp3", "Talk One/b.mp3", "Talk Two/c.mp3"});
        return Scan("ProjectTitle=Talks", Source("/Talk One").toUtf8() + " | A\\1\\=\n" +
                                              Source("/Talk Two").toUtf8() + " | A\\2\\=\n");
    }
};

TEST_F(ProjectReportTest, FilesInTheRootPrintTheHeaderAndTheMainFolder) {
    Make({"Root/a.mp3", "Root/b.mp3", "Root/c.mp3"});
    // The target before '=' is empty, so every file lands in the root, and the report lists it as
    // the main folder.
    const auto project = Scan("ProjectTitle=Bedtime", Source("/Root").toUtf8() + " | =\n");
    const QStringList pages = test::PdfPages(Pdf(*project, PrintSize::FullPage));
    ASSERT_EQ(pages.size(), 1);
    // The title, then the column header, then one numbered line with label and count: "1." number,
    // "Main folder" label, 3 files.
    EXPECT_EQ(LinesOf(pages[0]), (QStringList{"Bedtime", "Folder Files", "1. Main folder 3"}));
}

TEST_F(ProjectReportTest, NumberedFoldersShowTheirSourceFoldersBelowTheirParent) {
    const QString file = Pdf(*Talks(), PrintSize::FullPage);
    // The parent line "A\" has no number and no count; each folder label is its target folder name
    // followed by its source folder's name.
    EXPECT_EQ(LinesOf(test::PdfText(file)),
              (QStringList{"Talks", "Folder Files", "A\\", "1. 1 Talk One 2", "2. 2 Talk Two 1"}));
    // The folders are indented one level below their parent.
    double parent = -1;
    double label = -1;
    for (const test::PdfWord& word : test::PdfWords(file)) {
        if (word.text == "A\\")
            parent = word.left;
        // Only the first "Talk" is kept, which is the first word of folder 1's label; without the
        // label < 0 check, the word on folder 2's line would replace it.
        if (word.text == "Talk" && label < 0)
            label = word.left;
    }
    // Both start at -1, so this fails when "A\" was never found, before the comparison below can
    // pass by accident.
    ASSERT_GT(parent, 0);
    EXPECT_GT(label, parent);
}

TEST_F(ProjectReportTest, ALongListGoesOnOnNewPagesWithTheirNumberInTheHeader) {
    QByteArray files;
    for (int i = 1; i <= 130; ++i) {
        // Padding to three digits with '0' gives 7 -> "F007" and 130 -> "F130".
        const QString folder = QStringLiteral("F%1").arg(i, 3, 10, QChar(u'0'));
        Make({folder + "/a.mp3"});
        files += Source("/" + folder).toUtf8() + " | " + folder.toUtf8() + "\\=\n";
    }
    // Medium size with 130 folders must run past one page, which ASSERT_GE checks below.
    const QStringList pages =
        test::PdfPages(Pdf(*Scan("ProjectTitle=Long", files), PrintSize::Medium));
    ASSERT_GE(pages.size(), 2);
    QStringList folders;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = LinesOf(pages[page]);
        ASSERT_GE(lines.size(), 3) << "page " << page + 1;
        EXPECT_EQ(lines[0], "Long");
        // Later pages put their page number in the header: page index 1 gives "Folder (page 2)
        // Files".
        EXPECT_EQ(lines[1], page == 0 ? QStringLiteral("Folder Files")
                                      : QStringLiteral("Folder (page %1) Files").arg(page + 1));
        // mid(2) drops the title and header, leaving only folder lines; joining them across pages
        // checks that no folder is lost or repeated at a page break.
        folders += lines.mid(2);
    }
    ASSERT_EQ(folders.size(), 130);
    // For i = 7 the expected line is "7. F007 1": number, label, one file.
    for (int i = 1; i <= 130; ++i)
        EXPECT_EQ(folders[i - 1], QStringLiteral("%1. F%2 1").arg(i).arg(i, 3, 10, QChar(u'0')));
}

// The counts end where the printed area ends: 90 mm, 120 mm or the page's width, less the
// offset of 3 mm and twice the margin.
TEST_F(ProjectReportTest, EachSizeEndsItsCountsWhereItsAreaEnds) {
    const auto project = Talks();
    const struct {
        PrintSize size;
        double countsEndMm;
    } cases[] = {{PrintSize::Narrow, 90 - 3 - 10},
                 {PrintSize::Medium, 120 - 3 - 14},
                 {PrintSize::FullPage, 210 - 3 - 20}};
    for (const auto& c : cases) {
        double filesEnd = -1;
        // The right edge of the header's "Files" marks where the counts column ends.
        for (const test::PdfWord& word : test::PdfWords(Pdf(*project, c.size)))
            if (word.text == "Files")
                filesEnd = word.right;
        // Millimetres to points: Narrow 77 mm * 72 / 25.4 is about 218.3 pt, Medium 103 mm about
        // 292.0 pt, FullPage 187 mm about 530.1 pt, each within 1 pt.
        EXPECT_NEAR(filesEnd, c.countsEndMm * 72 / 25.4, 1.0) << int(c.size);
    }
}

TEST_F(ProjectReportTest, AFileThatCannotBeWrittenIsAFailureWithItsReason) {
    // A plain file named "plain" makes "/plain/report.pdf" a path below a file, which cannot be
    // created.
    test::WriteFile(folders_.Path("/plain"), "x");
    QString error;
    EXPECT_FALSE(
        PrintToPdf(*Talks(), PrintSize::Narrow, folders_.Path("/plain/report.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace talvo
