#pragma once
// The project document: file specifications, target player and some sixty options, and
// the lists derived from them (source list, target folders, announcements, results).
// Created, loaded, edited and saved on the event-loop thread; drive workers read it while
// no one edits it.
#include "project/FileSpecRec.h"
#include "project/OptionChoices.h"
#include "project/RewriteSet.h"
#include "project/SourceRecords.h"
#include "project/TargetOrder.h"
#include "support/CaselessSet.h"
#include "support/MessageNumbers.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talvo {

class IniDocument;
class TOrvoIniFile;

using ProjectCallback = std::function<void()>;
class SourceFolders;
class SpeechCacheFacts;

// A source file or folder the scan could not read, with the errno that said why.
struct SourceReadFailure {
    QString path;
    int error;
};

class TTalvoProject {
public:
    static const QString kOptionsSection;
    static const QString kFilesSection;

    explicit TTalvoProject(const QString& projectTitle);
    ~TTalvoProject();
    TTalvoProject(const TTalvoProject&) = delete;
    TTalvoProject& operator=(const TTalvoProject&) = delete;

    // What a drive job reads: a copy of the project, its options and its scanned lists,
    // as they were when the job started. Jobs started between two scans share one copy
    // (and so hash each source once); a scan makes the next copy and never changes one
    // that a job holds.
    std::shared_ptr<const TTalvoProject> JobSnapshot() const;
    // A copy with the settings and the results of the last scan, to be changed apart from
    // this project (the editor's working copy).
    std::unique_ptr<TTalvoProject> FullCopy() const;
    // What a scan on another thread works on: the settings alone, which it scans into
    // results of its own. Its verdict sounds nothing: the project that takes its results
    // sounds the change (see SetChecksFailed).
    std::unique_ptr<TTalvoProject> ScanCopy() const;
    // The settings the operator gives a project: every option of the table, the file
    // specifications and what goes with them (the untitled flag, the player's USB facts,
    // the voice change time, the editor's last page). The file name stays.
    void TakeSettings(const TTalvoProject& edited);
    // The results of a scan (source and folder lists, totals, change report, check results
    // and verdict): copied from a project that keeps them, taken from one that is done.
    void TakeResults(const TTalvoProject& scanned);
    void TakeResults(TTalvoProject&& scanned);

    // Loading and saving
    void LoadFromFile(const QString& fileName, const ProjectCallback& callback = {});
    void LoadFromList(const QStringList& lines, const ProjectCallback& callback = {});
    void LoadFromIniFile(const TOrvoIniFile& ini, const ProjectCallback& callback = {});
    void LoadFileSpecsFromIniFile(const TOrvoIniFile& ini);
    // The project list saves projects and asks the operator for names and before closing.
    bool SaveToFile(const QString& fileName, QString* error = nullptr);
    void SetFileName(const QString& fileName);
    QString GetFileDir() const;
    QString GetFileName() const;

    // File specifications
    bool HasRelativeSourceDirs() const;
    // The source folder to open in the file manager: the first specification's, as a full
    // path; empty without specifications.
    QString ExploreFolder() const;
    // Offered only while the project takes one source folder, where it is plain which.
    bool ExploreFolderOffered() const;
    void AddFileSpec(const QString& sourceSpec, const QString& targetSpec,
                     const QString& description);
    void DeleteFileSpec(const QString& sourceSpec);
    void ClearFileSpecList();

    // Player profile and options
    void SetTargetPlayer(const QString& value, int structure);
    QString ParseProjectOptions(const QString& text) const;
    // Fills the project's template fields ("{{ProgFiles}}", "{{FirstDir}}", ...) into text.
    QString ParseRecord(const QString& text) const;
    int32_t TargetAllocationSize() const;
    bool IsSameProject(const TTalvoProject* other) const;
    void SetChecksFailed(bool value);

