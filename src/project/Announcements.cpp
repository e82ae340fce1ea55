// Audible markers in the target list: pre-recorded announcements and end signals, spoken
// titles, folder and track names, spoken ".speak" texts, and the player's automatic copy
// files. Their names are chosen so that they sort exactly where they belong: "!" before
// a folder's files, "~" after every name that starts the same, "zz~" after them all.
#include "players/PlayerProfiles.h"
#include "project/FileRecLists.h"
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "speech/Speech.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/NameCleaning.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QFileInfo>

namespace talvo {

namespace {

QString WithExtension(const QString& path, const QString& extension) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype delimiter = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    // The extension is replaced only when the last dot comes after the last slash or backslash.
    // "d\!!title." becomes "d\!!title.wav", while for "a.b\c" the result is "a.b\c.wav". This is
    // why the marker names below end in a dot.
    return (dot > delimiter ? path.left(dot) : path) + extension;
}

// A track's name without extension, as it is spoken and as the names of its markers on the
// drive begin: read as its target name is (FileNameBytes.h).
QString BaseName(const QString& path) {
    const QString name = path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return Windows1252Name(dot < 0 ? name : name.left(dot));
}

QString DottedExtension(const QString& name) {
    const QString extension = FileExtension(name);
    // Empty when the name has no extension, so the marker then has none either instead of a bare
    // dot.
    return extension.isEmpty() ? QString() : u'.' + extension;
}

QString LastComponent(const QString& dir) {
    // Target folders are split on backslashes only. Without one, LastComponent gives the whole
    // text and FolderPart gives an empty text, which ends the parent walk in AddNextFolderSpeech.
    return dir.mid(dir.lastIndexOf(u'\\') + 1);
}

QString FolderPart(const QString& path) {
    return path.left(path.lastIndexOf(u'\\') + 1);
}

} // namespace

void TTalvoProject::LoadAnnouncementLists() {
    const auto resolve = [&](const QString& path) {
        // Project paths may use backslashes and are resolved against the project file's folder. An
        // empty setting stays empty instead of resolving to that folder.
        return path.isEmpty() ? path : ResolvePath(GetFileDir(), BackslashToForward(path));
    };
    FFolderAnnouncementList.clear();
    FFolderEndSignalList.clear();
    FTrackAnnouncementList.clear();
    FTrackEndSignalList.clear();
    // The announcement settings name folders, each read with the "*.*" pattern. The end-signal
    // settings each name a single file, read with no pattern.
    LoadFileRecList(FFolderAnnouncementList, resolve(FFolderAnnouncementsDir), "*.*", false);
    LoadFileRecList(FFolderEndSignalList, resolve(FFolderEndSignalFile), QString(), false);
    LoadFileRecList(FTrackAnnouncementList, resolve(FTrackAnnouncementsDir), "*.*", false);
    LoadFileRecList(FTrackEndSignalList, resolve(FTrackEndSignalFile), QString(), false);
    // All four rotations start again at the first file of their list.
    FFolderAnnouncementIndex = FFolderEndSignalIndex = 0;
    FTrackAnnouncementIndex = FTrackEndSignalIndex = 0;
}

