#pragma once
// A panel's own shortcuts come before the window's while the focus is in the panel: Ctrl+E
// explores the focused drive, and detaches all drives from anywhere else. Qt would see two
// actions for one key and run neither.
class QWidget;

namespace talvo {

void GivePrecedenceToOwnShortcuts(QWidget* panel);

} // namespace talvo
