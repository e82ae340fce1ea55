/*
 * Handles the project document's own state: its file name and folder, its list of file
 * specifications, and totals taken from the scan's counters. It also compares two projects and
 * sounds the checks' verdict. Relative source folders resolve against the project file's folder,
 * so moving the file can start a new scan. Target totals are the scanned counts less duplicates
 * and exclusions. An allocation size such as "4K" is parsed into bytes.
 */
#include "project/TalvoProject.h"
#include "project/SourceFolders.h"
#include "speech/SpeechCacheFacts.h"

#include "app/NotificationSound.h"
#include "app/ProgramSettings.h"
#include "project/ProjectOptions.h"
#include "support/OrvoIniFile.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"

#include <QFileInfo>

namespace talvo {

namespace {

// A folder counts as absolute if it starts at "/" or has a drive prefix such as "C:\". Anything
// else resolves against the project file's folder.
bool IsAbsoluteSourceDir(const QString& dir) {
    if (dir.startsWith(u'/'))
        return true;
    return dir.size() >= 3 && dir[1] == u':' && dir[2] == u'\\';
}

} // namespace

const QString TTalvoProject::kOptionsSection = QStringLiteral("TalvoCopy Project Options");
const QString TTalvoProject::kFilesSection = QStringLiteral("TalvoCopy Project Files");

TTalvoProject::TTalvoProject(const QString& projectTitle)
    : FProjectTitle(UniqueTitle(projectTitle, false, this)),
      FLastSourceDir(Settings().LastSourceDir) {
    // A structure of -1 leaves the choice of structure to SetTargetPlayer.
    SetTargetPlayer(Settings().LastTargetPlayer, -1);
}

TTalvoProject::~TTalvoProject() = default;

QString TTalvoProject::GetFileDir() const {
    // Keeps the trailing "/". A project with no file name yet gives an empty folder.
    const qsizetype at = FFileName.lastIndexOf(u'/');
    return FFileName.left(at + 1);
}

QString TTalvoProject::GetFileName() const {
    return FFileName.mid(FFileName.lastIndexOf(u'/') + 1);
}

void TTalvoProject::SetFileName(const QString& fileName) {
    // The folders are compared before FFileName changes. FFileName is set before the scan, so
    // relative sources resolve against the new folder.
    const bool movedFolder = QFileInfo(fileName).path() != QFileInfo(FFileName).path();
    FFileName = fileName;
    if (movedFolder && HasRelativeSourceDirs())
        UpdateSourceList();
    if (FProjectUntitled) {
        // "songs.v2.talvo" gives the title "songs.v2".
        FProjectTitle = QFileInfo(fileName).completeBaseName();
        FProjectUntitled = false;
        fJobSnapshot.reset(); // the title names the device log
    }
}

bool TTalvoProject::HasRelativeSourceDirs() const {
    for (const auto& spec : FFileSpecList)
        if (!IsAbsoluteSourceDir(spec->FSourceDir))
            return true;
    return false;
}

QString TTalvoProject::ExploreFolder() const {
    if (FFileSpecList.empty())
        return QString();
    return ResolvePath(GetFileDir(), BackslashToForward(FFileSpecList.front()->FSourceDir));
}

bool TTalvoProject::ExploreFolderOffered() const {
    return FFileSpecList.size() == 1 && !FFileSpecList.front()->FSourceDir.isEmpty();
}

void TTalvoProject::AddFileSpec(const QString& sourceSpec, const QString& targetSpec,
                                const QString& description) {
    FFileSpecList.push_back(
        std::make_unique<TFileSpecRec>(sourceSpec, targetSpec, description, GetFileDir()));
    Modified = true;
}

void TTalvoProject::DeleteFileSpec(const QString& sourceSpec) {
    // Only the first specification that matches is removed.
    for (auto it = FFileSpecList.begin(); it != FFileSpecList.end(); ++it) {
        if (SameText((*it)->SourceSpec(), sourceSpec)) {
            FFileSpecList.erase(it);
            Modified = true;
            return;
        }
    }
}

void TTalvoProject::ClearFileSpecList() {
    FFileSpecList.clear();
}

int64_t TTalvoProject::TargetFileCount() const {
    return FSourceFileCount - FDuplicateCount - FExcludedCount;
}

int64_t TTalvoProject::TargetFileSize() const {
    return FSourceFileSize - FDuplicateSize - FExcludedSize;
}

int32_t TTalvoProject::TargetAllocationSize() const {
    bool ok = false;
    // "4K" gives 4096. A count above INT32_MAX / 1024 (2097151) gives 0 rather than overflowing.
    if (FAllocationSize.endsWith(u'K')) {
        const int kilobytes = FAllocationSize.chopped(1).toInt(&ok);
        return ok && kilobytes >= 0 && kilobytes <= INT32_MAX / 1024 ? kilobytes * 1024 : 0;
    }
    const int bytes = FAllocationSize.toInt(&ok);
    // Text that is not a number gives 0.
    return ok ? bytes : 0;
}

bool TTalvoProject::IsSameProject(const TTalvoProject* other) const {
    if (!other || FFileName != other->FFileName)
        return false;
    // Two untitled projects with different titles count as different even at the same file name.
    if (FProjectTitle != other->FProjectTitle && FProjectUntitled && other->FProjectUntitled)
        return false;
    static const QStringList ignored = {"Template", "ProjectTitle", "LastSourceDir",
                                        "TargetStruct"};
    for (const ProjectOption& option : ProjectOptions())
        if (!ignored.contains(option.key) &&
            OptionValueText(*this, option) != OptionValueText(*other, option))
            return false;
    if (FFileSpecList.size() != other->FFileSpecList.size())
        return false;
    // Specifications are compared in order, so the same ones in another order count as a different
    // project.
    for (size_t i = 0; i < FFileSpecList.size(); ++i)
        if (FFileSpecList[i]->SourceSpec() != other->FFileSpecList[i]->SourceSpec() ||
            FFileSpecList[i]->TargetSpec() != other->FFileSpecList[i]->TargetSpec())
            return false;
    return true;
}

void TTalvoProject::SetChecksFailed(bool value) {
    // A sound plays only when the verdict changes, and never in a scan's copy, where
    // fVerdictSounds is false. The passing sound also needs at least one file specification.
    if (fVerdictSounds && value && !FChecksFailed)
        PlayNotificationSound(QStringLiteral("buzz"));
    else if (fVerdictSounds && !value && FChecksFailed && !FFileSpecList.empty())
        PlayNotificationSound(QStringLiteral("bling"));
    FChecksFailed = value;
}

} // namespace talvo
