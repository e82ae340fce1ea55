/*
 * Shows either the program log or one drive frame's device log in a read-only, non-wrapping text
 * view under a caption bar with a close button. ShowLog drops the connections to the frame shown
 * before, unfreezes the view, sets the caption and fills the text from the chosen log. For a frame
 * it then follows that frame's added, extended and restarted lines. Program log lines come through
 * AddProgramLogLine instead. Every added or filled line passes Wanted. Focus moving into and out
 * of the text view, seen by the event filter, freezes and unfreezes it.
 */
#include "gui/LogArea.h"

#include "app/ProgramLog.h"
#include "drivelist/DriveFrame.h"
#include "gui/Colours.h"
#include "support/FolderMacros.h"
#include "support/MessageFormat.h"
#include "support/Translation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

// SetFrozen switches the text view's background between this colour and the palette's Base colour.
const QColor kFrozenBackground(0xFF, 0xEB, 0xCD);
// HeaderHeight returns this so the main window can tell when the area has been dragged down to its
// header alone.
constexpr int kHeaderHeight = 20;

} // namespace

LogArea::LogArea(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("LogPanel"));
    fHeader = new QWidget(this);
    fHeader->setObjectName(QStringLiteral("LogHeaderPanel"));
    fHeader->setAutoFillBackground(true);
    fHeader->setFixedHeight(kHeaderHeight);
    fCaption = new QLabel(fHeader);
    auto* close = new QToolButton(fHeader);
    close->setObjectName(QStringLiteral("LogCloseButton"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(tr("Close Log Window"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &LogArea::CloseWanted);
    auto* header = new QHBoxLayout(fHeader);
    header->setContentsMargins(6, 0, 0, 0);
    header->addWidget(fCaption, 1);
    header->addWidget(close);

    fMemo = new QPlainTextEdit(this);
    fMemo->setObjectName(QStringLiteral("LogMemo"));
    fMemo->setReadOnly(true);
    fMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text view's focus changes reach eventFilter, which freezes and unfreezes it.
    fMemo->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fHeader);
    layout->addWidget(fMemo, 1);
}

void LogArea::ShowLog(TDriveFrame* frame, bool errorsOnly) {
    // The previous frame's connections go first, so its lines no longer reach this view once
    // another log is shown.
    for (const QMetaObject::Connection& connection : fFrameConnections)
        disconnect(connection);
    fFrameConnections.clear();
    fFrame = frame;
    // Errors-only holds only for a device log; the program log is always shown whole.
    fErrorsOnly = frame && errorsOnly;
    SetFrozen(false);
    ShowCaption();
    // The program log has no connections: its lines arrive through AddProgramLogLine, which passes
    // them on only while fFrame is null.
    if (!frame) {
        Fill(ProgramLogLines());
        return;
    }
    // A restart refills through fFrame, a QPointer, which gives an empty list once the frame is
    // gone; a destroyed frame asks for the area to close.
    fFrameConnections = {
        connect(frame, &TDriveFrame::LogLineAdded, this, &LogArea::AddLine),
        connect(frame, &TDriveFrame::LogLineExtended, this, &LogArea::ExtendLastLine),
        connect(frame, &TDriveFrame::LogRestarted, this,
                [this] { Fill(fFrame ? fFrame->DeviceLog() : QStringList()); }),
        connect(frame, &QObject::destroyed, this, &LogArea::CloseWanted),
    };
    Fill(frame->DeviceLog());
}

int LogArea::HeaderHeight() const {
    return kHeaderHeight;
}

void LogArea::AddProgramLogLine(const QString& line) {
    if (!fFrame)
        AddLine(line);
}

void LogArea::SetHeaderColour(const QColor& colour) {
    SetBackground(fHeader, colour);
}

void LogArea::ShowCaption() {
    const QString text =
        LangText(QStringLiteral("Objects"), QStringLiteral("TalvoCopyForm.LogHeaderPanel"));
    fCaption->setText(FormatMessage(text, {fFrame ? fFrame->Drive() : AppTitle()}));
}

bool LogArea::Wanted(const QString& line) const {
    // With errors only, "Copy done [OK]" is dropped and "Copy failed" is kept; otherwise every
    // line passes.
    return !fErrorsOnly || !line.contains(QStringLiteral("[OK]"));
}

void LogArea::Fill(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines)
        if (Wanted(line))
            shown << line;
    fMemo->setPlainText(shown.join(u'\n'));
    // A refill always ends at the newest line, frozen or not.
    fMemo->moveCursor(QTextCursor::End);
    fMemo->ensureCursorVisible();
}

// Frozen, the view keeps its place; otherwise it follows the newest line.
void LogArea::AddLine(const QString& line) {
    if (!Wanted(line))
        return;
    QScrollBar* bar = fMemo->verticalScrollBar();
    // The position is taken before the append, which can move the bar.
    const int kept = bar->value();
    fMemo->appendPlainText(line);
    bar->setValue(fFrozen ? kept : bar->maximum());
}

void LogArea::ExtendLastLine(const QString& text) {
    // The text goes onto the end of the last line shown, with no new line and without touching the
    // scroll bar.
    QTextCursor end(fMemo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void LogArea::SetFrozen(bool frozen) {
    fFrozen = frozen;
    SetTextBackground(fMemo, frozen ? kFrozenBackground : palette().color(QPalette::Base));
}

bool LogArea::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched, not consumed: it still goes on to the text view.
    if (watched == fMemo && event->type() == QEvent::FocusIn)
        SetFrozen(true);
    else if (watched == fMemo && event->type() == QEvent::FocusOut)
        SetFrozen(false);
    return QFrame::eventFilter(watched, event);
}

} // namespace talvo
