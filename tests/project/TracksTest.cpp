/*
 * Checks IsTrack, which decides by file extension alone, whatever its case, whether a path is an
 * audio or video track.
 */
#include "project/Tracks.h"

#include <gtest/gtest.h>

using namespace talvo;

TEST(Tracks, AudioAndVideoExtensionsMakeTracksWhateverTheirCase) {
    const struct {
        const char* path;
        bool track;
    } cases[] = {
        {"Album\\01 Intro.mp3", true},
        {"a.MP3", true},
        {"talk.acelp", true},
        {"clip.WebM", true},
        {"é\\ünï.flac", true},
        {"cover.jpg", false},
        {"notes.mp3.txt", false},
        {"Folder.mp3\\readme", false},
        {"plain", false},
        {"x.mp", false},
        {"x.mpé", false},
        {"x.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTrack(QString::fromUtf8(c.path)), c.track) << c.path;
    // Only a dot in the last path part starts an extension, and the extension keeps its case.
    EXPECT_EQ(FileExtension("Folder.x/name"), "");
    EXPECT_EQ(FileExtension("a/b.Tar.GZ"), "GZ");
}
