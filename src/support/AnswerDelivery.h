#pragma once
// How the answer to a question put without waiting reaches whoever asked: from the event
// loop of the receiver's thread, after the call that asked has returned, and not at all
// once the receiver is gone.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace talvo {

template <typename Answer>
std::function<void(const Answer&)> DeliverTo(QObject* receiver,
                                             std::function<void(const Answer&)> answered) {
    return [receiver = QPointer<QObject>(receiver),
            answered = std::move(answered)](const Answer& answer) {
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [answered, answer] { answered(answer); }, Qt::QueuedConnection);
    };
}

} // namespace talvo
