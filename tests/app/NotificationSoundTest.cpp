/*
 * Checks that a notification sound plays the named wave file from the program folder through the
 * installed player, and only while sound notifications are on, the program is not terminating and
 * the file exists; a player that records each path shows what was played.
 */
#include "app/NotificationSound.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/ProgramSettings.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

class RecordingPlayer : public SoundPlayer {
public:
    void PlayWaveFile(const QString& path) override { played.append(path); }
    QStringList played;
};

// A program folder holding only "buzz.wav", with the recording player installed.
class NotificationSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings belong to the whole process, so the sound flag is saved here and put back
        // in TearDown.
        savedSoundNotifications_ = Settings().SoundNotifications;
        test::WriteFile(folders_.ProgFiles() + QStringLiteral("/buzz.wav"), "RIFF");
        SetSoundPlayer(&player_);
    }
    void TearDown() override {
        // The player is removed because player_ is destroyed with the fixture, and terminating is
        // cleared so the next test does not start out terminating.
        SetSoundPlayer(nullptr);
        SetTerminating(false);
        Settings().SoundNotifications = savedSoundNotifications_;
    }

    test::ScopedFolders folders_{true};
    RecordingPlayer player_;

private:
    bool savedSoundNotifications_ = true;
};

} // namespace

TEST_F(NotificationSound, PlaysOnlyWhenEnabledRunningAndPresent) {
    const struct {
        const char* name;
        const char* sound;
        bool enabled;
        bool terminating;
        bool plays;
    } cases[] = {
        {"enabled", "buzz", true, false, true},
        {"sounds off", "buzz", false, false, false},
        {"terminating", "buzz", true, true, false},
        {"missing wave file", "bling", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player_.played.clear();
        Settings().SoundNotifications = c.enabled;
        SetTerminating(c.terminating);
        // The name gets ".wav" and the program folder, so "buzz" finds the file written in SetUp
        // and "bling" finds nothing.
        PlayNotificationSound(QString::fromLatin1(c.sound));
        const QStringList expected =
            c.plays ? QStringList{folders_.ProgFiles() + QStringLiteral("/buzz.wav")}
                    : QStringList();
        EXPECT_EQ(player_.played, expected);
    }
}

// The command-line tool installs no player.
TEST_F(NotificationSound, WithoutPlayerStaysSilent) {
    Settings().SoundNotifications = true;
    SetSoundPlayer(nullptr);
    PlayNotificationSound(QStringLiteral("buzz"));
    EXPECT_TRUE(player_.played.isEmpty());
}
