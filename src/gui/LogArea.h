#pragma once
// The log area below the lists: the program log or one drive panel's device log, all of
// it or only the lines that did not end "[OK]". While the operator reads in it (it has the
// focus) it is frozen: its background changes and new lines come in without moving the view.
#include "drivelist/DriveFrame.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class QPlainTextEdit;

namespace talvo {

class LogArea : public QFrame {
    Q_OBJECT
public:
    explicit LogArea(QWidget* parent = nullptr);

    // null: the program log.
    void ShowLog(TDriveFrame* frame, bool errorsOnly);
    TDriveFrame* ShownFrame() const { return fFrame; }
    void AddProgramLogLine(const QString& line);
    void SetHeaderColour(const QColor& colour);
    bool Frozen() const { return fFrozen; }
    bool ErrorsOnly() const { return fErrorsOnly; }
    int HeaderHeight() const;

Q_SIGNALS:
    void CloseWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCaption();
    void Fill(const QStringList& lines);
    void AddLine(const QString& line);
    void ExtendLastLine(const QString& text);
    bool Wanted(const QString& line) const;
    void SetFrozen(bool frozen);

    QPointer<TDriveFrame> fFrame;
    bool fErrorsOnly = false;
    bool fFrozen = false;
    QWidget* fHeader;
    QLabel* fCaption;
    QPlainTextEdit* fMemo;
    QList<QMetaObject::Connection> fFrameConnections;
};

} // namespace talvo
