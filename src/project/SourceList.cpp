// The source list: every file (or empty folder) to place on a destination, kept in target
// order, and the one pipeline that rebuilds it and everything derived from it.
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "project/CheckRules.h"
#include "project/OpenProjects.h"
#include "project/SourceFolders.h"
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "speech/Speech.h"
#include "speech/SpeechCacheFacts.h"
#include "support/BusyIndicator.h"
#include "support/FolderMacros.h"
#include "support/NameCleaning.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

bool TTalvoProject::UpdateSourceList(const ProjectCallback& callback) {
    BusyScope busy;
    const bool complete = ScanSourceList(callback);
    OpenProjects().NotifyChanged(this);
    return complete;
}

bool TTalvoProject::ScanSourceList(const ProjectCallback& callback) {
    fJobSnapshot.reset();
    fProgressCallback = callback;
    fProgressTimer.invalidate();
    PercentComplete = -1;
    ReportProgress(0);
    FHashMethod = Settings().HashMethod;
    FSourceList.clear();
    FSourceReadFailures.clear();
    fSpeechFolder = TempDir() + u'/' + SanitizeFileName(FProjectTitle, true) + u'/';
    fScanFolders = std::make_unique<SourceFolders>();
    fTargetOrder.Clear();
    fFirstTargetKeys.reset();
    FSourceDirList.clear();
    FSourceFileCount = FSourceFileSize = 0;
    FChangeResultList.clear();
    UpdateRewriteRules();
    LoadAnnouncementLists();
    // Only a project that speaks starts the speech engine (to list its voices): it would
    // slow down every other scan.
    if (UsesSpeech()) {
        fSpeechVoice = VoiceIdentifierOf(FVoiceName);
        fSpeechCache = std::make_unique<SpeechCacheFacts>(fSpeechFolder);
    }
    fAutoCopyValues = AutoCopyValues();
    bool complete = true;
    // Nothing reads the list while the folders are scanned: the entries are put in order
    // once at the end, instead of each being inserted into the middle of a long list.
    fScanAppends = true;
    for (size_t i = 0; i < FFileSpecList.size(); ++i)
        complete = AddToSourceList(int(i), *FFileSpecList[i]) && complete;
    fScanAppends = false;
    fTargetOrder.Sort(FSourceList);
    fScanFolders.reset();
    ReportProgress(5);
    // Before the markers are made: an entry that cannot be placed gets none.
    RemoveUnplaceableEntries(false);
    AddAnnouncements();
    fSpeechCache.reset();
    UpdateTargetList();
    ReportProgress(96);
    RewriteTargetList();
    RemoveUnplaceableEntries(true);
    ReportProgress(97);
    if (!FFileSpecList.empty())
        AddAutoCopyFiles(0, FFileSpecList.front()->FTargetDir);
    ReportProgress(98);
    CheckTargetList(*this);
    if (Settings().Debug > 0)
        ExportSourceList(UserDataDir() + u'/' + SanitizeFileName(FProjectTitle, true) +
                         QStringLiteral(" files.csv"));
    fProgressCallback = nullptr;
    return complete && FSourceReadFailures.empty();
}

bool TTalvoProject::UsesSpeech() const {
    return FSpeakProjectTitle || FSpeakFoldersByName || FSpeakFoldersFromText ||
           FSpeakTracksByName || FSpeakTracksFromText;
}

void TTalvoProject::ReportProgress(int percent) {
    if (percent == PercentComplete)
        return;
    PercentComplete = percent;
    if (!fProgressCallback)
        return;
    if (fProgressTimer.isValid() && fProgressTimer.elapsed() < 1000)
        return;
    fProgressTimer.start();
    fProgressCallback();
}

