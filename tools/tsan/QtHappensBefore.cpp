// Linked into the tests and the desktop program only in the ThreadSanitizer build
// (TALVO_TSAN): tells the tool where Qt orders threads. Debian's Qt is not built with
// ThreadSanitizer, so the locks and atomics inside it are invisible, and without this every
// hand-over between a worker and the event loop would be reported as a race in our code.
//
// Each function below stands in for the library function of the same name: it marks the
// order that Qt makes (release before, acquire after) and calls the real one. Calls from
// our code and between libraries pass through here; Qt's calls among its own functions do
// not. Each order marked is one that Qt really makes, so no race of ours is hidden. An
// order of Qt's that our code comes to rely on and that is not here (QThread::wait(), say)
// shows as a race in our code: add it here, never to tests/tsan.supp.
#include <QApplication>
#include <QMetaObject>
#include <QMutex>
#include <QThreadPool>
#include <cstdarg>
#include <dlfcn.h>
#include <memory>
#include <sanitizer/tsan_interface.h>
#include <sched.h>

// In the tool's runtime, not in its header.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
extern "C" void AnnotateIgnoreSyncBegin(const char* file, int line);
extern "C" void AnnotateIgnoreSyncEnd(const char* file, int line);

namespace {

template <typename Function> Function Real(const char* symbol) {
    void* real = dlsym(RTLD_NEXT, symbol);
    if (!real)
        qFatal("ThreadSanitizer support: Qt has no %s", symbol);
    return reinterpret_cast<Function>(real);
}

// One order, shared by the caller and the call it handed over.
using Order = std::shared_ptr<char>;

// A call handed to another thread's event loop: its caller's work comes before it, and
// it comes before the caller's return when the caller waits (a blocking queued call), and
// before the function object is freed, wherever that happens.
class OrderedSlot : public QtPrivate::QSlotObjectBase {
public:
    OrderedSlot(QtPrivate::QSlotObjectBase* slot, Order order)
        : QSlotObjectBase(&Impl), fSlot(slot), fOrder(std::move(order)) {}

private:
    static void Impl(int which, QSlotObjectBase* base, QObject* receiver, void** args,
                     bool* result) {
        auto* self = static_cast<OrderedSlot*>(base);
        switch (which) {
        case Call:
            __tsan_acquire(self);
            self->fSlot->call(receiver, args);
            __tsan_release(self->fOrder.get());
            __tsan_release(self);
            break;
        case Compare:
            *result = self->fSlot->compare(args);
            break;
        case Destroy:
            __tsan_acquire(self);
            self->fSlot->destroyIfLastRef();
            delete self;
            break;
        }
    }

    QtPrivate::QSlotObjectBase* fSlot;
    Order fOrder;
};

// The main thread's event queue: a post to it comes before every later delivery there.
char g_mainQueue;

// The two orders of another thread's GLib loop: made before it is woken, woken before it
// is freed.
void* MadeOrder(void* context) {
    return context;
}
void* WokenOrder(void* context) {
    return static_cast<char*>(context) + 1;
}

} // namespace

// Qt wakes the main thread's GLib loop after every event it posts there, from any thread
// and from inside Qt too: a queued signal, QThread::finished, deleteLater. A thread with
// an event loop of its own is woken the same way, last of all when it is told to quit: its
// loop was made before anyone could wake it, and is freed only after the last wake (the
// thread's own lock inside Qt orders both). Two orders per loop, so that two threads that
// wake the same loop are not ordered with each other.
extern "C" void g_main_context_wakeup(void* context) {
    static const auto real = Real<void (*)(void*)>("g_main_context_wakeup");
    static const auto mainContext = Real<void* (*)()>("g_main_context_default");
    const bool other = context && context != mainContext();
    if (other)
        __tsan_acquire(MadeOrder(context));
    else
        __tsan_release(&g_mainQueue);
    real(context);
    // After the wake itself, which the tool sees as a use of the loop's file descriptor.
    if (other)
        __tsan_release(WokenOrder(context));
}

// The loop of a thread other than the main one.
extern "C" void* g_main_context_new() {
    static const auto real = Real<void* (*)()>("g_main_context_new");
    void* const context = real();
    __tsan_release(MadeOrder(context));
    return context;
}

