// The program's settings file, read at start as the program reads it, summed up, written
// back; and the settings syntax itself, read from bytes and written again.
#include "FuzzSetup.h"
#include "app/ProgramSettings.h"
#include "support/IniDocument.h"
#include "support/OrvoIniFile.h"

#include <QDate>

using namespace talvo;

namespace {

void ReadEveryKind(const TOrvoIniFile& file) {
    const IniDocument& document = file.Document();
    for (const QString& section : document.SectionNames().mid(0, 8)) {
        for (const QString& key : document.SectionKeys(section).mid(0, 16)) {
            file.ReadInteger(section, key, 0);
            file.ReadBool(section, key, false);
            file.ReadFloat(section, key, 0);
            file.ReadDateTime(section, key, QDateTime());
            file.ReadPartString(section, key, QString(), 2);
        }
        file.ReadSectionValues(section);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInputFile(SettingsFilePath(), data, size);
    LoadProgramSettings();
    SettingsSummary();
    if (const TOrvoIniFile* file = SettingsFile())
        ReadEveryKind(*file);
    SaveProgramSettings();
    ReleaseProgramSettings();

    IniDocument document;
    document.SetUtf8(fuzz::InputBytes(data, size));
    IniDocument again;
    again.SetUtf8(document.ToUtf8());
    return 0;
}
