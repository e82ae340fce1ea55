#pragma once
// The desktop program's notification sounds: each wave file played on a thread of its own
// through the audio output the speech uses, so that a slow sound server never holds up
// the window. Silent where the machine has no audio output.
#include "app/NotificationSound.h"

#include <future>
#include <mutex>
#include <vector>

namespace talvo {

class DesktopSounds : public SoundPlayer {
public:
    // Installs itself as the program's sound player for its lifetime.
    DesktopSounds();
    ~DesktopSounds() override;
    DesktopSounds(const DesktopSounds&) = delete;
    DesktopSounds& operator=(const DesktopSounds&) = delete;

    void PlayWaveFile(const QString& path) override;

private:
    std::mutex fLock;
    std::vector<std::future<void>> fPlaying;
};

} // namespace talvo