void TTalvoProject::AddAnnouncements() {
    // The pass inserts beside the entry it visits: a gap buffer keeps that cheap.
    fPassList.emplace(std::move(FSourceList));
    FSourceList.clear();
    QString lastDir;
    bool titleDone = false;
    int i = 0;
    // Every helper moves i on by one for each entry it adds. So when they are done, i points again
    // at the entry being visited, the final ++i steps past it, and markers that were added are
    // never visited themselves.
    while (i < PassCount()) {
        const QString dir = TargetFolderOf(PassEntry(i).TargetPath);
        if (!titleDone)
            titleDone = AddProjectTitleSpeech(PassEntry(i).FileSpecId, i, dir);
        // A change of folder, compared without case, first closes the previous folder with its end
        // signal. The signal takes the spec of the entry just before i.
        if (!SameText(dir, lastDir)) {
            if (!lastDir.isEmpty())
                AddNextFolderEndSignal(PassEntry(i - 1).FileSpecId, i, lastDir);
            // Track announcements and end signals start again from their first file in each
            // folder, while the folder lists keep rotating across folders.
            FTrackAnnouncementIndex = FTrackEndSignalIndex = 0;
            AddNextFolderAnnouncement(PassEntry(i).FileSpecId, i, dir);
            AddNextFolderSpeech(PassEntry(i).FileSpecId, i, FolderSourcePath(i, dir), dir,
                                FSpeakAllFoldersByName);
            lastDir = dir;
        }
        AddNextTrackAnnouncement(PassEntry(i).FileSpecId, i, PassEntry(i).SourcePath, dir);
        AddNextTrackSpeech(PassEntry(i).FileSpecId, i, PassEntry(i).SourcePath, dir);
        AddNextTrackEndSignal(PassEntry(i).FileSpecId, i, PassEntry(i).SourcePath, dir);
        ++i;
        // Maps progress onto 5 to 95 percent, computed in 64 bits. Both i and PassCount include
        // markers already inserted.
        ReportProgress(int(int64_t(i) * 90 / int64_t(PassCount())) + 5);
    }
    // The last folder gets its end signal here, because no change of folder follows it.
    if (!lastDir.isEmpty() && i > 0)
        AddNextFolderEndSignal(PassEntry(i - 1).FileSpecId, i, lastDir);
    // The entries go back as the source list. After the reset, PassCount and PassEntry must not be
    // called, because they dereference fPassList.
    FSourceList = std::move(*fPassList).Take();
    fPassList.reset();
}

int TTalvoProject::PassCount() const {
    return int(fPassList->size());
}

const TSourceRec& TTalvoProject::PassEntry(int index) const {
    return *(*fPassList)[size_t(index)];
}

// The source folder a target folder's "$.speak" text is looked for in: that of its first
// entry that was found in a source folder. An entry made by the system (a spoken "$.speak"
// sorts first in its folder) lives in the speech cache, where no text file is.
QString TTalvoProject::FolderSourcePath(int index, const QString& dir) const {
    // The scan stops at the first entry from another target folder. When no entry qualifies, the
    // entry at index is used anyway.
    for (int k = index; k < PassCount(); ++k) {
        const TSourceRec& e = PassEntry(k);
        if (!SameText(TargetFolderOf(e.TargetPath), dir))
            break;
        if (!e.Injected)
            return e.SourcePath;
    }
    return PassEntry(index).SourcePath;
}

bool TTalvoProject::AddSpeech(int fileSpecId, const QString& speechText, const QString& targetPath,
                              bool speechIsFile) {
    const QString target =
        WithExtension(targetPath, FSpeechFileType == SpeechFileType::Wav ? QStringLiteral(".wav")
                                                                         : QStringLiteral(".mp3"));
    // Before the layout every entry's final path is still its first one, so the set of
    // first target paths answers whether an entry has this path, without a search.
    if (FirstTargetKeys().contains(target))
        return false;
    QString error;
    // An empty file means the target could not be placed in the speech folder. error then says
    // why, and nothing is generated.
    const QString file = NativeTargetPath(fSpeechFolder, target, &error);
    FileFacts facts;
    // The size and time of the generated file come back in facts and become those of the new
    // entry.
    const bool made = !file.isEmpty() &&
                      (FSpeechFileType == SpeechFileType::Wav
                           ? MakeWavFromText(speechText, file, speechIsFile, FVoiceChangeTime,
                                             &error, &facts, fSpeechCache.get(), fSpeechVoice)
                           : MakeMp3FromText(speechText, file, speechIsFile, FVoiceChangeTime,
                                             &error, &facts, fSpeechCache.get(), fSpeechVoice));
    // A failure is reported with the target and the error, and no entry is added.
    if (!made) {
        ReportMessage(Msg::SpeechFailed, {target, error});
        return false;
    }
    const bool added =
        AddSourcePath(fileSpecId, file, target, facts.size, facts.time, QString(), false, true);
    // A speech made from a text file is reported together with that file's path.
    if (speechIsFile)
        ReportFileAddition(target, speechText);
    else
        ReportFileAddition(target);
    return added;
}

