/*
 * Shared helpers for project tests: a profile text with a common section and three players, one of
 * which has two structures, plus list helpers that flatten a project's entries into path strings.
 * The fixture loads the profiles and the English messages before each test and clears the
 * open-project registry after it. Load builds a project file from two raw text blocks under the
 * test's projects folder and reads it into a fresh project, so each test states only the options
 * and file lines it cares about.
 */
#pragma once
// Projects loaded against a small profile file, from project files the test writes.
#include "ProfileFixture.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <memory>

namespace talvo::test {

// Stick's values appear in the load tests in their normalised form; for example, OnlyExts comes
// back as "mp3;wma". Its "#1" key applies only when structure 1 is chosen.
inline const QByteArray kProjectProfiles = "[Common]\n"
                                           "DestinationSpaceWarn=20\n"
                                           "[Stick]\n"
                                           "Title=Stick\n"
                                           "Structure0=Folders\n"
                                           "Structure1=Flat\n"
                                           "MultiLevelFolders=4\n"
                                           "MultiLevelFolders#1=1\n"
                                           "OnlyExts=.MP3, .WMA\n"
                                           "SourceRewriteRules=Profile Set\n"
                                           "TestDestinationDrive=0\n"
                                           "FileSystem=FAT32\n"
                                           "USBModel=^Stick\n"
                                           "USBSize=8 GB\n"
                                           "[Talvo]\n"
                                           "Title=Talvo\n"
                                           "Structure0=Standard\n"
                                           "SequenceFileNames=1\n"
                                           "[Custom]\n"
                                           "Title=Custom\n"
                                           "Structure0=Free\n";

// The first target paths and the final paths of a project's entries, in list order.
inline QStringList Targets(const TTalvoProject& p) {
    QStringList targets;
    for (const auto& e : p.FSourceList)
        targets << e->TargetPath;
    return targets;
}

// DerivePath is the final path after rewriting and numbering, while Targets gives the first target
// path.
inline QStringList Finals(const TTalvoProject& p) {
    QStringList finals;
    for (const auto& e : p.FSourceList)
        finals << e->DerivePath;
    return finals;
}

class ProjectFixture : public ProfileFixture {
protected:
    // Reports and log lines compared by the tests are produced with the English language file
    // loaded.
    void SetUp() override {
        LoadProfiles(kProjectProfiles);
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
    }
    // Titles registered with OpenProjects by one test would otherwise make later tests' titles get
    // a unique suffix.
    void TearDown() override {
        OpenProjects().Clear();
        UnloadLanguage();
    }

    QString ProjectPath(const QString& name = QStringLiteral("Songs.talvo")) const {
        return folders_.Path("/projects/" + name);
    }

    // Both blocks are pasted in verbatim under their section headers. Reusing the default name
    // overwrites the same file each time, and the project is built with an empty title before
    // loading.
    std::unique_ptr<TTalvoProject> Load(const QByteArray& options,
                                        const QByteArray& files = QByteArray(),
                                        const QString& name = QStringLiteral("Songs.talvo")) {
        WriteFile(ProjectPath(name), "[TalvoCopy Project Options]\n" + options +
                                         "\n[TalvoCopy Project Files]\n" + files);
        auto project = std::make_unique<TTalvoProject>(QString());
        project->LoadFromFile(ProjectPath(name));
        return project;
    }
};

} // namespace talvo::test
