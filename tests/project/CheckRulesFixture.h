#pragma once
// A project built entry by entry (no scan), for a player "Stick" whose check rules the
// test writes, with the program's English messages.
#include "ProfileFixture.h"
#include "app/ProgramSettings.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <memory>
#include <ostream>

// Failures show the texts, not their UTF-16 units.

namespace talvo::test {

class CheckRulesFixture : public ProfileFixture {
protected:
    void SetUp() override {
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
    }
    void TearDown() override {
        UnloadLanguage();
        Settings().Debug = 0;
    }

    // The rule keys go into the player's section; common ones into [Common].
    void UseRules(const QByteArray& rules, const QByteArray& common = QByteArray()) {
        LoadProfiles("[Common]\n" + common + "\n[Stick]\nTitle=Stick\nStructure0=Folders\n" +
                     rules);
        project_ = std::make_unique<TTalvoProject>(QStringLiteral("Songs"));
        project_->SetTargetPlayer(QStringLiteral("Stick"), 0);
        project_->AddFileSpec(QStringLiteral("/srv/music/*.*"), QString(), QString());
    }

    TSourceRec& AddFile(const QString& targetPath, int64_t size = 1000) {
        project_->FSourceList.push_back(
            std::make_unique<TSourceRec>(0, QStringLiteral("/srv/music/") + targetPath, targetPath,
                                         size, QDateTime(), QString(), false, false));
        return *project_->FSourceList.back();
    }

    TSourceRec& AddDuplicate(const QString& targetPath) {
        TSourceRec& file = AddFile(targetPath);
        file.Duplicate = true;
        return file;
    }

    TSourceDirRec& AddFolder(const QString& targetDir, int fileCount = 0) {
        auto folder = std::make_unique<TSourceDirRec>();
        folder->TargetDir = targetDir;
        folder->FileCount = fileCount;
        project_->FSourceDirList.push_back(std::move(folder));
        return *project_->FSourceDirList.back();
    }

    QString Check(int rule = 1) {
        CheckTargetList(*project_);
        return project_->FCheckResultList.value(rule - 1);
    }

    std::unique_ptr<TTalvoProject> project_;
};

} // namespace talvo::test
