#pragma once
// Stands in for the desktop's audio output: keeps each utterance it is given to play (its
// text, how many samples the engine made of it, the thread that played it) and can hold an
// utterance until the test lets it end, as a slow sound server would.
#include "drivelist/AnnouncementOutput.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace talvo::test {

class RecordingAnnouncementOutput : public AnnouncementOutput {
public:
    struct Utterance {
        QString text;
        size_t samples = 0;
        std::thread::id thread;
    };

    bool Play(const QString& text, const std::vector<int16_t>& samples, QString* error) override {
        std::unique_lock lock(lock_);
        most_ = std::max(most_, ++playing_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        heard_.push_back({text, samples.size(), std::this_thread::get_id()});
        --playing_;
        changed_.notify_all();
        if (!failure_.isEmpty() && error)
            *error = failure_;
        return failure_.isEmpty();
    }

    // Utterances begun from now on last until Release.
    void Hold() {
        const std::lock_guard lock(lock_);
        held_ = true;
    }
    void Release() {
        const std::lock_guard lock(lock_);
        held_ = false;
        changed_.notify_all();
    }
    // Each utterance from now on is heard but fails with this reason.
    void FailWith(const QString& reason) {
        const std::lock_guard lock(lock_);
        failure_ = reason;
    }

    // Waits until so many utterances have been heard, or one is being played; the limit
    // only ends a test that would otherwise hang.
    bool WaitUntilHeard(size_t count) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, kLimit, [&] { return heard_.size() >= count; });
    }
    bool WaitUntilPlaying() {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, kLimit, [&] { return playing_ > 0; });
    }

    std::vector<Utterance> Heard() const {
        const std::lock_guard lock(lock_);
        return heard_;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Utterance& utterance : Heard())
            texts << utterance.text;
        return texts;
    }
    // The most utterances that were ever played at once.
    int MostAtOnce() const {
        const std::lock_guard lock(lock_);
        return most_;
    }

private:
    static constexpr std::chrono::seconds kLimit{60};

    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    QString failure_;
    int playing_ = 0;
    int most_ = 0;
    std::vector<Utterance> heard_;
};

} // namespace talvo::test
