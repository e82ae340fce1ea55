#pragma once
// Writing a file system's dirty pages out to its device on a thread of its own, so that the
// worker can go on with what only reads the file system's records (names, kinds, sizes)
// while the device takes the data.
#include <QString>
#include <future>

namespace talvo {

class BackgroundFlush {
public:
    BackgroundFlush() = default;
    ~BackgroundFlush() { Wait(); }
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;

    // Starts flushing the file system that holds path; one flush at a time.
    void Start(const QString& path);
    // Waits for the flush started last: 0 or its errno. 0 at once when none is running.
    int Wait();

private:
    std::future<int> result_;
};

} // namespace talvo
