#pragma once
// The print size window: the operator picks the width of a printed project report.
#include "report/PrintSizes.h"

#include <QDialog>
#include <optional>

class QToolButton;

namespace talvo {

class TPrintSizeForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintSizeForm(QWidget* parent = nullptr);

    // Shows the window; the size chosen, or none when cancelled or closed.
    std::optional<PrintSize> Choose();

private:
    QToolButton* SizeButton(const QString& name, const QString& text, PrintSize size);

    std::optional<PrintSize> fChosen;
};

} // namespace talvo