    // Source list (scan, layout, rewrite rules)
    bool UpdateSourceList(const ProjectCallback& callback = {});
    // The scan alone, without the busy indicator and the notice to the open projects: what
    // a worker thread runs on a copy of its own (ScanCopy).
    bool ScanSourceList(const ProjectCallback& callback = {});
    bool AddToSourceList(int fileSpecId, TFileSpecRec& spec);
    bool AddFilesToSourceList(int fileSpecId, TFileSpecRec& spec, const QString& subDir);
    QString FullTargetPath(const QString& sourceSpec, const QString& sourceName,
                           const QString& targetSpec, const QString& subDir);
    bool AddSourcePath(int fileSpecId, const QString& sourcePath, const QString& targetPath,
                       int64_t fileSize, const QDateTime& fileTime, const QString& fileHash,
                       bool exactTarget, bool injected);
    bool AcceptFileExt(const QString& sourcePath, const QString& targetPath) const;
    int TargetIndex(const QString& targetPath);
    bool AnyDirOverlap(const QString& dir) const;
    bool AnyFileOver4GB() const;
    void UpdateTargetList();
    bool TargetExists(const QString& derivePath, int maxIndex) const;
    int FindSourceDir(const QString& targetDir) const;
    int64_t SizeOnDisk(int64_t clusterSize) const;
    void UpdateRewriteRules();
    bool RewritePath(QString& path);
    void RewriteTargetList();

    // Change report
    // A line of the change report: a message with its arguments, as HTML.
    void ReportMessage(Msg number, const QVariantList& args);
    void ReportMessage(const QString& line);
    void ReportFileAddition(const QString& sourcePath, const QString& addendum = QString());
    void ReportFileExtExclusion(const QString& sourcePath);
    void ReportEmptyFolderExclusion(const QString& sourcePath);
    void ReportFolderRuleExclusion(const QString& sourcePath);
    void ReportFileRuleExclusion(const QString& sourcePath);
    void ReportDuplicateFileExclusion(const QString& sourcePath);
    // A source file or folder whose name is no valid UTF-8, and the first target path it
    // was given instead.
    void ReportNameNotUtf8(const QString& sourcePath, const QString& targetPath);

    // Hashing and the file list
    int64_t BytesToCompare(int index) const;
    QString BytesExplain() const;
    QString CalcFileHash(int index, const QString& fileName) const;
    QString CalcSourceFileHash(int index) const;
    QString GetSourceFileHash(int index) const;
    void OfferSourceFileHash(int index, const QString& hash) const;
    bool ExportSourceList(const QString& fileName) const;

    // Derived data
    TSourceRec* SourceItem(int i) const { return FSourceList[size_t(i)].get(); }
    TSourceDirRec* SourceDirItem(int i) const { return FSourceDirList[size_t(i)].get(); }
    int64_t TargetFileCount() const;
    int64_t TargetFileSize() const;

    // Identity
    QString FFileName;
    bool FTemplate = false;
    QString FProjectTitle;
    QString FProjectNotes; // line breaks escaped
    bool FProjectUntitled = true;
    bool Modified = false;
    // Being loaded from its file or open in the editor: views show message 1811 in place
    // of totals that are about to change.
    bool FLoading = false;
    int LastUsedPage = 0;

    // Source
    QString FLastSourceDir;
    std::vector<std::unique_ptr<TFileSpecRec>> FFileSpecList;
    QString FOnlyExts;
    bool FOnlyExtsNotRoot = false;
    QString FReportExts;
    bool FIncludeHiddenFiles = false;
    bool FIncludeEmptyDirs = false;
    QString FSourceRewriteRules;
    QString FTargetRewriteRules;

    // Target structure
    QString FTargetPlayer;
    int FTargetStruct = -1;
    int FMultiLevelFolders = 0;
    bool FSequenceFileNames = false;
    bool FSixDigitSequence = false;
    bool FSequenceBefore = false;
    bool FAllInOneFolder = false;
    bool FProjectAsTopFolder = false;
    bool FStripTitleTags = false;
    QString FUSBModels;
    QString FUSBSizes;

    // Announcements
    bool FFolderAnnouncements = false;
    QString FFolderAnnouncementsDir;
    bool FFolderEndSignals = false;
    QString FFolderEndSignalFile;
    bool FTrackAnnouncements = false;
    QString FTrackAnnouncementsDir;
    bool FTrackEndSignals = false;
    QString FTrackEndSignalFile;

