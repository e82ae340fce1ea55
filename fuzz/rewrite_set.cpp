// The rewrite sets file: every set in it loaded as a project loads it, applied to the
// paths of a scan (source and target sets) and to paths of every shape on their own.
#include "FuzzSetup.h"
#include "ScratchProject.h"
#include "players/PlayerProfiles.h"
#include "project/RewriteSet.h"
#include "support/IniDocument.h"

using namespace talvo;

namespace {

constexpr int kSetsUsed = 4;

QString Shout(const QString& group) {
    return group.toUpper();
}

void ApplyOnItsOwn(const QString& name) {
    RewriteSet set;
    set.Load(name, RewriteSetDocument().SectionValues(name));
    for (const char* path :
         {"Artist - Album\\01 Song.mp3", "/srv/music/a/b/c.ogg", "", "\\", "Ä ö ü\\名前.mp3"}) {
        QString rewritten = QString::fromUtf8(path);
        set.Apply(rewritten, Shout, [](int, const QString&) {});
        rewritten = QString::fromUtf8(path);
        set.Apply(rewritten, nullptr, [](int, const QString&) {});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInputFile(RewriteFile(), data, size);
    LoadPlayerProfiles();
    RewriteSetChoices(false);
    for (const QString& name : RewriteSetDocument().SectionNames().mid(0, kSetsUsed)) {
        ApplyOnItsOwn(name);
        fuzz::ScanScratchProject(QStringLiteral("GenericMP3"), 0, name, name);
    }
    return 0;
}
