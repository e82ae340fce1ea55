#pragma once
// Projects scanned from source folders the test makes below its own folder.
#include "ProjectFixture.h"

namespace talvo::test {

class SourceScanFixture : public ProjectFixture {
protected:
    QString Source(const QString& sub = QString()) const { return folders_.Path("/src" + sub); }

    void Make(const QStringList& files) {
        for (const QString& file : files)
            WriteFile(Source("/" + file), "x");
    }

    // A project saved beside the sources, player without options of its own.
    std::unique_ptr<TTalvoProject> Scan(const QByteArray& options, const QByteArray& files) {
        return Load("TargetPlayer=Custom\nMultiLevelFolders=4\n" + options, files);
    }
};

} // namespace talvo::test
