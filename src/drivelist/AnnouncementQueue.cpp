/*
 * Runs announcements on one thread of their own. Say appends a text and its locale to the deque
 * under the lock and wakes the thread, and Run takes them off the front one at a time. The
 * destructor sets the stop flag and empties the deque under that same lock before joining, so the
 * thread ends once the utterance it is speaking is over.
 */
#include "drivelist/AnnouncementQueue.h"

#include "app/ProgramLog.h"
#include "speech/LanguageVoice.h"
#include "speech/SampleBuffer.h"
#include "speech/SpeechEngine.h"

namespace talvo {

AnnouncementQueue::AnnouncementQueue(AnnouncementOutput& output)
    : fOutput(output), fThread([this] { Run(); }) {}

AnnouncementQueue::~AnnouncementQueue() {
    {
        const std::lock_guard lock(fLock);
        fStopping = true;
        fWaiting.clear();
    }
    fWake.notify_one();
    fThread.join();
}

void AnnouncementQueue::Say(const QString& text, const QString& locale) {
    {
        const std::lock_guard lock(fLock);
        fWaiting.push_back({text, locale});
    }
    fWake.notify_one();
}

void AnnouncementQueue::Run() {
    std::unique_lock lock(fLock);
    for (;;) {
        // The predicate also covers a notify sent before the thread began to wait, since it
        // rechecks the flag and the deque under the lock.
        fWake.wait(lock, [this] { return fStopping || !fWaiting.empty(); });
        if (fStopping)
            return;
        const Utterance next = fWaiting.front();
        fWaiting.pop_front();
        // The lock is released while speaking, so Say can queue more texts and the destructor can
        // set the flag meanwhile.
        lock.unlock();
        Speak(next);
        lock.lock();
    }
}

// A station without an audio output would log the same reason for every announcement.
void AnnouncementQueue::Speak(const Utterance& utterance) {
    SampleBuffer speech;
    QString error;
    if (Synthesize(utterance.text, VoiceOfLanguage(utterance.locale), speech, &error) &&
        fOutput.Play(utterance.text, speech.Samples(), &error)) {
        // A success forgets the last reason, so the same failure is logged again if it comes back
        // later.
        fLastError.clear();
    } else if (error != fLastError) {
        fLastError = error;
        LogMessage(QStringLiteral("Drive states cannot be announced: ") + error);
    }
}

} // namespace talvo