bool TTalvoProject::AddProjectTitleSpeech(int fileSpecId, int& index, const QString& targetPath) {
    if (!FSpeakProjectTitle || FProjectTitle.isEmpty() || targetPath.isEmpty())
        return false;
    // With FSpeakProjectTitleAtTop the title goes into the path's top folder, otherwise into the
    // entry's own folder. The doubled "!" puts it ahead of folder markers whose names start with a
    // letter or digit.
    const QString top = FSpeakProjectTitleAtTop ? PathTopFolder(targetPath) : targetPath;
    if (AddSpeech(fileSpecId, FProjectTitle, PathJoin(top, QStringLiteral("!!title.")), false))
        ++index;
    return true;
}

void TTalvoProject::AddNextFolderSpeech(int fileSpecId, int& index, const QString& sourcePath,
                                        const QString& targetPath, bool recurseParents) {
    // With recurseParents the speeches of all ancestors come first, top-most first; those
    // already present are skipped by AddSpeech.
    QStringList folders{targetPath};
    while (recurseParents) {
        // Each step cuts one backslash component off the folder collected last.
        const QString parent = StripTrailingDelimiter(FolderPart(folders.back()));
        if (parent.isEmpty())
            break;
        folders.append(parent);
    }
    // The text file is looked for beside sourcePath, which uses forward slashes. That one file is
    // used for every folder in the list.
    const QString textFile =
        sourcePath.left(sourcePath.lastIndexOf(u'/') + 1) + QStringLiteral("$.speak");
    for (auto dir = folders.crbegin(); dir != folders.crend(); ++dir) {
        const QString folder = LastComponent(*dir);
        // "~a" sorts before "~n", which sorts before "~t", so a folder opens with its
        // announcement, then its spoken name, then its spoken text.
        if (FSpeakFoldersByName &&
            AddSpeech(fileSpecId, folder, PathJoin(*dir, u'!' + folder + QStringLiteral("~n.")),
                      false))
            ++index;
        if (FSpeakFoldersFromText && PathExists(textFile) &&
            AddSpeech(fileSpecId, textFile, PathJoin(*dir, u'!' + folder + QStringLiteral("~t.")),
                      true))
            ++index;
    }
}

void TTalvoProject::AddNextTrackSpeech(int fileSpecId, int& index, const QString& sourcePath,
                                       const QString& targetPath) {
    if (!FSpeakTracksByName && !FSpeakTracksFromText)
        return;
    // Both markers get their stem from AlphaNumDecrement of the track's base name, the same stem
    // the track announcement uses with "~a".
    const QString base = BaseName(sourcePath);
    const QString before = AlphaNumDecrement(base);
    if (FSpeakTracksByName &&
        AddSpeech(fileSpecId, base, PathJoin(targetPath, before + QStringLiteral("~n.")), false))
        ++index;
    // For example, "x/Song.mp3" gives "x/Song.speak".
    const QString textFile = WithExtension(sourcePath, QStringLiteral(".speak"));
    if (FSpeakTracksFromText && PathExists(textFile) &&
        AddSpeech(fileSpecId, textFile, PathJoin(targetPath, before + QStringLiteral("~t.")), true))
        ++index;
}

bool TTalvoProject::AddNextListFile(int fileSpecId, int& index,
                                    std::vector<std::unique_ptr<TFileRec>>& list, int& position,
                                    const QString& dir,
                                    const std::function<QString(const TFileRec&)>& targetName) {
    // An empty list adds nothing.
    if (list.empty())
        return false;
    // Wraps around, so the files are given out in turn: list and position belong to one of the
    // four rotations.
    if (position >= int(list.size()))
        position = 0;
    const TFileRec& rec = *list[size_t(position)];
    // The target name is converted with Windows1252Name. The report, though, names the list file's
    // own name.
    if (!AddSourcePath(fileSpecId, rec.FilePath(), PathJoin(dir, Windows1252Name(targetName(rec))),
                       rec.FileSize, rec.FileTime, rec.FileHash, false, true))
        return false;
    ReportMessage(Msg::AddedByProgram, {PathJoin(dir, rec.FileName)});
    // position and index move on only when an entry was added, so a refused file is offered again
    // the next time.
    ++position;
    ++index;
    return true;
}

void TTalvoProject::AddNextFolderAnnouncement(int fileSpecId, int& index,
                                              const QString& targetPath) {
    if (FFolderAnnouncements)
        AddNextListFile(fileSpecId, index, FFolderAnnouncementList, FFolderAnnouncementIndex,
                        targetPath, [&](const TFileRec& rec) {
                            // The folder announcement is named "!<folder>~a" plus the list file's
                            // extension.
                            return u'!' + LastComponent(targetPath) + QStringLiteral("~a") +
                                   DottedExtension(rec.FileName);
                        });
}

