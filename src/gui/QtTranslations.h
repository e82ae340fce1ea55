#pragma once
// Qt's own texts (the buttons and labels of the standard Open, Save and Print dialogs) in
// the operator's language: the translator follows the language file's locale from the
// moment it is made, and again at each change of language.
#include <QObject>
#include <QTranslator>

namespace talvo {

class QtTranslations : public QObject {
    Q_OBJECT
public:
    QtTranslations();
    ~QtTranslations() override;
    // The locale whose translations are in use; empty when Qt's own English is.
    QString Locale() const { return fLocale; }

private:
    void Load();

    QTranslator fTranslator;
    QString fLocale;
};

} // namespace talvo