bool TTalvoProject::AddSourcePath(int fileSpecId, const QString& sourcePath,
                                  const QString& targetPath, int64_t fileSize,
                                  const QDateTime& fileTime, const QString& fileHash,
                                  bool exactTarget, bool injected) {
    if (SameText(FileExtension(sourcePath), QStringLiteral("speak")))
        return AddSpeech(fileSpecId, sourcePath, targetPath, true);
    if (!AcceptFileExt(sourcePath, targetPath)) {
        ReportFileExtExclusion(sourcePath);
        return false;
    }
    auto entry = std::make_unique<TSourceRec>(fileSpecId, sourcePath, targetPath, fileSize,
                                              fileTime, fileHash, exactTarget, injected);
    if (fFirstTargetKeys)
        fFirstTargetKeys->insert(entry->TargetPath);
    if (fScanAppends) {
        FSourceList.push_back(std::move(entry));
    } else if (fPassList) {
        const int at = fTargetOrder.TargetIndex(*fPassList, entry->TargetPath);
        fPassList->insert(size_t(at), std::move(entry));
    } else {
        const int at = TargetIndex(entry->TargetPath);
        FSourceList.insert(FSourceList.begin() + at, std::move(entry));
    }
    if (!EndsWithPathDelimiter(sourcePath)) {
        if (fileSpecId >= 0 && size_t(fileSpecId) < FFileSpecList.size()) {
            TFileSpecRec& spec = *FFileSpecList[size_t(fileSpecId)];
            spec.FileCount += 1;
            spec.TrackCount += IsTrack(sourcePath) ? 1 : 0;
            spec.TotalSize += uint64_t(fileSize);
        }
        FSourceFileCount += 1;
        FSourceFileSize += fileSize;
    }
    return true;
}

// Only speech asks, and most projects have none: the set is made on the first question.
const CaselessSet& TTalvoProject::FirstTargetKeys() {
    if (!fFirstTargetKeys) {
        fFirstTargetKeys.emplace();
        if (fPassList)
            for (size_t i = 0; i < fPassList->size(); ++i)
                fFirstTargetKeys->insert((*fPassList)[i]->TargetPath);
        for (const auto& entry : FSourceList)
            fFirstTargetKeys->insert(entry->TargetPath);
    }
    return *fFirstTargetKeys;
}

bool TTalvoProject::AcceptFileExt(const QString& sourcePath, const QString& targetPath) const {
    if (EndsWithPathDelimiter(sourcePath) || FOnlyExts.isEmpty())
        return true;
    if (InOptionList(FileExtension(sourcePath), FOnlyExts))
        return true;
    return FOnlyExtsNotRoot && (!targetPath.contains(u'\\') || FMultiLevelFolders == 0);
}

int TTalvoProject::TargetIndex(const QString& targetPath) {
    return fTargetOrder.TargetIndex(FSourceList, targetPath);
}

bool TTalvoProject::AnyDirOverlap(const QString& dir) const {
    const QString d = AsciiUpper(WithTrailingSlash(dir));
    for (const auto& spec : FFileSpecList) {
        const QString native = QString(spec->FSourceDir).replace(u'\\', u'/');
        const QString s = AsciiUpper(WithTrailingSlash(ResolvePath(GetFileDir(), native)));
        if (!PathRoot(s).isEmpty() && (s.contains(d) || d.contains(s)))
            return true;
    }
    return false;
}

bool TTalvoProject::AnyFileOver4GB() const {
    for (const auto& entry : FSourceList)
        if (entry->FileSize > 4294967295LL)
            return true;
    return false;
}

// A target path that would leave the destination (a ".." from a file specification, a
// rewrite rule or a profile value), or that no file system can hold, is never laid out or
// copied.
void TTalvoProject::RemoveUnplaceableEntries(bool derived) {
    auto outside = [&](const std::unique_ptr<TSourceRec>& entry) {
        const QString& path = derived ? entry->DerivePath : entry->TargetPath;
        QString why;
        if (!IsTargetInside(path, &why))
            ReportMessage(Msg::LeftOutOutsideDestination, {entry->SourcePath, why});
        else if (!TargetPathFits(path, &why))
            ReportMessage(Msg::TargetTooLong, {entry->SourcePath, why});
        else
            return false;
        if (!EndsWithPathDelimiter(entry->SourcePath)) {
            FSourceFileCount -= 1;
            FSourceFileSize -= entry->FileSize;
        }
        return true;
    };
    std::erase_if(FSourceList, outside);
}

} // namespace talvo
