// Announcements are spoken by the real speech engine, one at a time and in order, on a
// thread of their own; only the audio output is the test's.
#include "drivelist/AnnouncementQueue.h"

#include "RecordingAnnouncementOutput.h"
#include "TestEnvironment.h"
#include "app/ProgramLog.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::RecordingAnnouncementOutput;

TEST(AnnouncementQueue, SpeaksEachTextInItsLanguageOneAtATimeInOrderOffTheEventLoop) {
    RecordingAnnouncementOutput output;
    AnnouncementQueue queue(output);
    output.Hold();

    queue.Say(QStringLiteral("Stick OX1 Complete"), QStringLiteral("en"));
    ASSERT_TRUE(output.WaitUntilPlaying()) << "the first text is being heard";
    // Returns although the output is still busy with the first.
    queue.Say(QStringLiteral("20 Sticks Fertig, Ein Stick Fehlgeschlagen"), QStringLiteral("de"));
    queue.Say(QStringLiteral("2 sticks Lost"), QStringLiteral("en"));
    EXPECT_TRUE(output.Heard().empty());
    output.Release();

    ASSERT_TRUE(output.WaitUntilHeard(3));
    EXPECT_EQ(output.Texts(),
              (QStringList{"Stick OX1 Complete", "20 Sticks Fertig, Ein Stick Fehlgeschlagen",
                           "2 sticks Lost"}));
    EXPECT_EQ(output.MostAtOnce(), 1) << "no utterance overlaps another";
    for (const auto& utterance : output.Heard()) {
        EXPECT_GT(utterance.samples, 22050u / 2)
            << "the engine spoke " << utterance.text.toStdString();
        EXPECT_NE(utterance.thread, std::this_thread::get_id()) << "never on the event loop";
    }
}

// A station without an audio output goes on, and its log says why once, not per sentence.
TEST(AnnouncementQueue, AnOutputThatFailsIsLoggedOnceForEachReason) {
    const test::ScopedFolders folders;
    StartProgramLog();
    RecordingAnnouncementOutput output;
    {
        AnnouncementQueue queue(output);
        output.FailWith(QStringLiteral("there is no audio output"));
        queue.Say(QStringLiteral("Stick 1 Failed"), QStringLiteral("en"));
        queue.Say(QStringLiteral("Stick 2 Failed"), QStringLiteral("en"));
        ASSERT_TRUE(output.WaitUntilHeard(2));
        output.FailWith(QStringLiteral("cannot play on the audio output"));
        queue.Say(QStringLiteral("Stick 3 Failed"), QStringLiteral("en"));
        ASSERT_TRUE(output.WaitUntilHeard(3));
    }
    const QStringList logged = ProgramLogLines().filter("Drive states cannot be announced: ");
    EndProgramLog();
    ASSERT_EQ(logged.size(), 2) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged[0].endsWith("announced: there is no audio output"));
    EXPECT_TRUE(logged[1].endsWith("announced: cannot play on the audio output"));
}

} // namespace
} // namespace talvo
