// Projects with tens of thousands of file specifications: each is placed once, in order,
// and the scan stays linear in their number (a quadratic one took minutes here).
#include "SourceScanFixture.h"

using namespace talvo;

namespace {

constexpr int kSpecs = 20000;

class LargeProjectsTest : public test::SourceScanFixture {};

TEST_F(LargeProjectsTest, ThousandsOfFilesEachNamedByItsOwnSpecification) {
    QStringList files;
    QByteArray specs;
    for (int i = 0; i < kSpecs; ++i) {
        const QString name = QStringLiteral("Lib/t%1.mp3").arg(i, 5, 10, QChar(u'0'));
        files << name;
        specs += Source("/" + name).toUtf8() + " | Out\\=\n";
    }
    Make(files);
    const auto project = Scan(QByteArray(), specs);
    ASSERT_EQ(project->FSourceList.size(), size_t(kSpecs));
    EXPECT_TRUE(project->FSourceList.front()->TargetPath.endsWith("t00000.mp3"));
    EXPECT_TRUE(project->FSourceList.back()->TargetPath.endsWith("t19999.mp3"));
}

// Every naming after the first is a duplicate target, left out.
TEST_F(LargeProjectsTest, OneFolderNamedThousandsOfTimesIsCopiedOnce) {
    Make({"Lib/a.mp3", "Lib/b.mp3"});
    QByteArray specs;
    for (int i = 0; i < kSpecs; ++i)
        specs += Source("/Lib").toUtf8() + " | Out\\=\n";
    const auto project = Scan(QByteArray(), specs);
    QStringList copied;
    for (const auto& entry : project->FSourceList)
        if (!entry->Omitted())
            copied << entry->TargetPath;
    EXPECT_EQ(copied, QStringList({"Out\\a.mp3", "Out\\b.mp3"}));
    EXPECT_EQ(project->FDuplicateCount, 2 * (kSpecs - 1));
}

} // namespace
