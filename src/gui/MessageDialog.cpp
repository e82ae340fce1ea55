/*
 * Builds and runs the program's message box. LayoutOf turns a kind number into a caption key, an
 * icon and up to three button specs. SetKind applies these to a dialog whose four icon labels and
 * three buttons the constructor makes once, all hidden, and shows only what the kind needs.
 * SetText fills the read-only text area and grows the window to fit. Ask runs the dialog modally
 * and Open runs it without blocking; both report the result that a pressed button stored in
 * fAnswer, or Cancel. DialogIconPixmap paints each icon in code.
 */
#include "gui/MessageDialog.h"

#include "gui/Colours.h"
#include "support/Translation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace talvo {

namespace {

// The pixels SetText allows for each line of text when it works out how tall the window must be.
constexpr int kLineHeight = 13;
// Side of the square icon pixmaps; the shapes and the glyph band are laid out on this 64-pixel
// grid.
constexpr int kIconSize = 64;

// One button of a kind: the key and fallback passed to DialogText for its caption, the result
// stored when it is clicked, and whether it is the default button.
struct Button {
    const char* key;
    const char* fallback;
    ModalResult result;
    bool isDefault = false;
    bool isCancel = false;
};

// The button slots map in order onto the three buttons, which sit right of a stretch. A kind with
// fewer buttons leaves its leading slots empty, so its buttons stay at the right edge.
struct KindLayout {
    const char* captionKey;
    DialogIcon icon;
    std::array<std::optional<Button>, 3> buttons;
};

const Button kClose{"Close", "&Close", mrOk, true};
const Button kCancel{"Cancel", "Cancel", mrCancel, false, true};

// Kinds 0 to 10 each have a case, and any other value, 11 among them, gets Add/Update/Cancel. Add
// returns mrOk in kind 6 but mrYes in the default, and Update returns mrOk in kind 7 but mrNo in
// the default, so a caller reads the result by kind.
KindLayout LayoutOf(int kind) {
    switch (kind) {
    case 0:
        return {"Error", DialogIcon::Error, {std::nullopt, std::nullopt, kClose}};
    case 1:
        return {"Error",
                DialogIcon::Error,
                {std::nullopt, Button{"Retry", "&Retry", mrRetry, true},
                 Button{"Cancel", "&Cancel", mrCancel, false, true}}};
    case 2:
        return {"Warning", DialogIcon::Warning, {std::nullopt, std::nullopt, kClose}};
    case 3:
        return {"Information",
                DialogIcon::Information,
                {std::nullopt, std::nullopt, Button{"OK", "&OK", mrOk, true}}};
    case 4:
        return {"Confirm",
                DialogIcon::Question,
                {std::nullopt, Button{"OK", "&OK", mrOk, true}, kCancel}};
    // Kind 5, like kind 9, marks neither Yes nor No as the default button.
    case 5:
        return {"Confirm",
                DialogIcon::Question,
                {std::nullopt, Button{"Yes", "&Yes", mrYes}, Button{"No", "&No", mrNo}}};
    case 6:
        return {"Confirm",
                DialogIcon::Question,
                {std::nullopt, Button{"Add", "&Add", mrOk, true}, kCancel}};
    case 7:
        return {"Confirm",
                DialogIcon::Question,
                {std::nullopt, Button{"Update", "&Update", mrOk, true}, kCancel}};
    case 8:
        return {"Confirm",
                DialogIcon::Question,
                {std::nullopt, Button{"Refresh", "&Refresh", mrOk, true}, kCancel}};
    case 9:
        return {"Confirm",
                DialogIcon::Question,
                {Button{"Yes", "&Yes", mrYes}, Button{"No", "&No", mrNo}, kCancel}};
    case 10:
        return {"Confirm",
                DialogIcon::Question,
                {Button{"Append", "&Append", mrYes}, Button{"Replace", "&Replace", mrNo}, kCancel}};
    default:
        return {"Confirm",
                DialogIcon::Question,
                {Button{"Add", "&Add", mrYes}, Button{"Update", "&Update", mrNo}, kCancel}};
    }
}

// Every line break as CR LF, whichever form it came in.
QString CrLfBreaks(const QString& text) {
    // The order matters. CR LF pairs first become LF, so the lone-CR step cannot double them; lone
    // CRs then become LF, and at the end every LF becomes CR LF. Example: "a\r\nb\rc" → "a\nb\nc"
    // → "a\r\nb\r\nc".
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n"));
}

// Draws a large bold white character centred in a band that starts 4 pixels from the top and is 8
// pixels shorter than the icon.
void DrawGlyph(QPainter& painter, const QString& glyph) {
    QFont font = painter.font();
    font.setPixelSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 4, kIconSize, kIconSize - 8), Qt::AlignCenter, glyph);
}

// A pointed top at (32,4), shoulders at (56,12) and (8,12), and sides curving in to a point at
// (32,60).
QPainterPath Shield() {
    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.lineTo(56, 12);
    shield.quadTo(56, 46, 32, 60);
    shield.quadTo(8, 46, 8, 12);
    shield.closeSubpath();
    return shield;
}

} // namespace

