#pragma once
// Where the main window opens and how its areas are divided, kept in the settings file
// section named after the window, and the limits that keep a window stored on a larger
// screen (or edited by hand) on this one.
#include <QRect>
#include <QString>

namespace talvo {

struct WindowGeometry {
    QRect window;         // left, top, width, height
    int projectListWidth; // "VSplitter"
    int logHeight;        // "HSplitter"
};

// Left and top within three quarters of the desktop, width and height at most its own.
QRect ClampedWindowRect(const QRect& stored, const QSize& desktop);
// One eighth to one half of the window's client width.
int ProjectListWidth(int requested, int clientWidth);
// At least four header heights, then one tenth to nine tenths of the client height less
// two menu panel heights.
int LogAreaHeight(int requested, int headerHeight, int clientHeight, int menuPanelHeight);

// A share of a length between two fractions of it, as splitters keep: low and high are
// the fractions' numerators over denominator.
int ClampedShare(int requested, int total, int low, int high, int denominator);
int ReadWindowValue(const QString& section, const QString& key, int def);
void WriteWindowValue(const QString& section, const QString& key, int value);

// Each key defaults to the value given.
WindowGeometry ReadWindowGeometry(const QString& section, const WindowGeometry& current);
void WriteWindowGeometry(const QString& section, const WindowGeometry& geometry);
QString ReadDisabledDrives(const QString& section);
void WriteDisabledDrives(const QString& section, const QString& drives);

} // namespace talvo
