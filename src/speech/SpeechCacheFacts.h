#pragma once
// What the speech cache held when a scan began: size and time of every file below its
// folder, read on a thread of its own while the sources are scanned. A rescan of a large
// project then checks thousands of cached announcements without a look at each on disk.
#include "support/FileUtils.h"

#include <QHash>
#include <QString>
#include <future>
#include <optional>

namespace talvo {

class SpeechCacheFacts {
public:
    // Starts reading the folder (a path ending in "/"); a folder that does not exist holds
    // nothing.
    explicit SpeechCacheFacts(const QString& folder);
    ~SpeechCacheFacts();
    SpeechCacheFacts(const SpeechCacheFacts&) = delete;
    SpeechCacheFacts& operator=(const SpeechCacheFacts&) = delete;

    // The file's facts as read, waiting for the reading; a file that was not found then is
    // looked at on disk, as it may have been made since.
    std::optional<FileFacts> Of(const QString& file);

private:
    using FactsByPath = QHash<QString, FileFacts>;
    static FactsByPath Read(const QString& folder);

    std::future<FactsByPath> reading_;
    std::optional<FactsByPath> facts_;
};

} // namespace talvo
