/*
 * Plays wave files without blocking the caller by starting each one as an asynchronous task. The
 * futures are kept so that finished tasks can be dropped and unfinished ones awaited on
 * destruction.
 */
#include "gui/DesktopSounds.h"

#include "app/ProgramLog.h"
#include "speech/AudioPlayback.h"
#include "speech/WaveReading.h"

namespace talvo {

namespace {

void Play(const QString& path) {
    // A file that cannot be read is skipped; errors from reading and playing are not collected.
    const std::optional<std::vector<int16_t>> samples = ReadWaveSamples(path, nullptr);
    if (samples)
        PlaySamples(*samples, nullptr);
}

} // namespace

DesktopSounds::DesktopSounds() {
    SetSoundPlayer(this);
}

// Sounds still playing end before the program does.
DesktopSounds::~DesktopSounds() {
    SetSoundPlayer(nullptr);
    const std::lock_guard lock(fLock);
    for (std::future<void>& sound : fPlaying)
        sound.wait();
}

void DesktopSounds::PlayWaveFile(const QString& path) {
    const std::lock_guard lock(fLock);
    std::erase_if(fPlaying, [](const std::future<void>& sound) {
        return sound.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    fPlaying.push_back(std::async(std::launch::async, Play, path));
}

} // namespace talvo
