// Whether a destination's path still leads to the volume it led to when noted. The path is
// looked at again only after the mount table changed, so every change that matters must be
// seen and a change elsewhere must not count.
#include "copy/DestinationVolume.h"
#include "copy/TmpfsMount.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace talvo {
namespace {

using test::TmpfsMount;

TEST(DestinationVolume, StaysWhileThePathLeadsToTheVolumeNoted) {
    const QTemporaryDir dir;
    const QString stick = dir.path() + "/stick/";
    auto volume = std::make_unique<TmpfsMount>(stick, 64);
    if (!volume->Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    DestinationVolume destination;
    destination.Note(stick);
    EXPECT_TRUE(destination.Stays());

    const TmpfsMount elsewhere(dir.path() + "/other/", 64);
    EXPECT_TRUE(destination.Stays()) << "another drive arriving changes nothing";

    auto over = std::make_unique<TmpfsMount>(stick, 64);
    ASSERT_TRUE(over->Mounted());
    EXPECT_FALSE(destination.Stays()) << "a volume mounted over it is not the destination";
    over.reset();
    EXPECT_TRUE(destination.Stays()) << "the volume noted is back on top";

    volume.reset();
    EXPECT_FALSE(destination.Stays()) << "the folder left behind is on the disk below";
}

} // namespace
} // namespace talvo
