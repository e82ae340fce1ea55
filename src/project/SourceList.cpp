// Turning the file specifications into the source list.
#include "app/ProgramSettings.h"
#include "project/TalvoProject.h"

namespace talvo {

bool TTalvoProject::UpdateSourceList(const ProjectCallback& callback) {
    FHashMethod = Settings().HashMethod;
    FSourceList.clear();
    FSourceDirList.clear();
    FChangeResultList.clear();
    FSourceFileCount = FSourceFileSize = 0;
    FDuplicateCount = FDuplicateSize = 0;
    FExcludedCount = FExcludedSize = 0;
    FTargetDirCount = 0;
    for (const auto& spec : FFileSpecList) {
        spec->DirCount = 0;
        spec->FileCount = spec->TrackCount = 0;
        spec->TotalSize = 0;
    }
    PercentComplete = 100;
    if (callback)
        callback();
    return true;
}

} // namespace talvo
