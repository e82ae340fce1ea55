/*
 * Hashes file contents with xxHash32, xxHash64, MurmurHash3 (x86, 128 bits) or OpenSSL's MD5, each
 * behind the Digest interface that MakeDigest picks by method number. HashFile opens a path and
 * hands it to HashOpenFile, which checks the descriptor with fstat and lets Feed read chunks into
 * the digest up to the limit or the end. ContentHash keeps the same digest and a countdown of
 * bytes for data the caller reads itself. Failures travel as errno values; FileHashError wraps one
 * with a readable path.
 */
#include "project/FileHasher.h"

#include "project/Murmur3Hash.h"
#include "support/FileDescriptor.h"
#include "support/FileNameBytes.h"
#include "support/LongPaths.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace talvo {

namespace {

// Large enough that system calls cost little next to hashing, small enough that the
// buffer stays in the processor's cache between the read and the hash.
constexpr int64_t kChunkSize = 256 * 1024;

QString HexText(const char* format, auto... values) {
    // The longest text, MurmurDigest's 32 digits plus the terminating null, fits in the 40
    // characters.
    char text[40];
    std::snprintf(text, sizeof text, format, values...);
    return QString::fromLatin1(text);
}

class Digest {
public:
    virtual ~Digest() = default;
    virtual void Update(const void* data, size_t length) = 0;
    virtual QString Text() = 0;
};

class Xxh32Digest : public Digest {
public:
    Xxh32Digest() { XXH32_reset(state_.get(), 0); }
    void Update(const void* data, size_t length) override {
        XXH32_update(state_.get(), data, length);
    }
    QString Text() override { return HexText("%08X", XXH32_digest(state_.get())); }

private:
    std::unique_ptr<XXH32_state_t, decltype(&XXH32_freeState)> state_{XXH32_createState(),
                                                                      XXH32_freeState};
};

class Xxh64Digest : public Digest {
public:
    Xxh64Digest() { XXH64_reset(state_.get(), 0); }
    void Update(const void* data, size_t length) override {
        XXH64_update(state_.get(), data, length);
    }
    QString Text() override {
        // The cast makes the value match %llX; the text has 16 digits.
        return HexText("%016llX", static_cast<unsigned long long>(XXH64_digest(state_.get())));
    }

private:
    std::unique_ptr<XXH64_state_t, decltype(&XXH64_freeState)> state_{XXH64_createState(),
                                                                      XXH64_freeState};
};

class MurmurDigest : public Digest {
public:
    void Update(const void* data, size_t length) override { hash_.Update(data, length); }
    QString Text() override {
        const auto h = hash_.Final();
        return HexText("%08X%08X%08X%08X", h[0], h[1], h[2], h[3]);
    }

private:
    Murmur3x86_128 hash_;
};

class Md5Digest : public Digest {
public:
    Md5Digest() { EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr); }
    void Update(const void* data, size_t length) override {
        EVP_DigestUpdate(context_.get(), data, length);
    }
    QString Text() override {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_.get(), digest, &length);
        // MD5 gives 16 bytes, so 32 digits, upper-cased to the form the other digests print.
        return QByteArray(reinterpret_cast<const char*>(digest), length).toHex().toUpper();
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{EVP_MD_CTX_new(),
                                                                     EVP_MD_CTX_free};
};

std::unique_ptr<Digest> MakeDigest(int method) {
    switch (method) {
    case kHashXxh32:
        return std::make_unique<Xxh32Digest>();
    case kHashXxh64:
        return std::make_unique<Xxh64Digest>();
    case kHashMurmur128:
        return std::make_unique<MurmurDigest>();
    // kHashMd5 and any unknown method number both end up here.
    default:
        return std::make_unique<Md5Digest>();
    }
}

// The bytes to read: up to limit (to the end when negative), no more than a regular
// file holds when it is opened; a small read gets a small buffer.
int64_t BytesWanted(int64_t limit, const struct stat& info) {
    // Only sizes the buffer. A limit of 4096 gives 100 on a 100-byte regular file and 4096 on a
    // pipe; a limit of -1 on a 10 MiB file gives 10 MiB.
    int64_t wanted = limit < 0 ? INT64_MAX : limit;
    if (S_ISREG(info.st_mode))
        wanted = std::min<int64_t>(wanted, info.st_size);
    return wanted;
}

