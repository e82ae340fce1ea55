// A library ripped on another system: file and folder names in Latin-1, which no UTF-8
// decoding can read. The files are made by their bytes on the test's own file system.
#include "SourceScanFixture.h"

#include "project/FileHasher.h"
#include "support/FileNameBytes.h"

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFileBytes;

namespace {

// The helpers build paths from raw bytes, so names that are not valid UTF-8 can be written and
// looked up on the test's file system.
class Latin1NamesTest : public test::SourceScanFixture {
protected:
    // A path below the sources as the system's bytes.
    QByteArray Bytes(const QByteArray& sub) const { return EncodeFileName(Source()) + sub; }
    // This yields the QString form the scan stores as SourcePath, which is why entries are found
    // by comparing against it.
    QString Decoded(const QByteArray& sub) const { return DecodeFileName(Bytes(sub)); }

    // This is a linear search over the scanned list. A missing path is recorded as a nonfatal
    // failure and 0 is returned, so the test goes on and reports every mismatch.
    static int IndexOf(const TTalvoProject& project, const QString& sourcePath) {
        for (size_t i = 0; i < project.FSourceList.size(); ++i)
            if (project.FSourceList[i]->SourcePath == sourcePath)
                return int(i);
        ADD_FAILURE() << "no entry for " << ReadableName(sourcePath).toStdString();
        return 0;
    }
};

} // namespace

TEST_F(Latin1NamesTest, ScannedByTheirBytesAndNamedInWindows1252OnTheTarget) {
    ASSERT_TRUE(WriteFileBytes(Bytes("/Caf\xe9/Cr\xe8me.mp3"), "cream"));
    ASSERT_TRUE(WriteFileBytes(Bytes("/Caf\xe9/Song.mp3"), "song"));
    ASSERT_TRUE(WriteFileBytes(Bytes("/\x80uro.mp3"), "euro"));
    // This name is valid UTF-8 that happens to contain the replacement character, so it must pass
    // without a report.
    ASSERT_TRUE(WriteFileBytes(Bytes("/Caf\xc3\xa9 \xef\xbf\xbd.mp3"), "utf-8"));

    // The whole source folder is scanned under one specification with the verification option set,
    // so hashing is also exercised.
    const auto project = Scan("VerifyFileMD5=3", Source().toUtf8() + " | Album\\=\n");

    EXPECT_TRUE(project->UpdateSourceList()) << "nothing unreadable: the project is complete";
    EXPECT_TRUE(project->FSourceReadFailures.empty());
    EXPECT_EQ(test::Finals(*project),
              QStringList({"Album\\Café \uFFFD.mp3", "Album\\€uro.mp3", "Album\\Café\\Crème.mp3",
                           "Album\\Café\\Song.mp3"}));
    const int index = IndexOf(*project, Decoded("/Caf\xe9/Cr\xe8me.mp3"));
    const TSourceRec& creme = *project->FSourceList[size_t(index)];
    EXPECT_EQ(creme.FileSize, 5);
    // The total is the sum of the four contents written above: "cream" 5, "song" 4, "euro" 4 and
    // "utf-8" 5, giving 18.
    EXPECT_EQ(project->FSourceFileSize, 5 + 4 + 4 + 5);

    const QStringList report = project->FChangeResultList;
    EXPECT_TRUE(report.contains(
        MesgHtml(Msg::NameNotUtf8, {Decoded("/Caf\xe9/"), QStringLiteral("Album\\Café\\")})))
        << report.join('\n').toStdString();
    EXPECT_TRUE(report.contains(
        MesgHtml(Msg::NameNotUtf8, {creme.SourcePath, QStringLiteral("Album\\Café\\Crème.mp3")})));
    EXPECT_TRUE(report.contains(
        MesgHtml(Msg::NameNotUtf8, {Decoded("/\x80uro.mp3"), QStringLiteral("Album\\€uro.mp3")})));
    // There are three reports: the folder, the file whose own name is unreadable, and the
    // top-level file. The valid file inside the unreadable folder is covered by its folder's line
    // and is not reported again.
    EXPECT_EQ(report.filter("UTF-8").size(), 3) << "a valid name, even with U+FFFD, is no news";
    for (const QString& line : report)
        EXPECT_TRUE(QStringView(line).isValidUtf16()) << line.toStdString();
    // In the report, unreadable bytes are spelled as escapes after the source path, so every line
    // stays valid text.
    EXPECT_TRUE(report.join('\n').contains(Source() + "/Caf\\xE9/Cr\\xE8me.mp3"));

    // The hash that verification compares is that of the file itself, read whole.
    const QString reference = folders_.Path("/reference");
    test::WriteFile(reference, "cream");
    EXPECT_EQ(project->CalcSourceFileHash(index),
              HashFile(reference, project->FHashMethod, -1).hash);
}

