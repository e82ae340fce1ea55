// A library ripped on another system, with file and folder names in Latin-1, copied onto
// a real exFAT stick, whose names are UTF-16: the worker reads the sources by their bytes
// and writes the names an old library meant.
#include "copy/WorkerFixture.h"
#include "drives/LoopVolume.h"
#include "support/FileNameBytes.h"

#include <QDir>

namespace talvo {
namespace {

using test::ReadFile;
using test::RecordingLink;
using test::WriteFileBytes;

class Latin1NamesCopyTest : public test::WorkerFixture {
protected:
    // The library path is kept as raw bytes, so files can be made under names that are Latin-1 and
    // not UTF-8. The test expects the byte 0x80 to appear on the stick as the euro sign, in line
    // with the Windows-1252 named in the test.
    Latin1NamesCopyTest() : library_(EncodeFileName(folders_.Path("/latin1"))) {
        WriteFileBytes(library_ + "/Caf\xe9/Cr\xe8me.mp3", QByteArray(40000, 'c'));
        WriteFileBytes(library_ + "/Caf\xe9/Song.mp3", QByteArray(20000, 's'));
        WriteFileBytes(library_ + "/\x80uro.mp3", "euro");
    }

    std::unique_ptr<TTalvoProject> Latin1Project() {
        const QString file = folders_.Path("/Latin1.talvo");
        // The project is written out as text and loaded from that file. Its one source line copies
        // everything under the library into Music.
        test::WriteFile(file, "[TalvoCopy Project Options]\nProjectTitle=Latin1\n"
                              "TargetPlayer=Custom\nInitializeDrive=2\nVerifyFileMD5=3\n"
                              "TestDestinationDrive=1\nOverwriteFiles=2\nDestinationSpaceWarn=0\n"
                              "MultiLevelFolders=4\n[TalvoCopy Project Files]\n" +
                                  library_ + "/*.* | Music\\=\n");
        auto project = std::make_unique<TTalvoProject>(QString());
        project->LoadFromFile(file);
        return project;
    }

    QByteArray library_;
};

const TDriveStates kCopyJob = {dsTesting, dsEmptying, dsCopying, dsVerifying};

TEST_F(Latin1NamesCopyTest, CopiedAndVerifiedOntoExfatUnderTheirWindows1252Names) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const auto project = Latin1Project();
    // Loading must read every source despite their non-UTF-8 names.
    ASSERT_TRUE(project->FSourceReadFailures.empty());
    RecordingLink link(volume.Root());

    link.Run(kCopyJob, project.get());

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(link.errorCode, 0);
    const QString music = volume.Root() + "Music/";
    // On exFAT the names appear decoded, with é, è and €, and not as the source's bytes.
    EXPECT_EQ(QDir(music).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Café", "€uro.mp3"}));
    EXPECT_EQ(QDir(music + "Café").entryList(QDir::Files, QDir::Name),
              QStringList({"Crème.mp3", "Song.mp3"}));
    EXPECT_EQ(ReadFile(music + "Café/Crème.mp3"), QByteArray(40000, 'c'));
    // The log shows the source path with the undecodable bytes as \xE9-style escapes after the
    // decoded library prefix.
    EXPECT_EQ(link.LogLines("Copy \"" + DecodeFileName(library_) + "/Caf\\xE9/Cr\\xE8me.mp3\"")
                  .filter("[OK]")
                  .size(),
              1)
        << link.Log();
    EXPECT_EQ(link.LogLines("Verify: ").filter(" [OK]").size(), 3) << link.Log();

    // Verifying again without copying still matches.
    link.Run({dsVerifying}, project.get());
    EXPECT_EQ(link.Final(), dsComplete) << link.Log();

    // Verification compares with the source itself, found by its bytes.
    ASSERT_TRUE(WriteFileBytes(library_ + "/Caf\xe9/Cr\xe8me.mp3", QByteArray(40000, 'x')));
    project->UpdateSourceList();
    link.Run({dsVerifying}, project.get());
    EXPECT_EQ(link.Final(), dsDifferent);
    EXPECT_EQ(link.LogLines("Music/Café/Crème.mp3").filter("[UNMATCHED]").size(), 1) << link.Log();
}

} // namespace
} // namespace talvo
