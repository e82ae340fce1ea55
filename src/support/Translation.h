#pragma once
// Every user-visible text comes from a language file ("English.lng" is the fallback):
// numbered messages, component texts and dialog captions. The current language file may
// be replaced while worker threads read messages: readers hold a shared reference to the
// file they started with, so a switch never frees a file under a reader.
#include "support/MessageNumbers.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace talvo {

// Events().LanguageChanged follows.
void LoadLanguage(const QString& path, const QString& fallbackPath);
// Back to the empty language file of program start (every look-up gives its default).
void UnloadLanguage();

QString PrepareText(const QString& text);
QString LangText(const QString& section, const QString& key, bool useAltLang = false);
QString MesgText(Msg number, bool useAltLang = false);
QString MesgFormat(Msg number, const QVariantList& args, bool useAltLang = false);
QString MesgFormat2(Msg number, const QString& first, const QString& second,
                    bool useAltLang = false);

// Text that is HTML already: MesgHtml puts it in as it is.
struct HtmlText {
    QString html;
};
// A message for an HTML view: the line breaks of the language file become "<br>" and
// text arguments are escaped, so that names from disk show exactly as they are.
QString MesgHtml(Msg number, const QVariantList& args);
QString MesgCount(int64_t count, Msg singular, Msg plural, bool useAltLang = false);
QString MesgCount0(int64_t count, Msg singular, Msg plural, bool useAltLang = false);

// Component texts: a component's key is its name cut before the first underscore.
QString ComponentKey(const QString& componentName);
// Looks up "Objects" as Owner.Key, then Owner-without-trailing-digits.Key, then Key.
QString LookupComponentText(const QString& ownerName, const QString& componentName);
// Splits a component text into its "|"-separated parts, each trimmed; the last part
// keeps the whole rest.
QStringList ComponentTextParts(const QString& text, int maxParts);

// A caption of the message dialog ("Dialogs" section), left-trimmed, without macros.
QString DialogText(const QString& key, const QString& def);
int LanguageCharset();
// The language's locale name ("de"), for the translations of the libraries the program
// uses; empty when the language file names none.
QString LanguageLocale();

} // namespace talvo

Q_DECLARE_METATYPE(talvo::HtmlText)
