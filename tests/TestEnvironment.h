#pragma once
// Gives a test its own program folders for its lifetime and puts the old ones back after.
#include <QByteArray>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace talvo::test {

class ScopedFolders {
public:
    // withProgFiles: also a fresh, empty program folder (for tests that write their own
    // profile or language files); otherwise the build's data files stay in use.
    explicit ScopedFolders(bool withProgFiles = false) {
        Set("TALVOCOPY_PROGDATA", "/ProgData");
        Set("TALVOCOPY_USERDATA", "/UserData");
        Set("TALVOCOPY_DOCS", "/Docs");
        if (withProgFiles)
            Set("TALVOCOPY_PROGFILES", "/ProgFiles");
    }
    ~ScopedFolders() {
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
    }
    ScopedFolders(const ScopedFolders&) = delete;
    ScopedFolders& operator=(const ScopedFolders&) = delete;

    QString Path(const QString& sub = QString()) const { return dir_.path() + sub; }
    QString ProgFiles() const { return Path(QStringLiteral("/ProgFiles")); }
    QString ProgData() const { return Path(QStringLiteral("/ProgData")); }
    QString UserData() const { return Path(QStringLiteral("/UserData")); }

private:
    void Set(const char* name, const char* sub) {
        saved_.emplace_back(name, qgetenv(name));
        qputenv(name, dir_.path().toUtf8() + sub);
    }

    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

} // namespace talvo::test
