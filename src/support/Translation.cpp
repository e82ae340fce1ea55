/*
 * Hands out the texts of the current language file to any thread. The file sits in a shared slot
 * behind one mutex: a reader copies the shared pointer under that lock and then reads without it,
 * while a language switch puts a new Language in the slot. Each Language keeps its own cache of
 * prepared messages, so a switch starts with an empty cache. The component, dialog, count and HTML
 * helpers all read through that same slot.
 */
#include "support/Translation.h"

#include "support/FolderMacros.h"
#include "support/Hooks.h"
#include "support/MessageFormat.h"
#include "support/OrvoIniFile.h"
#include "support/ProgramEvents.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <memory>

namespace talvo {

namespace {

// A language file with the messages prepared from it so far: a scan formats a message for
// every file it adds, and preparing the text each time would cost more than the rest.
struct Language {
    explicit Language(std::unique_ptr<const TOrvoIniFile> f) : file(std::move(f)) {}
    const std::unique_ptr<const TOrvoIniFile> file;
    // Guards only the two message tables; the file itself is const once it is built.
    QMutex mutex;
    QHash<int, QString> messages[2]; // by number, in the language and in the fallback one
};
using LanguagePtr = std::shared_ptr<Language>;

QMutex& LanguageMutex() {
    static QMutex mutex;
    return mutex;
}

LanguagePtr& LanguageSlot() {
    // Starts out as an empty file, so CurrentLanguage never returns a null pointer, even before
    // LoadLanguage.
    static LanguagePtr language = std::make_shared<Language>(TOrvoIniFile::FromText(QString()));
    return language;
}

// The copy keeps this Language alive for the caller even if SetLangFile replaces it right after.
LanguagePtr CurrentLanguage() {
    QMutexLocker lock(&LanguageMutex());
    return LanguageSlot();
}

void SetLangFile(std::unique_ptr<const TOrvoIniFile> file) {
    LanguagePtr old;
    {
        QMutexLocker lock(&LanguageMutex());
        old = std::exchange(LanguageSlot(), std::make_shared<Language>(std::move(file)));
    }
    // 'old' is released here, outside the lock; readers that still hold it keep it alive.
}

QString ReadLang(const QString& section, const QString& key, const QString& def, bool useAlt) {
    return CurrentLanguage()->file->ReadString(section, key, def, useAlt);
}

} // namespace

void LoadLanguage(const QString& path, const QString& fallbackPath) {
    CallInfoHook(QStringLiteral("Opening language file ") + path);
    // Never written back: a language file is only read.
    auto file = std::make_unique<TOrvoIniFile>(path);
    // A fallback equal to the main path is skipped, so the same file is never opened twice.
    if (!fallbackPath.isEmpty() && fallbackPath != path) {
        CallInfoHook(QStringLiteral("Opening alternate language file ") + fallbackPath);
        auto fallback = std::make_unique<IniDocument>();
        QString error;
        // A read failure is reported, but the fallback document is still attached.
        if (!LoadIniDocument(fallbackPath, *fallback, &error))
            CallErrorHook(
                QStringLiteral("ERROR: Cannot read the file %1: %2").arg(fallbackPath, error));
        file->SetAltFile(std::move(fallback));
    }
    SetLangFile(std::move(file));
    // The signal comes after the swap, so handlers already read the new file.
    Q_EMIT Events().LanguageChanged();
}

void UnloadLanguage() {
    SetLangFile(TOrvoIniFile::FromText(QString()));
}

// Only spaces are stripped, not tabs. Macros are expanded only when a "{" is present. The two
// characters backslash and n become CR LF: "  a\nb" gives "a" CR LF "b".
QString PrepareText(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    QString result = text.mid(start);
    if (result.contains(u'{'))
        result = ExpandFolderMacros(result);
    return result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

QString LangText(const QString& section, const QString& key, bool useAltLang) {
    // When the key is missing, the key itself is the result.
    return PrepareText(ReadLang(section, key, key, useAltLang));
}

QString MesgText(Msg message, bool useAltLang) {
    const int number = int(message);
    const LanguagePtr language = CurrentLanguage();
    // The lock is held across the read and the preparing, so the table is only changed under it
    // and a message is prepared at most once per language and table.
    QMutexLocker lock(&language->mutex);
    QHash<int, QString>& prepared = language->messages[useAltLang ? 1 : 0];
    const auto known = prepared.constFind(number);
    if (known != prepared.cend())
        return *known;
    const QString key = QString::number(number);
    const QString text = PrepareText(language->file->ReadString(
        QStringLiteral("Messages"), key, QStringLiteral("Mesg #") + key, useAltLang));
    prepared.insert(number, text);
    return text;
}

QString MesgFormat(Msg number, const QVariantList& args, bool useAltLang) {
    return FormatMessage(MesgText(number, useAltLang), args);
}

namespace {

// Most names hold nothing to escape: they are kept without a copy.
QString HtmlEscaped(const QString& text) {
    // Returns on the first character that needs escaping, so an ordinary name is returned
    // unchanged.
    for (const QChar c : text)
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
            return text.toHtmlEscaped();
    return text;
}

} // namespace

QString MesgHtml(Msg number, const QVariantList& args) {
    QVariantList escaped;
    escaped.reserve(args.size());
    for (const QVariant& arg : args) {
        // Plain strings are escaped, HtmlText is put in as it stands, and any other type is passed
        // on for FormatMessage to render.
        if (arg.typeId() == QMetaType::QString)
            escaped.append(HtmlEscaped(arg.toString()));
        else if (arg.canConvert<HtmlText>())
            escaped.append(arg.value<HtmlText>().html);
        else
            escaped.append(arg);
    }
    // Only the arguments are escaped; the message text itself goes in as the language file has it.
    // MesgText always reads the main language here.
    return FormatMessage(MesgText(number).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")),
                         escaped);
}

QString MesgFormat2(Msg number, const QString& first, const QString& second, bool useAltLang) {
    // With no second part, the first is returned unformatted and no message is read.
    if (second.isEmpty())
        return first;
    return MesgFormat(number, {first, second}, useAltLang);
}

QString MesgCount(int64_t count, Msg singular, Msg plural, bool useAltLang) {
    // Only exactly 1 takes the singular; 0 and negative counts take the plural. A text without a
    // placeholder is returned as it is.
    const QString text = MesgText(count == 1 ? singular : plural, useAltLang);
    if (text.contains(QStringLiteral("%s")) || text.contains(QStringLiteral("%0:s")))
        return FormatMessage(text, {QString::number(count)});
    return text;
}

QString MesgCount0(int64_t count, Msg singular, Msg plural, bool useAltLang) {
    // A count of zero or less gives an empty text.
    return count <= 0 ? QString() : MesgCount(count, singular, plural, useAltLang);
}

QString ComponentKey(const QString& componentName) {
    // "Edit_2" gives "Edit"; a name without an underscore is its own key.
    const qsizetype underscore = componentName.indexOf(u'_');
    return underscore < 0 ? componentName : componentName.left(underscore);
}

QString LookupComponentText(const QString& ownerName, const QString& componentName) {
    const QString key = ComponentKey(componentName);
    if (key.isEmpty())
        return QString();
    const QString section = QStringLiteral("Objects");
    const auto read = [&](const QString& name) {
        return PrepareText(ReadLang(section, name, QString(), false));
    };
    QString owner = ComponentKey(ownerName);
    QString text;
    if (!owner.isEmpty()) {
        text = read(owner + u'.' + key);
        if (text.isEmpty()) {
            const QString full = owner;
            // At least one character is kept: "Page3" becomes "Page", while "12" becomes "1".
            while (owner.size() >= 2 && owner.back().isDigit())
                owner.chop(1);
            if (owner != full)
                text = read(owner + u'.' + key);
        }
    }
    // The bare key is the last try; a text found under the owner takes precedence.
    return text.isEmpty() ? read(key) : text;
}

QStringList ComponentTextParts(const QString& text, int maxParts) {
    QStringList parts;
    QString rest = text;
    // With maxParts 3, "a|b|c|d" gives "a", "b" and "c|d". A maxParts of 1 or less keeps the whole
    // text as one part.
    while (!rest.isEmpty() && parts.size() < maxParts - 1) {
        const qsizetype bar = rest.indexOf(u'|');
        if (bar < 0)
            break;
        parts.append(rest.left(bar).trimmed());
        rest = rest.mid(bar + 1);
    }
    parts.append(rest.trimmed());
    return parts;
}

QString DialogText(const QString& key, const QString& def) {
    // PrepareText is not applied here, so macros and "\n" stay as written, and any leading
    // whitespace is stripped.
    QString text = ReadLang(QStringLiteral("Dialogs"), key, def, false);
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

int LanguageCharset() {
    // Without a Charset entry the result is 1.
    return CurrentLanguage()->file->ReadInteger(QStringLiteral("Introduction"),
                                                QStringLiteral("Charset"), 1);
}

// The name becomes part of a file name: only a plain locale name ("de", "pt_BR") is taken.
QString LanguageLocale() {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2})?$"));
    const QString locale =
        CurrentLanguage()
            ->file->ReadString(QStringLiteral("Introduction"), QStringLiteral("Locale"), QString())
            .trimmed();
    // Any other value, such as "en-US" or "../x", gives an empty text.
    return plain.match(locale).hasMatch() ? locale : QString();
}

} // namespace talvo
