#pragma once
// The program's own message dialog: an icon, the text beside it and the buttons of its
// kind (0 error to 11 add/update), with captions from the language file. The window grows
// with its text up to the screen's work area, where the text scrolls.
#include "support/MessageDialogs.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace talvo {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);

    // Captions, icon and buttons of the kind; a kind outside 0 to 11 only is stored.
    void SetKind(int kind);
    int Kind() const { return fKind; }
    // The text with its line breaks made CR LF; the window grows to show it.
    void SetText(const QString& text);
    QString Text() const;
    // Runs the dialog: the pressed button's result, or Cancel (2) when closed otherwise.
    ModalResult Ask();
    // Opens the dialog over its window and returns at once; `answered` gets what Ask
    // would have returned, and the dialog goes.
    void Open(const std::function<void(ModalResult)>& answered);

private:
    int fKind = -1;
    QPlainTextEdit* fText;
    std::array<QPushButton*, 3> fButtons;
    std::array<QLabel*, 4> fIcons;
    ModalResult fAnswer = mrCancel;
};

// The icon of a dialog kind, drawn for the program: a red stop hand for errors, a yellow
// shield for warnings, a blue shield for information, a blue circle for questions.
enum class DialogIcon { Error, Warning, Information, Question };
QPixmap DialogIconPixmap(DialogIcon icon);

} // namespace talvo
