#pragma once
// The operator's answer to the question for a file name, for tests: always the same file
// (empty: cancelled), with what the question offered remembered.
#include "support/FileDialogs.h"

namespace talvo::test {

class AnsweredFileDialog : public FileDialogService {
public:
    explicit AnsweredFileDialog(const QString& answer) : fAnswer(answer) {
        SetFileDialogService(this);
    }
    ~AnsweredFileDialog() override { SetFileDialogService(nullptr); }
    AnsweredFileDialog(const AnsweredFileDialog&) = delete;
    AnsweredFileDialog& operator=(const AnsweredFileDialog&) = delete;

    QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                            const FileKind& kind) override {
        folder = initialFolder;
        name = initialName;
        suffix = kind.suffix;
        ++asked;
        return fAnswer;
    }

    QString folder;
    QString name;
    QString suffix;
    int asked = 0;

private:
    QString fAnswer;
};

} // namespace talvo::test