    // Speech
    bool FSpeakProjectTitle = false;
    bool FSpeakProjectTitleAtTop = true;
    bool FSpeakFoldersByName = false;
    bool FSpeakAllFoldersByName = true;
    bool FSpeakFoldersFromText = false;
    bool FSpeakTracksByName = false;
    bool FSpeakTracksFromText = false;
    SpeechFileType FSpeechFileType = SpeechFileType::Mp3;
    QString FVoiceName;
    QDateTime FVoiceChangeTime;

    // Drive
    int FDestinationSpaceFree = 0;
    int FDestinationSpaceWarn = 0;
    int FMaxDriveSize = 0;
    DriveInitialization FInitializeDrive = DriveInitialization::Keep;
    QString FFileSystem;
    QString FAllocationSize;
    QString FDriveVolume;
    bool FSetDriveVolume = false;
    bool FTestDestinationDrive = true;
    OverwriteRule FOverwriteFiles = OverwriteRule::SkipExisting;
    bool FVerifyDontHalt = true;
    bool FDontVerifyOnAttach = false;
    bool FVerifyFileTime = false;
    ContentCheck FVerifyFileHash = ContentCheck::None;
    bool FEjectAfterCopy = false;
    int FHashMethod = 3;

    // Derived lists
    std::vector<std::unique_ptr<TSourceRec>> FSourceList;
    std::vector<SourceReadFailure> FSourceReadFailures;
    std::vector<std::unique_ptr<TSourceDirRec>> FSourceDirList;
    QStringList FChangeResultList;
    QStringList FCheckResultList;
    QStringList FSourceRewriteList;
    QStringList FTargetRewriteList;
    std::vector<std::unique_ptr<TFileRec>> FFolderAnnouncementList;
    std::vector<std::unique_ptr<TFileRec>> FFolderEndSignalList;
    std::vector<std::unique_ptr<TFileRec>> FTrackAnnouncementList;
    std::vector<std::unique_ptr<TFileRec>> FTrackEndSignalList;
    int FFolderAnnouncementIndex = 0;
    int FFolderEndSignalIndex = 0;
    int FTrackAnnouncementIndex = 0;
    int FTrackEndSignalIndex = 0;

    // Counters
    int64_t FSourceFileCount = 0;
    int64_t FSourceFileSize = 0;
    int64_t FDuplicateCount = 0;
    int64_t FDuplicateSize = 0;
    int64_t FExcludedCount = 0;
    int64_t FExcludedSize = 0;
    int32_t FTargetDirCount = 0;
    int PercentComplete = 0;

    // Check results
    QString DupeCheckText;
    QString ExclCheckText;
    QString RuleCheckText;
    bool CriticalError = false; // a critical rule failed: nothing may be copied
    int FCheckErrorCount = 0;   // failed rules of tone ERROR and above
    int FCheckWarningCount = 0;
    bool FChecksFailed = false;

