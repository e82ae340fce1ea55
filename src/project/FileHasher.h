#pragma once
// Hashing the first bytes of a file for content verification. The hash texts are
// compared between a source file and its copy and appear in the exported file list, so
// their form is fixed: upper-case hexadecimal digits without separators.
#include "project/OptionChoices.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace talvo {

// Hash methods, as the program setting HashMethod numbers them; every other value is MD5.
enum { kHashXxh32 = 0, kHashXxh64 = 1, kHashMurmur128 = 2, kHashMd5 = 3 };

// The bytes a content comparison covers: none, the first 4096, the first 524288, or -1 for
// the whole file.
int64_t RangeByteLimit(ContentCheck range);

struct FileHashResult {
    QString hash;  // empty when the file could not be read
    int error = 0; // errno of the failure
    bool Ok() const { return error == 0; }
    QString ErrorText() const;
};

// Hashes the first byteCount bytes of the file, or all of it when byteCount is negative;
// a shorter file is hashed whole. Keeps no shared state: safe on any thread.
FileHashResult HashFile(const QString& path, int method, int64_t byteCount);
// The same for a file the caller has open, read from where it stands.
FileHashResult HashOpenFile(int fd, int method, int64_t byteCount);

// A hash taken as the bytes of a file go by, when they are read for another purpose:
// the same text as HashFile gives for the same bytes.
class ContentHash {
public:
    // byteCount: the bytes hashed, the first ones added; negative for all of them.
    ContentHash(int method, int64_t byteCount);
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void Add(const char* data, int64_t size);
    // Ends the hash: call once, after the last Add.
    QString Text() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A file that could not be hashed. The project's hash operations raise it so that a drive
// worker reports it like any other operating-system error, instead of comparing an empty
// hash with another and taking two unreadable files for equal ones.
class FileHashError : public std::runtime_error {
public:
    FileHashError(const QString& path, int error);
    int Error() const { return error_; }

private:
    int error_;
};

} // namespace talvo
