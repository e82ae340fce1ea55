#pragma once
// The sources an editing session scans in these tests: three talks in one folder and a
// fourth in another, as real files.
#include "project/ProjectFixture.h"

namespace talvo::test {

class TalkFoldersFixture : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        for (const char* name : {"01 One.mp3", "02 Two.mp3", "03 Three.mp3"})
            WriteFile(folders_.Path("/talks/") + name, "audio");
        WriteFile(folders_.Path("/more/04 Four.mp3"), "audio");
    }
};

} // namespace talvo::test
