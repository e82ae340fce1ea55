#pragma once
// Announcements spoken one after another on a thread of their own: each text is spoken by
// the speech engine with the voice of its language and played to its end before the next
// begins, so that they never overlap and the event loop never waits for the engine or the
// audio output. A failure is logged once for each new reason, and the queue goes on.
#include "drivelist/AnnouncementOutput.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace talvo {

class AnnouncementQueue {
public:
    explicit AnnouncementQueue(AnnouncementOutput& output);
    // Texts not yet begun are dropped; the one being heard is heard to its end.
    ~AnnouncementQueue();
    AnnouncementQueue(const AnnouncementQueue&) = delete;
    AnnouncementQueue& operator=(const AnnouncementQueue&) = delete;

    // Returns at once. locale: the language file's ("de"), which chooses the voice.
    void Say(const QString& text, const QString& locale);

private:
    struct Utterance {
        QString text;
        QString locale;
    };
    void Run();
    void Speak(const Utterance& utterance);

    AnnouncementOutput& fOutput;
    std::mutex fLock;
    std::condition_variable fWake;
    std::deque<Utterance> fWaiting;
    bool fStopping = false;
    // The queue thread's own.
    QString fLastError;
    // Last, so that it starts once everything it uses is there.
    std::thread fThread;
};

} // namespace talvo