// The rewrite captures the character after "Caf" and the remainder. It yields "Bistro
// é\Crème.mp3", so the rule was matched against the decoded target name and not the raw byte.
TEST_F(Latin1NamesTest, RewriteRulesAndExplicitTargetsSeeTheTargetName) {
    LoadProfiles(test::kProjectProfiles, "[Accents]\nCaf(.)[\\\\/](.*)$=Bistro {{1}}\\{{2}}\n");
    ASSERT_TRUE(WriteFileBytes(Bytes("/Caf\xe9/Cr\xe8me.mp3"), "cream"));

    const auto rewritten = Scan("SourceRewriteRules=Accents", Source().toUtf8() + " | Album\\=\n");
    EXPECT_EQ(test::Finals(*rewritten), QStringList({"Album\\Bistro é\\Crème.mp3"}))
        << rewritten->FChangeResultList.join('\n').toStdString();

    // A file named in the project file, in the stored form of its bytes.
    const QString file = Decoded("/Caf\xe9/Cr\xe8me.mp3");
    // An explicit single-file target still triggers the report that the source name is not UTF-8,
    // and it carries the explicit target path.
    const auto single = Scan("", StoredText(file).toUtf8() + " | One\\Single.mp3=\n");
    EXPECT_EQ(test::Finals(*single), QStringList({"One\\Single.mp3"}));
    EXPECT_EQ(single->FSourceList[0]->SourcePath, file);
    EXPECT_TRUE(single->FChangeResultList.contains(
        MesgHtml(Msg::NameNotUtf8, {file, QStringLiteral("One\\Single.mp3")})));
}

// This is a round trip through the project file. The saved text must be valid UTF-8, and the
// unreadable byte is kept as a "{#xE9}" escape, so loading gives back the exact decoded folder
// string.
TEST_F(Latin1NamesTest, ProjectFileKeepsTheBytesOfSourcePaths) {
    ASSERT_TRUE(WriteFileBytes(Bytes("/Caf\xe9/Cr\xe8me.mp3"), "cream"));
    const QString folder = Decoded("/Caf\xe9");
    auto project = Scan("ProjectTitle=Bytes", QByteArray());
    project->AddFileSpec(folder, QStringLiteral("Album\\"), QString());
    project->UpdateSourceList();
    ASSERT_EQ(test::Finals(*project), QStringList({"Album\\Crème.mp3"}));

    const QString saved = ProjectPath("Saved.talvo");
    QString error;
    ASSERT_TRUE(project->SaveToFile(saved, &error)) << error.toStdString();
    const QByteArray bytes = ReadFile(saved);
    EXPECT_TRUE(QByteArrayView(bytes).isValidUtf8());
    EXPECT_TRUE(bytes.contains(EncodeFileName(Source()) + "/Caf{#xE9}/*.* | Album\\="))
        << bytes.data();

    TTalvoProject loaded{QString()};
    loaded.LoadFromFile(saved);
    ASSERT_EQ(loaded.FFileSpecList.size(), 1u);
    EXPECT_EQ(loaded.FFileSpecList[0]->FSourceDir, folder);
    EXPECT_EQ(test::Finals(loaded), QStringList({"Album\\Crème.mp3"}));
    EXPECT_TRUE(loaded.FSourceReadFailures.empty());
}
