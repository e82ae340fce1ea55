// A project file as the program opens one: its options (with the keys of older files),
// its file specifications scanned, laid out and checked, and the project saved again.
#include "FuzzSetup.h"
#include "project/TalvoProject.h"
#include "support/FolderMacros.h"
#include "support/OrvoIniFile.h"

#include <QDir>

using namespace talvo;

namespace {

// A file specification may name any folder; scanning the machine's own folders would
// make a run slow and its results depend on the machine. Such inputs are passed over:
// only the scratch folder's files are scanned.
bool ScansOnlyScratch(const QString& projectFile) {
    const TOrvoIniFile file(projectFile);
    const QString scratch = fuzz::ScratchFolder() + u'/';
    for (const QString& line : file.ReadSectionValues(TTalvoProject::kFilesSection)) {
        const qsizetype bar = line.indexOf(u'|');
        QString source = ExpandFolderMacros(line.left(bar >= 0 ? bar : line.indexOf(u'=')));
        source = source.trimmed().replace(u'\\', u'/');
        const QString path = QDir::cleanPath(QDir(scratch).absoluteFilePath(source)) + u'/';
        if (!path.startsWith(scratch))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/Fuzz.talvo");
    fuzz::WriteInputFile(path, data, size);
    if (!ScansOnlyScratch(path))
        return 0;
    TTalvoProject project{QString()};
    project.LoadFromFile(path);
    project.SaveToFile(fuzz::ScratchFolder() + QStringLiteral("/Saved.talvo"));
    return 0;
}
