#pragma once
// The file chooser asked when a document needs a new file name. The desktop program
// installs its dialog; without one, every question is answered "cancel".
#include <QString>
#include <functional>

class QObject;

namespace talvo {

// The kind of file asked for, as a chooser lists it ("PDF files", "pdf"); empty: any file.
struct FileKind {
    QString description;
    QString suffix;
};

struct SaveFileQuestion {
    QString initialFolder;
    QString initialName;
    FileKind kind;
};

// The chosen file, or an empty string when the operator cancelled.
using FileAnswerSlot = std::function<void(const QString& chosen)>;

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Waits for the operator: for the desktop's own windows, never for the engine.
    virtual QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                                    const FileKind& kind) = 0;
    // Shows the question and returns; the answer comes through answered. A service that
    // has no window that stays open answers at once from AskSaveFileName.
    virtual void PutSaveFileQuestion(const SaveFileQuestion& question, FileAnswerSlot answered) {
        answered(AskSaveFileName(question.initialFolder, question.initialName, question.kind));
    }
};

void SetFileDialogService(FileDialogService* service);
QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                        const FileKind& kind = {});
// Puts the question and returns: the answer reaches answered later, on the receiver's
// thread, and not at all once the receiver is gone.
void AskSaveFileNameLater(QObject* receiver, const SaveFileQuestion& question,
                          FileAnswerSlot answered);

} // namespace talvo
