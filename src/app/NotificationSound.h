#pragma once
// Notification sounds ("buzz", "bling", "beep1", "beep2"): wave files beside the program,
// played by whatever player the program installs. The command-line tool installs none
// and so stays silent.
#include <QString>

namespace talvo {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the wave file and returns at once.
    virtual void PlayWaveFile(const QString& path) = 0;
};

void SetSoundPlayer(SoundPlayer* player);
// Set when the program ends: no more sounds.
void SetTerminating(bool terminating);
void PlayNotificationSound(const QString& name);

} // namespace talvo
