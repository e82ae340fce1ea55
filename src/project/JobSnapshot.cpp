// The copy of a project that drive jobs read while the operator's project may be scanned
// again: the options (through the option table, so a new option is copied too), the file
// specifications, and every list and result a job uses.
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

} // namespace

std::shared_ptr<const TTalvoProject> TTalvoProject::JobSnapshot() const {
    if (!fJobSnapshot)
        fJobSnapshot = std::shared_ptr<const TTalvoProject>(new TTalvoProject(SnapshotOf{*this}));
    return fJobSnapshot;
}

TTalvoProject::TTalvoProject(SnapshotOf live) {
    const TTalvoProject& p = live.project;
    for (const ProjectOption& option : ProjectOptions())
        std::visit([&](auto member) { this->*member = p.*member; }, option.member);
    FFileName = p.FFileName;
    FProjectUntitled = p.FProjectUntitled;
    FFileSpecList = CopyOfList(p.FFileSpecList);
    FUSBModels = p.FUSBModels;
    FUSBSizes = p.FUSBSizes;
    FVoiceChangeTime = p.FVoiceChangeTime;
    FHashMethod = p.FHashMethod;
    FSourceList = CopyOfList(p.FSourceList);
    FSourceReadFailures = p.FSourceReadFailures;
    FSourceDirList = CopyOfList(p.FSourceDirList);
    FChangeResultList = p.FChangeResultList;
    FCheckResultList = p.FCheckResultList;
    FSourceRewriteList = p.FSourceRewriteList;
    FTargetRewriteList = p.FTargetRewriteList;
    FSourceFileCount = p.FSourceFileCount;
    FSourceFileSize = p.FSourceFileSize;
    FDuplicateCount = p.FDuplicateCount;
    FDuplicateSize = p.FDuplicateSize;
    FExcludedCount = p.FExcludedCount;
    FExcludedSize = p.FExcludedSize;
    FTargetDirCount = p.FTargetDirCount;
    DupeCheckText = p.DupeCheckText;
    ExclCheckText = p.ExclCheckText;
    RuleCheckText = p.RuleCheckText;
    CriticalError = p.CriticalError;
    FCheckErrorCount = p.FCheckErrorCount;
    FCheckWarningCount = p.FCheckWarningCount;
    FChecksFailed = p.FChecksFailed;
    fSourceDirIndex = p.fSourceDirIndex;
}

} // namespace talvo
