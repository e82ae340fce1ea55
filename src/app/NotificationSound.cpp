/*
 * Keeps the installed player and an end-of-run flag in atomics, so any thread may ask for a sound.
 * A sound plays only when a player is set, sound notifications are on and the program is not
 * ending.
 */
#include "app/NotificationSound.h"

#include "app/ProgramSettings.h"
#include "support/FolderMacros.h"

#include <QFileInfo>
#include <atomic>

namespace talvo {

namespace {

std::atomic<SoundPlayer*> g_player{nullptr};
std::atomic<bool> g_terminating{false};

} // namespace

void SetSoundPlayer(SoundPlayer* player) {
    g_player.store(player);
}
void SetTerminating(bool terminating) {
    g_terminating.store(terminating);
}

void PlayNotificationSound(const QString& name) {
    SoundPlayer* player = g_player.load();
    if (!player || !Settings().SoundNotifications || g_terminating.load())
        return;
    const QString path = ProgFilesDir() + u'/' + name + QStringLiteral(".wav");
    // A missing wave file is passed over without a word.
    if (QFileInfo::exists(path))
        player->PlayWaveFile(path);
}

} // namespace talvo
