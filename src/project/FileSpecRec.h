#pragma once
// One file specification of a project: which source folder or file to take and where it
// goes on the destination. Source parts are native paths (a relative one may use "\"
// as written in older project files); target parts are "\"-delimited.
#include <QString>
#include <cstdint>

namespace talvo {

class TFileSpecRec {
public:
    // baseDir: the folder against which a relative source is tested for being a folder.
    TFileSpecRec(const QString& sourceSpec, const QString& targetSpec, const QString& description,
                 const QString& baseDir = QString());

    QString SourceSpec() const;
    void SetSourceSpec(const QString& text, const QString& baseDir = QString());
    QString TargetSpec() const;
    void SetTargetSpec(const QString& text);
    QString FullSourceSpec(const QString& subDir) const;
    QString FullTargetSpec(const QString& subDir) const;

    QString FSourceDir;
    QString FSourceSpec;
    QString FTargetDir;
    QString FTargetSpec;
    QString Description;
    int32_t DirCount = 0;
    uint32_t FileCount = 0;
    uint32_t TrackCount = 0;
    uint64_t TotalSize = 0;
};

} // namespace talvo
