#pragma once
// The about box: the program's page in the chosen language, "User Guide" and "Close".
#include <QDialog>

namespace talvo {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

} // namespace talvo
