#pragma once
// Stands in for the desktop's audio output while it lives, and keeps the names of the
// sounds it was asked to play ("buzz" for ".../buzz.wav"), in order.
#include "app/NotificationSound.h"

#include <QFileInfo>
#include <QStringList>

namespace talvo::test {

class RecordingSoundPlayer : public SoundPlayer {
public:
    RecordingSoundPlayer() { SetSoundPlayer(this); }
    ~RecordingSoundPlayer() override { SetSoundPlayer(nullptr); }
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;
    void PlayWaveFile(const QString& path) override { played.append(QFileInfo(path).baseName()); }
    QStringList played;
};

} // namespace talvo::test