// Reads up to limit bytes, or to the end when negative; returns the byte count or -errno.
int64_t ReadInto(int fd, char* buffer, int64_t limit) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size_t(limit));
        // A read interrupted by a signal is retried; any other failure returns its errno negated.
        if (got >= 0 || errno != EINTR)
            return got < 0 ? -errno : got;
    }
}

// Returns 0 or errno. Reading on to the end, rather than to the length found at opening,
// also serves pipes. A helper thread reading ahead was tried: handing buffers between
// processor cores cost more than the overlap gained.
int Feed(int fd, int64_t limit, const struct stat& info, Digest& digest) {
    // Example: a 100-byte file gets a 4096-byte buffer and a whole 10 MiB file gets 262144 bytes.
    // An empty file still gets 4096 and stops at the first zero-byte read.
    const int64_t size = std::clamp<int64_t>(BytesWanted(limit, info), 4096, kChunkSize);
    const auto buffer = std::make_unique_for_overwrite<char[]>(size_t(size));
    // A limit of 0 reads nothing and leaves the digest of no bytes. Each read asks for no more
    // than is left, so the limit is never passed.
    for (int64_t left = limit < 0 ? INT64_MAX : limit; left > 0;) {
        const int64_t got = ReadInto(fd, buffer.get(), std::min(left, size));
        // The caller drops the digest fed so far and returns only the error.
        if (got < 0)
            return int(-got);
        if (got == 0)
            break;
        digest.Update(buffer.get(), size_t(got));
        left -= got;
    }
    return 0;
}

} // namespace

struct ContentHash::State {
    std::unique_ptr<Digest> digest;
    int64_t left; // bytes still to hash; negative: all that comes
};

ContentHash::ContentHash(int method, int64_t byteCount)
    : state_(std::make_unique<State>(State{MakeDigest(method), byteCount})) {}

ContentHash::~ContentHash() = default;

void ContentHash::Add(const char* data, int64_t size) {
    State& s = *state_;
    // Example with byteCount 4096: adds of 3000 and 3000 take 3000, then 1096, leaving 0, and
    // every later add takes nothing. With a negative count every byte is taken and left stays
    // negative.
    const int64_t taken = s.left < 0 ? size : std::min(size, s.left);
    if (taken <= 0)
        return;
    s.digest->Update(data, size_t(taken));
    if (s.left > 0)
        s.left -= taken;
}

// Ends the digest even though the method is const, since the state is reached through the pointer.
QString ContentHash::Text() const {
    return state_->digest->Text();
}

int64_t RangeByteLimit(ContentCheck range) {
    switch (range) {
    case ContentCheck::None:
        return 0;
    case ContentCheck::First4KiB:
        return 4096;
    case ContentCheck::First512KiB:
        return 524288;
    case ContentCheck::WholeFile:
        break;
    }
    // Also the result for any value outside the named ones.
    return -1;
}

QString FileHashResult::ErrorText() const {
    return qt_error_string(error);
}

FileHashResult HashFile(const QString& path, int method, int64_t byteCount) {
    const FileDescriptor file = OpenAnyLength(path, O_RDONLY);
    // Reports errno as it stands after the failed open.
    if (!file.IsValid())
        return {QString(), errno};
    return HashOpenFile(file.Get(), method, byteCount);
}

FileHashResult HashOpenFile(int fd, int method, int64_t byteCount) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {QString(), errno};
    if (S_ISDIR(info.st_mode))
        return {QString(), EISDIR};
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const auto digest = MakeDigest(method);
    if (const int error = Feed(fd, byteCount, info, *digest))
        return {QString(), error};
    return {digest->Text(), 0};
}

// The message is the readable name, a colon and the system's text for the error, stored as UTF-8.
FileHashError::FileHashError(const QString& path, int error)
    : std::runtime_error(QStringLiteral("%1: %2")
                             .arg(ReadableName(path), qt_error_string(error))
                             .toUtf8()
                             .toStdString()),
      error_(error) {}

} // namespace talvo
