#pragma once
// What every fuzz target shares: a Qt application object, program folders of its own in
// a fresh temporary folder (the build's player profiles and English texts copied there,
// the English texts loaded), no log output, and a small source tree for projects to scan.
// Each target only defines LLVMFuzzerTestOneInput; the set-up is this file's
// LLVMFuzzerInitialize.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace talvo::fuzz {

// The temporary folder that holds everything the targets write; the working folder too.
QString ScratchFolder();
// A few folders of small audio-named files inside the scratch folder.
QString MusicFolder();
// The program folder, where profiles and language files are looked for.
QString ProgramFolder();

QByteArray InputBytes(const uint8_t* data, size_t size);
// Replaces the file's content with the input.
void WriteInputFile(const QString& path, const uint8_t* data, size_t size);
void WriteFile(const QString& path, const QByteArray& bytes);

} // namespace talvo::fuzz
