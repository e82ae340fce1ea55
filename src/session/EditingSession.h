#pragma once
// The project editor's engine: the project being edited, a working copy that every change
// goes into, and the table of the working copy's file specifications, which the editor's
// pages show and change.
//
// A change asks for a scan of the working copy. The scan runs on a thread of its own, on a
// copy of the working copy (ProjectScan), and its results (totals, change report, check
// results, detail list) become the working copy's when they answer the newest request:
// each request has a number, its generation, and a scan that ends after a newer request is
// dropped. One scan runs at a time; requests made meanwhile wait as one, for a copy taken
// when the running scan ends.
//
// OK (Commit) gives the project the working copy's settings and results; Cancel leaves it
// as it was but for the folder the operator browsed.
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace talvo {

class FileSpecTableModel;
class ProjectScan;
class TTalvoProject;

class EditingSession : public QObject {
    Q_OBJECT
public:
    explicit EditingSession(TTalvoProject& project, QObject* parent = nullptr);
    // Waits for a running scan (see ProjectScan); its result is dropped.
    ~EditingSession() override;

    TTalvoProject& Project() const { return fProject; }
    TTalvoProject& WorkingCopy() const { return *fWorkingCopy; }
    FileSpecTableModel& FileSpecs() const { return *fFileSpecs; }

    // The working copy's settings changed: scan it again.
    void RequestScan();
    // No scan runs or waits: the working copy holds the results of the newest request.
    bool IsScanned() const;
    void Commit();
    // The folder the operator browsed last is remembered by the project and the settings.
    void Cancel(const QString& browsedFolder);

Q_SIGNALS:
    // Of the newest request only; 0 as soon as it is made.
    void ScanProgress(int percent);
    // The results of the newest request are the working copy's.
    void Scanned();

private:
    void ShowLoading(bool editing);
    void StartScan();
    void ScanEnded(uint64_t generation);
    void TakeScanResults(std::unique_ptr<TTalvoProject> scanned);

    TTalvoProject& fProject;
    std::unique_ptr<TTalvoProject> fWorkingCopy;
    std::unique_ptr<FileSpecTableModel> fFileSpecs;
    std::unique_ptr<ProjectScan> fScan;
    uint64_t fGeneration = 0;     // of the newest request
    uint64_t fScanGeneration = 0; // of the running scan
    bool fScanWaits = false;      // a request came while the scan ran
    QStringList fScanSettings;    // what the running scan scans
    QStringList fResultSettings;  // what the working copy's results were scanned from
};

} // namespace talvo
