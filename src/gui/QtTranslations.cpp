/*
 * Keeps one Qt translator installed for the current language: the constructor loads it and
 * subscribes to language changes, and each Load removes the old translation before trying the new
 * one.
 */
#include "gui/QtTranslations.h"

#include "support/ProgramEvents.h"
#include "support/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace talvo {

QtTranslations::QtTranslations() {
    connect(&Events(), &ProgramEvents::LanguageChanged, this, &QtTranslations::Load);
    Load();
}

QtTranslations::~QtTranslations() {
    QCoreApplication::removeTranslator(&fTranslator);
}

// A locale without Qt translations (English among them) leaves Qt's own texts.
void QtTranslations::Load() {
    QCoreApplication::removeTranslator(&fTranslator);
    // Cleared first, so a failed load leaves Locale() empty.
    fLocale.clear();
    const QString locale = LanguageLocale();
    if (locale.isEmpty() || !fTranslator.load(QStringLiteral("qt_") + locale,
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(&fTranslator);
    fLocale = locale;
}

} // namespace talvo
