#pragma once
// The three widths a project report is printed in: narrow and medium fit the case of a
// player or drive as an insert card, full page uses the paper's printable width.
namespace talvo {

enum class PrintSize { Narrow = 0, Medium = 1, FullPage = 2 };

// Lengths in tenths of millimetres; an area width of 0 is the printable page width.
struct PrintSizeLayout {
    int areaWidth;
    int margin;
    int titlePoints;
    int textPoints;
};

PrintSizeLayout LayoutOf(PrintSize size);

} // namespace talvo
