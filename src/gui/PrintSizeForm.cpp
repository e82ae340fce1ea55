/*
 * Builds the print size window: a row of picture buttons, one for each print size, and a Cancel
 * button. Each picture is drawn from the layout of its size, with the printed area as wide on the
 * page as it prints. A size button stores its size and accepts the dialog. Choose then hands back
 * that size, or none when the dialog is rejected.
 */
#include "gui/PrintSizeForm.h"

#include "gui/WindowTranslation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

// The page width that the print layout's area width is scaled against.
constexpr int kPageWidth = 2100; // A4, in tenths of millimetres
const QSize kPictureSize(42, 59);

// A page with the printed area on it, as wide as the size prints.
QIcon SizePicture(PrintSize size, const QPalette& palette) {
    QPixmap picture(kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(palette.color(QPalette::Text));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, kPictureSize.width() - 1, kPictureSize.height() - 1);
    const int areaWidth = LayoutOf(size).areaWidth;
    const int inner = kPictureSize.width() - 6;
    // The printed area fills the same share of the picture's inner width as it does of the page.
    // With a 36 pixel inner width, an area width of 1050 gives 36 * 1050 / 2100 = 18 pixels. A
    // size with no area width greater than zero fills the whole inner width.
    const int width = areaWidth > 0 ? inner * areaWidth / kPageWidth : inner;
    painter.setBrush(palette.color(QPalette::Highlight).lighter(170));
    painter.drawRect(3, 3, width, kPictureSize.height() - 7);
    // Text lines every 5 pixels, from y = 9 while y stays under the height less 6. With a 59 pixel
    // picture that gives nine lines.
    for (int y = 9; y < kPictureSize.height() - 6; y += 5)
        painter.drawLine(6, y, width - 1, y);
    return QIcon(picture);
}

} // namespace

TPrintSizeForm::TPrintSizeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrintSizeForm"));
    setWindowTitle(tr("Print Size"));
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(SizeButton(QStringLiteral("NarrowButton"), tr("Narrow"), PrintSize::Narrow));
    sizes->addWidget(SizeButton(QStringLiteral("MediumButton"), tr("Medium"), PrintSize::Medium));
    sizes->addWidget(
        SizeButton(QStringLiteral("FullPageButton"), tr("Full Page"), PrintSize::FullPage));
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(buttons);
    TranslateWindow(this);
}

QToolButton* TPrintSizeForm::SizeButton(const QString& name, const QString& text, PrintSize size) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(SizePicture(size, palette()));
    button->setIconSize(kPictureSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The size is captured by value, so each button reports its own size.
    connect(button, &QToolButton::clicked, this, [this, size] {
        fChosen = size;
        accept();
    });
    return button;
}

std::optional<PrintSize> TPrintSizeForm::Choose() {
    // Cleared first, so a size from an earlier call can't come back. Accept is reached only from a
    // size button, which sets fChosen just before it.
    fChosen.reset();
    return exec() == QDialog::Accepted ? fChosen : std::nullopt;
}

} // namespace talvo
