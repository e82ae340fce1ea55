#include "FuzzSetup.h"
#include "support/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>

namespace talvo::fuzz {

namespace {

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

void CopyDataFile(const QString& name) {
    QFile::copy(QStringLiteral(TALVO_SOURCE_DIR "/data/") + name, ProgramFolder() + u'/' + name);
}

void MakeMusicTree() {
    for (const char* file :
         {"Album One/01 First Song.mp3", "Album One/02 Second Song.mp3", "Album One/cover.jpg",
          "Album Two/Chapter 1.wav", "Album Two/Chapter 10.wav", "Album Two/Notes/read me.txt",
          "loose track.ogg"}) {
        const QString path = MusicFolder() + u'/' + QString::fromUtf8(file);
        QDir().mkpath(path.section(u'/', 0, -2));
        WriteFile(path, QByteArray("ID3 not really audio ") + file);
    }
}

// Each program folder the engine looks up by its variable lies in the scratch folder, so
// a target never reads or writes the settings and files of the machine's operator.
void PointProgramFoldersAtScratch() {
    for (const auto& [variable, sub] : {std::pair{"TALVOCOPY_PROGFILES", "/ProgFiles"},
                                        {"TALVOCOPY_PROGDATA", "/ProgData"},
                                        {"TALVOCOPY_USERDATA", "/UserData"},
                                        {"TALVOCOPY_DOCS", "/Docs"}}) {
        const QString folder = ScratchFolder() + QString::fromLatin1(sub);
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    qputenv("TMPDIR", QFile::encodeName(ScratchFolder()));
}

void IgnoreQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void SetUpFuzzProcess() {
    static int argc = 1;
    static char name[] = "talvo_fuzz";
    static char* argv[] = {name, nullptr};
    // The engine asks the application for its folder and its name; it lives until exit.
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    Q_UNUSED(application);
    qInstallMessageHandler(IgnoreQtMessages);
    PointProgramFoldersAtScratch();
    for (const char* file : {"TalvoCopy.ctl", "TalvoCopy_rewrites.ctl", "English.lng"})
        CopyDataFile(QString::fromLatin1(file));
    MakeMusicTree();
    LoadLanguage(ProgramFolder() + QStringLiteral("/English.lng"), QString());
    // Relative paths in an input land in the scratch folder, not where the run started.
    if (chdir(QFile::encodeName(ScratchFolder()).constData()) != 0)
        std::abort();
}

} // namespace

QString ScratchFolder() {
    return Scratch().path();
}

QString MusicFolder() {
    return ScratchFolder() + QStringLiteral("/Music");
}

QString ProgramFolder() {
    return ScratchFolder() + QStringLiteral("/ProgFiles");
}

QByteArray InputBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void WriteInputFile(const QString& path, const uint8_t* data, size_t size) {
    WriteFile(path, InputBytes(data, size));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the scratch folder must take every input, or the run means nothing
}

} // namespace talvo::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    talvo::fuzz::SetUpFuzzProcess();
    return 0;
}
