// Spoken entries made from ".speak" texts.
#include "project/TalvoProject.h"

namespace talvo {

// The speech engine is not part of this build yet: a ".speak" text adds no entry, and
// above all is never copied as if it were a track.
bool TTalvoProject::AddSpeech(int fileSpecId, const QString& sourcePath, const QString& targetPath,
                              bool speechIsFile) {
    Q_UNUSED(fileSpecId);
    Q_UNUSED(sourcePath);
    Q_UNUSED(targetPath);
    Q_UNUSED(speechIsFile);
    return false;
}

} // namespace talvo