void TTalvoProject::AddNextFolderEndSignal(int fileSpecId, int& index, const QString& targetPath) {
    if (FFolderEndSignals)
        AddNextListFile(fileSpecId, index, FFolderEndSignalList, FFolderEndSignalIndex, targetPath,
                        [](const TFileRec& rec) { return QStringLiteral("zz~") + rec.FileName; });
}

void TTalvoProject::AddNextTrackAnnouncement(int fileSpecId, int& index, const QString& sourcePath,
                                             const QString& targetPath) {
    if (FTrackAnnouncements)
        AddNextListFile(fileSpecId, index, FTrackAnnouncementList, FTrackAnnouncementIndex,
                        targetPath, [&](const TFileRec& rec) {
                            return AlphaNumDecrement(BaseName(sourcePath)) + QStringLiteral("~a") +
                                   DottedExtension(rec.FileName);
                        });
}

void TTalvoProject::AddNextTrackEndSignal(int fileSpecId, int& index, const QString& sourcePath,
                                          const QString& targetPath) {
    if (FTrackEndSignals)
        AddNextListFile(fileSpecId, index, FTrackEndSignalList, FTrackEndSignalIndex, targetPath,
                        [&](const TFileRec& rec) {
                            // For example, track "Song" with signal "beep.mp3" gives
                            // "Song.zz~.mp3".
                            return BaseName(sourcePath) + QStringLiteral(".zz~") +
                                   DottedExtension(rec.FileName);
                        });
}

QList<std::pair<QString, QString>> TTalvoProject::AutoCopyValues() const {
    QList<std::pair<QString, QString>> values;
    // Reads AutoCopy1, AutoCopy2, and so on through the inheritance chain. It stops at the first
    // number that no step has, so a gap ends the list.
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("AutoCopy") + QString::number(n);
        if (!PlayerValueExists(FTargetPlayer, key, FTargetStruct))
            break;
        // SplitFirstToken takes the source up to the first "|", and what remains is the target,
        // which may be empty.
        QString value = ParseRecord(ReadPlayerString(FTargetPlayer, key, FTargetStruct, QString()));
        const QString source = SplitFirstToken(QStringLiteral("|"), value);
        values.append({source, value});
    }
    return values;
}

void TTalvoProject::AddAutoCopyFiles(int fileSpecId, const QString& targetPath) {
    for (const auto& [source, givenTarget] : AutoCopyValues()) {
        // A value without a target puts the file under its own name into the folder given.
        const QString target = givenTarget.isEmpty()
                                   ? PathJoin(targetPath, QFileInfo(source).fileName())
                                   : givenTarget;
        // When StartsWithText finds that target begins with an existing entry's target path, the
        // copy counts as already there.
        const bool present =
            std::any_of(FSourceList.begin(), FSourceList.end(),
                        [&](const auto& e) { return StartsWithText(target, e->TargetPath, true); });
        if (present)
            continue;
        QString why;
        // A target outside the destination is reported together with the reason IsTargetInside
        // gives.
        if (!IsTargetInside(target, &why)) {
            ReportMessage(Msg::LeftOutOutsideDestination, {source, why});
            continue;
        }
        const QFileInfo info(source);
        if (!info.isFile() || !info.isReadable()) {
            ReportMessage(Msg::PlayerFileUnreadable,
                          {target, source, QStringLiteral("it does not exist")});
            continue;
        }
        // This entry has no hash. Its time comes from FileTimeOrZero.
        AddSourcePath(fileSpecId, source, target, info.size(), FileTimeOrZero(source), QString(),
                      true, true);
        ReportMessage(Msg::AddedByProgram, {target});
    }
}

bool TTalvoProject::PathIsAutoCopyFile(const QString& filePath) const {
    // Checks the stored fAutoCopyValues instead of reading AutoCopyValues() again. Only the target
    // parts are compared, as whole paths without regard to case.
    const auto& values = fAutoCopyValues;
    return std::any_of(values.begin(), values.end(),
                       [&](const auto& value) { return SameText(value.second, filePath); });
}

} // namespace talvo
