#pragma once
// The file chooser the engine asks when a document needs a new file name. The desktop
// program installs its dialog; without one, every question is answered "cancel".
#include <QString>

namespace talvo {

// The kind of file asked for, as a chooser lists it ("PDF files", "pdf"); empty: any file.
struct FileKind {
    QString description;
    QString suffix;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Returns the chosen file, or an empty string when the operator cancelled.
    virtual QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                                    const FileKind& kind) = 0;
};

void SetFileDialogService(FileDialogService* service);
QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                        const FileKind& kind = {});

} // namespace talvo
