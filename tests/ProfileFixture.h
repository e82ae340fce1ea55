#pragma once
// A program folder with a small player profile file of the test's own, loaded as the
// program loads it at start, and settings back at their defaults.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"

#include <gtest/gtest.h>

namespace talvo::test {

inline void ResetSettings() {
    ProgramSettings& s = Settings();
    s.LastTargetPlayer.clear();
    s.LastTargetStruct = -1;
    s.LastSourceDir = QStringLiteral("/srv/music/");
    s.ArchivedPlayers.clear();
    s.LanguageName = QStringLiteral("English");
    s.HashMethod = 3;
    SetShowArchivedPlayers(false);
}

class ProfileFixture : public ::testing::Test {
protected:
    ProfileFixture() : folders_(true) { ResetSettings(); }
    ~ProfileFixture() override {
        ResetSettings();
        LoadPlayerProfiles(); // back to the build's own profiles
    }

    void LoadProfiles(const QByteArray& profiles, const QByteArray& rewrites = QByteArray()) {
        WriteFile(folders_.ProgFiles() + "/TalvoCopy.ctl", profiles);
        WriteFile(folders_.ProgFiles() + "/TalvoCopy_rewrites.ctl", rewrites);
        LoadPlayerProfiles();
    }

    ScopedFolders folders_;
};

} // namespace talvo::test
