/*
 * PrintPage opens a painter on the device, builds the folder list from the project and hands its
 * lines to a ReportPainter, which draws a page header and then one row per line. ReportPainter
 * turns the layout's tenths of millimetres into device pixels once in its constructor and counts
 * the rows of the current page in fLines. NextLine calls Header for a new page when the next row
 * would reach the bottom margin. Drawing stops at the first page that cannot be started.
 */
#include "report/ProjectReport.h"

#include "project/TalvoProject.h"
#include "report/ReportFolderList.h"
#include "support/Translation.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace talvo {

namespace {

// Missing fonts are replaced by a present one of the same kind.
QFont ReportFont(const QString& family, QFont::StyleHint kind, int points, bool bold) {
    QFont font(family, points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(kind);
    return font;
}

// Lays the report out from the top of the first page down, starting pages as they fill.
// Positions are device pixels; x and y are where a text's top left corner goes.
class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& device, QPainter& painter, const QString& title,
                  PrintSize size)
        : fDevice(device), fPainter(painter), fTitle(title) {
        const PrintSizeLayout layout = LayoutOf(size);
        fTitleFont =
            ReportFont(QStringLiteral("Arial"), QFont::SansSerif, layout.titlePoints, true);
        fTextFont =
            ReportFont(QStringLiteral("Times New Roman"), QFont::Serif, layout.textPoints, false);
        // An area width of 0 uses the device's full width.
        fWidth = layout.areaWidth > 0 ? Length(layout.areaWidth) : device.width();
        fHeight = device.height();
        fMargin = Length(layout.margin);
        // A shift of -3 mm applied to every x and y.
        fOffset = Length(-30);
        const QFontMetrics text(fTextFont, &device);
        fCharWidth = text.horizontalAdvance(u'0');
        fCharHeight = text.height();
        // Rows are 1.25 character heights apart, e.g. a height of 40 px gives a pitch of 50 px.
        fPitch = fCharHeight * 5 / 4;
    }

    bool Header() {
        // The first call draws on the page the painter began on; later calls ask the device for a
        // new page and fail when it refuses.
        if (fPage > 0 && !fDevice.newPage())
            return false;
        ++fPage;
        fLines = 0;
        const int left = 2 * fMargin + fOffset;
        fPainter.setFont(fTitleFont);
        // The title stops one digit width short of the right margin.
        const int titleRight =
            fWidth + fOffset - fMargin - fPainter.fontMetrics().horizontalAdvance(u'0');
        DrawClipped(left, left, titleRight, fTitle);
        QFont italic = fTextFont;
        italic.setItalic(true);
        fPainter.setFont(italic);
        QString folders = MesgText(Msg::ReportFolderHeading);
        if (fPage > 1)
            folders += QStringLiteral(" (") + MesgFormat(Msg::ReportPage, {fPage}) + u')';
        const int y = 3 * fMargin + fOffset;
        DrawText(left, y, folders);
        DrawRightAligned(y, MesgText(Msg::ReportCountHeading));
        fPainter.setFont(fTextFont);
        return true;
    }

    bool Draw(const ReportLine& line) {
        const std::optional<int> y = NextLine();
        if (!y)
            return false;
        // The indent leaves five digit widths for the running number, plus two per level of depth.
        const int indent = 2 * fMargin + fOffset + 5 * fCharWidth + 2 * line.depth * fCharWidth;
        if (line.kind == ReportLineKind::Parent) {
            DrawClipped(indent, *y, CountRight(), line.label);
            return true;
        }
        DrawText(2 * fMargin + fOffset, *y, QString::number(line.number) + u'.');
        // Folder labels stop four digit widths short of where the counts end, so a long label does
        // not run into its count.
        DrawClipped(indent, *y, CountRight() - 4 * fCharWidth, line.label);
        DrawRightAligned(*y, QString::number(line.count));
        return true;
    }

private:
    // Tenths of millimetres in device pixels.
    int Length(int tenths) const { return fDevice.logicalDpiX() * tenths / 254; }
    // Where the counts end.
    int CountRight() const { return fWidth + fOffset - 2 * fMargin; }

    std::optional<int> NextLine() {
        int y = LineTop();
        // A new page starts when the row plus a margin and three character heights would reach the
        // page height.
        if (y + fMargin + 3 * fCharHeight >= fHeight) {
            if (!Header())
                return std::nullopt;
            y = LineTop();
        }
        ++fLines;
        return y;
    }

    int LineTop() const { return 2 * fCharHeight + 3 * fMargin + fPitch * fLines + fOffset; }

    void DrawText(int x, int y, const QString& text) {
        // drawText with a point places the baseline there, so the ascent is added to turn y into
        // the text's top.
        fPainter.drawText(QPoint(x, y + fPainter.fontMetrics().ascent()), text);
    }

    void DrawRightAligned(int y, const QString& text) {
        DrawText(CountRight() - fPainter.fontMetrics().horizontalAdvance(text), y, text);
    }

    // Nothing is drawn when the right edge is not past x.
    void DrawClipped(int x, int y, int right, const QString& text) {
        if (right > x)
            fPainter.drawText(QRect(x, y, right - x, fPainter.fontMetrics().height()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    QPagedPaintDevice& fDevice;
    QPainter& fPainter;
    QString fTitle;
    QFont fTitleFont;
    QFont fTextFont;
    int fWidth;
    int fHeight;
    int fMargin;
    int fOffset;
    int fCharWidth;
    int fCharHeight;
    int fPitch;
    int fPage = 0;
    int fLines = 0;
};

} // namespace

bool PrintPage(QPagedPaintDevice& device, const TTalvoProject& project, PrintSize size) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    ReportPainter report(device, painter, project.FProjectTitle, size);
    const std::vector<ReportLine> lines = ReportFolderList(ReportEntriesOf(project));
    bool drawn = report.Header();
    // The loop ends at the first row that cannot be drawn.
    for (auto line = lines.begin(); drawn && line != lines.end(); ++line)
        drawn = report.Draw(*line);
    // end() is called even after a failed draw, so the job is closed either way.
    return painter.end() && drawn;
}

} // namespace talvo