QPixmap DialogIconPixmap(DialogIcon icon) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    switch (icon) {
    case DialogIcon::Error: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The vertices start at 22.5 degrees and step by 45, so the edges lie flat at the top,
            // bottom and sides. A radius of 28 about (32,32) keeps the shape about 4 pixels inside
            // the pixmap.
            const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
            octagon << QPointF(32 + 28 * std::cos(angle), 32 + 28 * std::sin(angle));
        }
        painter.setBrush(QColor(0xC0, 0x10, 0x10));
        painter.drawPolygon(octagon);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(22, 18, 20, 26), 6, 6); // the raised hand
        // A narrower block under the palm; it overlaps the palm by two pixels, from y 42 to 44.
        painter.drawRect(QRectF(26, 42, 12, 6));
        break;
    }
    case DialogIcon::Warning:
        painter.setBrush(QColor(0xF0, 0xC0, 0x00));
        painter.drawPath(Shield());
        DrawGlyph(painter, QStringLiteral("!"));
        break;
    case DialogIcon::Information:
        painter.setBrush(QColor(0x20, 0x60, 0xC0));
        painter.drawPath(Shield());
        DrawGlyph(painter, QStringLiteral("i"));
        break;
    case DialogIcon::Question:
        painter.setBrush(QColor(0x20, 0x60, 0xC0));
        painter.drawEllipse(QRectF(4, 4, 56, 56));
        DrawGlyph(painter, QStringLiteral("?"));
        break;
    }
    return pixmap;
}

// Every control is made here once and left hidden; SetKind later decides which icon and buttons
// appear.
MessageDialog::MessageDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrvoMessageDialog"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(423, 200);
    setMinimumSize(439, 239);
    auto* iconColumn = new QVBoxLayout;
    // Label i gets DialogIcon(i), so the labels follow the enum order Error, Warning, Information,
    // Question. SetKind relies on this when it compares DialogIcon(i) with the kind's icon.
    const char* const iconNames[] = {"Image1", "Image2", "Image3", "Image4"};
    for (int i = 0; i < 4; ++i) {
        fIcons[size_t(i)] = new QLabel(this);
        fIcons[size_t(i)]->setObjectName(QLatin1String(iconNames[i]));
        fIcons[size_t(i)]->setPixmap(DialogIconPixmap(DialogIcon(i)));
        fIcons[size_t(i)]->hide();
        iconColumn->addWidget(fIcons[size_t(i)]);
    }
    iconColumn->addStretch();
    fText = new QPlainTextEdit(this);
    fText->setObjectName(QStringLiteral("Memo1"));
    fText->setReadOnly(true);
    fText->setFrameShape(QFrame::NoFrame);
    // No scroll bar until SetText finds the text taller than the screen's work area allows.
    fText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTextBackground(fText, palette().color(QPalette::Window));
    auto* top = new QHBoxLayout;
    top->addLayout(iconColumn);
    top->addWidget(fText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons are made in slot order, Button1 to Button3, matching KindLayout::buttons index
    // by index.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        button->setFixedSize(75, 25);
        button->hide();
        fButtons[size_t(i)] = button;
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

void MessageDialog::SetKind(int kind) {
    // Stored before the range check, so Kind() reports even a value outside 0 to 11, which changes
    // nothing else.
    fKind = kind;
    if (kind < 0 || kind > 11)
        return;
    const KindLayout layout = LayoutOf(kind);
    setWindowTitle(DialogText(QLatin1String(layout.captionKey), QLatin1String(layout.captionKey)));
    for (int i = 0; i < 4; ++i)
        fIcons[size_t(i)]->setVisible(DialogIcon(i) == layout.icon);
    for (size_t i = 0; i < 3; ++i) {
        QPushButton* button = fButtons[i];
        const std::optional<Button>& spec = layout.buttons[i];
        button->setVisible(spec.has_value());
        // Removes the click handler that an earlier SetKind connected with this dialog as context.
        // A button reused under another kind then reports only its new result.
        button->disconnect(this);
        if (!spec)
            continue;
        button->setText(DialogText(QLatin1String(spec->key), QLatin1String(spec->fallback)));
        button->setDefault(spec->isDefault);
        const ModalResult result = spec->result;
        // The result is captured by value; a click stores it and accepts, which is where Ask and
        // Open find it in fAnswer.
        connect(button, &QPushButton::clicked, this, [this, result] {
            fAnswer = result;
            accept();
        });
    }
}

// The text area needs 13 pixels a line and one more line; the window grows by what is
// missing, at most to the screen's work area, where the text scrolls instead.
void MessageDialog::SetText(const QString& text) {
    fText->setPlainText(CrLfBreaks(text));
    // Example: 20 lines need 13 × 21 = 273 pixels. The text area counts as at least 152 high even
    // when smaller, so 121 are missing and the window grows by 121.
    const int needed = kLineHeight * (int(fText->document()->blockCount()) + 1);
    const int missing = needed - std::max(fText->height(), 152);
    if (missing <= 0)
        return;
    // A dialog not yet shown may have no screen, so the primary screen is used. With no screen at
    // all, the work area is set so that the full growth fits.
    const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
    const int workArea = shown ? shown->availableGeometry().height() : height() + missing;
    // The window height is capped at the work area's height, and the text area then gets its
    // scroll bar.
    if (height() + missing > workArea) {
        resize(width(), workArea);
        fText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        resize(width(), height() + missing);
    }
}

QString MessageDialog::Text() const {
    return fText->toPlainText();
}

ModalResult MessageDialog::Ask() {
    // Reset before exec, so a close that is no button press, such as Escape or the title bar,
    // returns mrCancel and not an earlier answer.
    fAnswer = mrCancel;
    exec();
    return fAnswer;
}

void MessageDialog::Open(const std::function<void(ModalResult)>& answered) {
    fAnswer = mrCancel;
    // The dialog deletes itself once closed, so the caller must not keep using its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QDialog::finished, this, [this, answered] { answered(fAnswer); });
    open();
}

} // namespace talvo