extern "C" void g_main_context_unref(void* context) {
    static const auto real = Real<void (*)(void*)>("g_main_context_unref");
    if (context)
        __tsan_acquire(WokenOrder(context));
    real(context);
}

// Every event that the main thread's objects receive.
bool QApplication::notify(QObject* receiver, QEvent* event) {
    static const auto real = Real<bool (*)(QApplication*, QObject*, QEvent*)>(
        "_ZN12QApplication6notifyEP7QObjectP6QEvent");
    __tsan_acquire(&g_mainQueue);
    return real(this, receiver, event);
}

// QMetaObject::invokeMethod with a function object.
bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot,
                                   Qt::ConnectionType type, void* ret) {
    static const auto real =
        Real<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
            "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt"
            "14ConnectionTypeEPv");
    // The order outlives the call: the event loop may free the call before this returns.
    const Order order = std::make_shared<char>();
    auto* ordered = new OrderedSlot(slot, order);
    __tsan_release(ordered);
    const bool result = real(object, ordered, type, ret);
    if (type == Qt::BlockingQueuedConnection)
        __tsan_acquire(order.get());
    return result;
}

// QMutex: the uncontended lock and unlock are inline in our code and seen by the tool;
// the contended ones happen inside Qt.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT {
    static const auto real = Real<void (*)(QBasicMutex*)>("_ZN11QBasicMutex12lockInternalEv");
    real(this);
    __tsan_acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT {
    static const auto real = Real<bool (*)(QBasicMutex*, int)>("_ZN11QBasicMutex12lockInternalEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept {
    static const auto real = Real<void (*)(QBasicMutex*)>("_ZN11QBasicMutex14unlockInternalEv");
    __tsan_release(this);
    real(this);
}

// A function run on a pool thread: what came before handing it to the pool comes before it.
// The order is the function object's own address, which the pool thread knows before it
// reads anything of it.
namespace {
struct PoolFunction {
    std::function<void()> function;
    void operator()() {
        __tsan_acquire(this);
        function();
    }
};
} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority) {
    static const auto real = Real<void (*)(QThreadPool*, std::function<void()>, int)>(
        "_ZN11QThreadPool5startESt8functionIFvvEEi");
    std::function<void()> ordered = PoolFunction{std::move(functionToRun)};
    __tsan_release(ordered.target<PoolFunction>());
    real(this, std::move(ordered), priority);
}

// QProcess starts a program through clone() with CLONE_VM | CLONE_VFORK: the child runs in
// the parent's memory until it execs. The tool's own clone() treats every clone as a fork
// and marks the child forked, on the calling thread's state that the child shares with the
// parent: afterwards the parent's releases are ignored (every hand-over after a QProcess is
// reported as a race) and a new thread ends the process ("starting new threads after
// multi-threaded fork"). Such a clone goes to the C library directly, and the child runs
// on a state of its own (a fiber, in the tool's terms) that is ignored; the parent comes
// back to its own state when the child has exec'd.
extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
    using Clone = int (*)(int (*)(void*), void*, int, void*, pid_t*, void*, pid_t*);
    static const auto intercepted = Real<Clone>("clone");
    static const auto direct = [] {
        void* const libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        void* const real = libc ? dlsym(libc, "clone") : nullptr;
        if (!real)
            qFatal("ThreadSanitizer support: no clone in the C library");
        return reinterpret_cast<Clone>(real);
    }();
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    const bool sharesMemory = (flags & CLONE_VM) && !(flags & CLONE_THREAD);
    if (!sharesMemory)
        return intercepted(function, stack, flags, argument, parentTid, tls, childTid);
    void* const parent = __tsan_get_current_fiber();
    void* const child = __tsan_create_fiber(0);
    __tsan_switch_to_fiber(child, __tsan_switch_to_fiber_no_sync);
    __tsan_ignore_thread_begin();
    AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
    const int result = direct(function, stack, flags, argument, parentTid, tls, childTid);
    AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
    __tsan_ignore_thread_end();
    __tsan_switch_to_fiber(parent, __tsan_switch_to_fiber_no_sync);
    __tsan_destroy_fiber(child);
    return result;
}