    // Progress of a running source scan (0 to 98), passed to its callback at most once a
    // second.
    void ReportProgress(int percent);
    // Announcements, end signals, speech entries and the player's automatic copy files
    void LoadAnnouncementLists();
    void AddAnnouncements();
    bool AddSpeech(int fileSpecId, const QString& speechText, const QString& targetPath,
                   bool speechIsFile);
    bool AddProjectTitleSpeech(int fileSpecId, int& index, const QString& targetPath);
    void AddNextFolderSpeech(int fileSpecId, int& index, const QString& sourcePath,
                             const QString& targetPath, bool recurseParents);
    void AddNextTrackSpeech(int fileSpecId, int& index, const QString& sourcePath,
                            const QString& targetPath);
    void AddNextFolderAnnouncement(int fileSpecId, int& index, const QString& targetPath);
    void AddNextFolderEndSignal(int fileSpecId, int& index, const QString& targetPath);
    void AddNextTrackAnnouncement(int fileSpecId, int& index, const QString& sourcePath,
                                  const QString& targetPath);
    void AddNextTrackEndSignal(int fileSpecId, int& index, const QString& sourcePath,
                               const QString& targetPath);
    void AddAutoCopyFiles(int fileSpecId, const QString& targetPath);
    bool PathIsAutoCopyFile(const QString& filePath) const;

private:
    struct Blank {};
    // Defaults only: no unique title, no player; the copies fill it.
    explicit TTalvoProject(Blank);
    template <class Scanned> void TakeResultsOf(Scanned&& scanned);
    struct ScanLevel;
    ScanLevel FirstScanLevel(const TFileSpecRec& spec, const QString& subDir);
    std::optional<ScanLevel> ChildScanLevel(const TFileSpecRec& spec,
                                            const std::vector<ScanLevel>& levels,
                                            const QString& name);
    void ListScanLevel(int fileSpecId, TFileSpecRec& spec, ScanLevel& level);
    static QString NamePattern(const ScanLevel& level);
    bool FinishScanLevel(int fileSpecId, TFileSpecRec& spec, const ScanLevel& level);
    void ReportSourceReadFailure(const QString& path, int error);
    void RemoveUnplaceableEntries(bool derived);
    // Adds the next file of an announcement list at the target name made from it.
    bool AddNextListFile(int fileSpecId, int& index, std::vector<std::unique_ptr<TFileRec>>& list,
                         int& position, const QString& dir,
                         const std::function<QString(const TFileRec&)>& targetName);
    // The automatic copy values of the player: (source, target) pairs.
    QList<std::pair<QString, QString>> AutoCopyValues() const;
    bool UsesSpeech() const;
    QString FolderSourcePath(int index, const QString& dir) const;
    // The source list while the announcement pass runs.
    int PassCount() const;
    const TSourceRec& PassEntry(int index) const;
    const CaselessSet& FirstTargetKeys();
    int ApplyRewriteSet(const RewriteSet& set, QString& path, QString (*transform)(const QString&));
    void RegisterFolder(const QString& path, int id1, int id2, int id3, bool subFolder, bool isFile,
                        bool isTrack, int64_t size);
    // RegisterFolder for the folder of a final path, which is mostly the folder of the entry
    // before: lastFolder and lastRecord remember it.
    void CountInFolder(QString& lastFolder, int& lastRecord, const QString& final,
                       const std::array<int, 3>& ids, bool isFile, bool isTrack, int64_t size);
    void ReadOptions(const TOrvoIniFile& ini);
    void ReadPlayer(const TOrvoIniFile& ini);
    void ReadLegacyAwareOptions(const TOrvoIniFile& ini, const QString& key);
    void WriteOptions(TOrvoIniFile& ini) const;
    void WriteFileSpecs(TOrvoIniFile& ini) const;

    RewriteSet fSourceRewriteSet;
    RewriteSet fTargetRewriteSet;
    ProjectCallback fProgressCallback;
    QElapsedTimer fProgressTimer;
    CaselessSet fChangeResultKeys; // the lines of FChangeResultList
    // The TargetPaths of the scan's entries, once asked for.
    std::optional<CaselessSet> fFirstTargetKeys;
    TargetOrder fTargetOrder;
    bool fScanAppends = false;              // entries are appended, to be sorted when the scan ends
    std::optional<SourceGapList> fPassList; // the source list during the announcement pass
    // The folders read by the running scan.
    std::unique_ptr<SourceFolders> fScanFolders;
    QString fSpeechFolder;   // where the running scan's spoken files are kept
    QByteArray fSpeechVoice; // the engine's identifier of the voice the running scan speaks with
    std::unique_ptr<SpeechCacheFacts> fSpeechCache; // what that folder held when it began
    QHash<QString, int> fSourceDirIndex;            // TargetDir -> index in FSourceDirList
    // Read once per scan: the scan asks for every file whether it is one of them.
    QList<std::pair<QString, QString>> fAutoCopyValues;
    // The copy that jobs read, made when the first job after a scan asks for it.
    mutable std::shared_ptr<const TTalvoProject> fJobSnapshot;
    bool fVerdictSounds = true; // false in a scan's copy
};

// Project files: ".talvo", and ".plvcopy" from older versions.
QString UniqueTitle(const QString& title, bool force, const TTalvoProject* self = nullptr);

} // namespace talvo
