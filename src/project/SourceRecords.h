#pragma once
// The records a project derives from its file specifications: the source list (one
// entry per file or empty folder to place on the destination), the target folders of
// the layout, and the announcement and signal files.
#include "project/OptionChoices.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <cstdint>

namespace talvo {

// The lock of a record. A copy of the record (for a drive job's snapshot) gets a lock of
// its own.
class RecordMutex : public QMutex {
public:
    RecordMutex() = default;
    RecordMutex(const RecordMutex&) : QMutex() {}
    RecordMutex& operator=(const RecordMutex&) { return *this; }
};

class TSourceRec {
public:
    TSourceRec(int32_t fileSpecId, const QString& sourcePath, const QString& targetPath,
               int64_t fileSize, const QDateTime& fileTime, const QString& fileHash,
               bool exactTarget, bool injected);

    void Lock() { RecordLock.lock(); }
    void Unlock() { RecordLock.unlock(); }
    bool Omitted() const { return Duplicate || Excluded; }
    // Weights of the entry in the progress bars of a copy and of a verification; hashMethod
    // is the program's (whole files take longer with the slower methods).
    int64_t ProgressForCopy() const;
    int64_t ProgressForVerify(ContentCheck range, int hashMethod) const;
    // Fills the entry's template fields ("{{<prefix>FileName}}" and the others) into s.
    QString ParseRecord(const QString& s, const QString& prefix) const;

    int32_t FileSpecId;
    QString SourcePath;
    QString TargetPath;
    QString DerivePath;
    int32_t Dir1Id = -1;
    int32_t Dir2Id = -1;
    int32_t Dir3Id = -1;
    int32_t NameId = 0;
    int64_t FileSize;
    QDateTime FileTime;
    QString FileHash; // guarded by RecordLock once workers run
    bool ExactTarget;
    bool Injected;
    bool Duplicate = false;
    bool Excepted = false;
    bool Excluded = false;
    int32_t Failures = 0;
    QString FailText;
    RecordMutex RecordLock;
};

class TSourceDirRec {
public:
    QString TargetDirForRules() const;
    QString TargetDirForDisplay() const;
    QString TargetDirParent() const;
    QString ParentDir() const;
    QString LastDir() const;
    // Fills the folder's template fields ("{{<prefix>Path}}" and the others) into s.
    QString ParseRecord(const QString& s, const QString& prefix) const;

    QString TargetDir;
    int32_t Dir1Id = -1;
    int32_t Dir2Id = -1;
    int32_t Dir3Id = -1;
    int32_t DirCount = 0;
    int32_t FileCount = 0;
    int32_t TrackCount = 0;
    int64_t FileSize = 0;
    bool Excepted = false;
    bool Excluded = false;
    int32_t Failures = 0;
    QString FailText;
};

class TFileRec {
public:
    QString FilePath() const;
    void SetFilePath(const QString& path);

    QString FileDir; // with trailing delimiter
    QString FileName;
    int64_t FileSize = 0;
    QDateTime FileTime;
    QString FileHash;
};

} // namespace talvo
