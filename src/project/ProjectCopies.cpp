// Copies of a project, each taken apart from the project it came from: the copy that drive
// jobs read while the operator's project may be scanned again, the editor's working copy,
// and the copy a scan works on. Options are copied through the option table, so a new
// option is copied too.
#include "project/ProjectOptions.h"
#include "project/SourceFolders.h"
#include "project/TalvoProject.h"
#include "speech/SpeechCacheFacts.h"

namespace talvo {

namespace {

template <class Record>
std::vector<std::unique_ptr<Record>> CopyOfList(const std::vector<std::unique_ptr<Record>>& list) {
    std::vector<std::unique_ptr<Record>> copy;
    copy.reserve(list.size());
    for (const auto& record : list)
        copy.push_back(std::make_unique<Record>(*record));
    return copy;
}

// A field of the results: copied from a project that keeps them, moved from one that is done.
template <class T> void Take(T& field, const T& from) {
    field = from;
}
template <class T> void Take(T& field, T&& from) {
    field = std::move(from);
}
template <class Record>
void Take(std::vector<std::unique_ptr<Record>>& field,
          const std::vector<std::unique_ptr<Record>>& from) {
    field = CopyOfList(from);
}

} // namespace

TTalvoProject::TTalvoProject(Blank) {}

std::shared_ptr<const TTalvoProject> TTalvoProject::JobSnapshot() const {
    if (!fJobSnapshot)
        fJobSnapshot = FullCopy();
    return fJobSnapshot;
}

std::unique_ptr<TTalvoProject> TTalvoProject::FullCopy() const {
    std::unique_ptr<TTalvoProject> copy(new TTalvoProject(Blank{}));
    copy->FFileName = FFileName;
    copy->TakeSettings(*this);
    copy->TakeResults(*this);
    return copy;
}

// The verdict goes with it, so that the project that takes the results sounds only a change.
std::unique_ptr<TTalvoProject> TTalvoProject::ScanCopy() const {
    std::unique_ptr<TTalvoProject> copy(new TTalvoProject(Blank{}));
    copy->FFileName = FFileName;
    copy->TakeSettings(*this);
    copy->FChecksFailed = FChecksFailed;
    copy->fVerdictSounds = false;
    return copy;
}

void TTalvoProject::TakeSettings(const TTalvoProject& edited) {
    fJobSnapshot.reset();
    for (const ProjectOption& option : ProjectOptions())
        std::visit([&](auto member) { this->*member = edited.*member; }, option.member);
    FProjectUntitled = edited.FProjectUntitled;
    FFileSpecList = CopyOfList(edited.FFileSpecList);
    FUSBModels = edited.FUSBModels;
    FUSBSizes = edited.FUSBSizes;
    FVoiceChangeTime = edited.FVoiceChangeTime;
    LastUsedPage = edited.LastUsedPage;
}

template <class Scanned> void TTalvoProject::TakeResultsOf(Scanned&& scanned) {
    fJobSnapshot.reset();
    FHashMethod = scanned.FHashMethod;
    Take(FSourceList, std::forward<Scanned>(scanned).FSourceList);
    Take(FSourceReadFailures, std::forward<Scanned>(scanned).FSourceReadFailures);
    Take(FSourceDirList, std::forward<Scanned>(scanned).FSourceDirList);
    Take(fSourceDirIndex, std::forward<Scanned>(scanned).fSourceDirIndex);
    Take(FChangeResultList, std::forward<Scanned>(scanned).FChangeResultList);
    Take(FCheckResultList, std::forward<Scanned>(scanned).FCheckResultList);
    Take(FSourceRewriteList, std::forward<Scanned>(scanned).FSourceRewriteList);
    Take(FTargetRewriteList, std::forward<Scanned>(scanned).FTargetRewriteList);
    Take(DupeCheckText, std::forward<Scanned>(scanned).DupeCheckText);
    Take(ExclCheckText, std::forward<Scanned>(scanned).ExclCheckText);
    Take(RuleCheckText, std::forward<Scanned>(scanned).RuleCheckText);
    FSourceFileCount = scanned.FSourceFileCount;
    FSourceFileSize = scanned.FSourceFileSize;
    FDuplicateCount = scanned.FDuplicateCount;
    FDuplicateSize = scanned.FDuplicateSize;
    FExcludedCount = scanned.FExcludedCount;
    FExcludedSize = scanned.FExcludedSize;
    FTargetDirCount = scanned.FTargetDirCount;
    CriticalError = scanned.CriticalError;
    FCheckErrorCount = scanned.FCheckErrorCount;
    FCheckWarningCount = scanned.FCheckWarningCount;
    FChecksFailed = scanned.FChecksFailed;
    // What each specification found, for the editor's table of them.
    if (FFileSpecList.size() == scanned.FFileSpecList.size())
        for (size_t i = 0; i < FFileSpecList.size(); ++i) {
            TFileSpecRec& spec = *FFileSpecList[i];
            const TFileSpecRec& found = *scanned.FFileSpecList[i];
            spec.DirCount = found.DirCount;
            spec.FileCount = found.FileCount;
            spec.TrackCount = found.TrackCount;
            spec.TotalSize = found.TotalSize;
        }
}

void TTalvoProject::TakeResults(const TTalvoProject& scanned) {
    TakeResultsOf(scanned);
}

void TTalvoProject::TakeResults(TTalvoProject&& scanned) {
    TakeResultsOf(std::move(scanned));
}

} // namespace talvo
