/*
 * Wraps an IniDocument bound to a settings file. The constructor loads the file once into doc_.
 * Each typed read goes through RawValue, which asks Answering whether doc_ or the alternate
 * document AltFile should answer, trims the value, and lets the caller parse it, with the default
 * returned for missing or malformed text. Every write except WriteTempString edits doc_ and sets
 * FModified, and the destructor then saves through UpdateFile, which replaces the file in one step
 * with QSaveFile. Integers are stored in decimal, dates and times in ISO form, floats in the
 * current locale and binary data as upper-case hex.
 */
#include "support/OrvoIniFile.h"

#include "support/Hooks.h"
#include "support/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace talvo {

// ParseWholeNumber decides what counts as a number; this only narrows the result to int. Example:
// when "$FFFFFFFF" parses to 4294967295, above INT32_MAX, the result is 4294967295 - 2^32 = -1,
// while the decimal "4294967295" gives nullopt.
std::optional<int> ParseIniInteger(const QString& text) {
    const std::optional<qint64> value = ParseWholeNumber(text);
    if (!value)
        return std::nullopt;
    // Only a "+" is dropped before the hex test; a leading "-" stays, so "-0x..." never takes the
    // two's-complement branch.
    QString unsignedText = text.trimmed();
    if (unsignedText.startsWith(u'+'))
        unsignedText.remove(0, 1);
    const bool hex = unsignedText.startsWith(u'$') ||
                     unsignedText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // Hexadecimal may spell a negative 32-bit number as its two's complement.
    if (hex && *value > INT32_MAX && *value <= UINT32_MAX)
        return int(*value - (int64_t(1) << 32));
    if (*value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return int(*value);
}

bool LoadIniDocument(const QString& fileName, IniDocument& doc, QString* error) {
    // Clearing first means that every false return, and a missing file, leave the document empty.
    doc.Clear();
    QFile file(fileName);
    if (!file.exists())
        return true;
    // A device or a pipe could be read without end.
    if (!QFileInfo(fileName).isFile()) {
        if (error)
            *error = QStringLiteral("it is not a regular file");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    doc.SetUtf8(file.readAll());
    // Unparsable lines are reported through the error hook, but the load still counts as a
    // success.
    if (doc.IgnoredLines() > 0)
        CallErrorHook(QStringLiteral("ERROR: %1 line(s) of the file %2 could not be read and were "
                                     "ignored")
                          .arg(doc.IgnoredLines())
                          .arg(fileName));
    return true;
}

// A read failure is reported, not thrown; the object keeps its file name with an empty document,
// so a later UpdateFile may write that file again.
TOrvoIniFile::TOrvoIniFile(const QString& fileName) : fileName_(fileName) {
    QString error;
    if (!LoadIniDocument(fileName, doc_, &error))
        CallErrorHook(QStringLiteral("ERROR: Cannot read the file %1: %2").arg(fileName, error));
}

// Without a file name, UpdateFile fails with "no file name", and the destructor's save attempt
// comes to nothing.
std::unique_ptr<TOrvoIniFile> TOrvoIniFile::FromText(const QString& text) {
    std::unique_ptr<TOrvoIniFile> ini(new TOrvoIniFile());
    ini->doc_.SetText(text);
    return ini;
}

TOrvoIniFile::~TOrvoIniFile() {
    // The save result is ignored here, so a failed write at release is silent.
    if (FModified)
        UpdateFileIfPossible();
}

// With AltFile present, doc_ answers by default when it holds the key (or the section, for an
// empty key), otherwise AltFile does; with useAltLang, AltFile answers when it holds it, otherwise
// doc_. A key found in neither document comes back not found either way.
const IniDocument& TOrvoIniFile::Answering(const QString& section, const QString& key,
                                           bool useAltLang) const {
    if (!AltFile)
        return doc_;
    auto has = [&](const IniDocument& d) {
        return key.isEmpty() ? d.SectionExists(section) : d.KeyExists(section, key);
    };
    if (!useAltLang && has(doc_))
        return doc_;
    if (useAltLang && !has(*AltFile))
        return doc_;
    return *AltFile;
}

std::optional<QString> TOrvoIniFile::RawValue(const QString& section, const QString& key,
                                              bool useAltLang) const {
    bool found = false;
    // The found flag separates a key present with an empty value from a missing key; only the
    // missing key yields the default.
    const QString value = Answering(section, key, useAltLang).Value(section, key, &found);
    if (!found)
        return std::nullopt;
    return value.trimmed();
}

QString TOrvoIniFile::ReadString(const QString& section, const QString& key, const QString& def,
                                 bool useAltLang) const {
    return RawValue(section, key, useAltLang).value_or(def);
}

int TOrvoIniFile::ReadInteger(const QString& section, const QString& key, int def,
                              bool useAltLang) const {
    const auto raw = RawValue(section, key, useAltLang);
    if (!raw)
        return def;
    // A value that is present but not an integer also gives def.
    return ParseIniInteger(*raw).value_or(def);
}

bool TOrvoIniFile::ReadBool(const QString& section, const QString& key, bool def,
                            bool useAltLang) const {
    // Any nonzero integer reads as true; text such as "true" is not an integer and so gives def.
    return ReadInteger(section, key, def ? 1 : 0, useAltLang) != 0;
}

double TOrvoIniFile::ReadFloat(const QString& section, const QString& key, double def,
                               bool useAltLang) const {
    const auto raw = RawValue(section, key, useAltLang);
    bool ok = false;
    // Parsing uses the current locale, as WriteFloat does, so a value reads back as written while
    // the locale is unchanged; text this locale cannot parse gives def.
    const double value = raw ? QLocale().toDouble(*raw, &ok) : 0;
    return ok ? value : def;
}

// Dates and times are stored in ISO 8601, which reads back the same in every locale.
QDate TOrvoIniFile::ReadDate(const QString& section, const QString& key, const QDate& def,
                             bool useAltLang) const {
    // A missing key reads as empty text, which gives an invalid date and so def.
    const QDate value = QDate::fromString(ReadString(section, key, {}, useAltLang), Qt::ISODate);
    return value.isValid() ? value : def;
}

QTime TOrvoIniFile::ReadTime(const QString& section, const QString& key, const QTime& def,
                             bool useAltLang) const {
    const QTime value =
        QTime::fromString(ReadString(section, key, {}, useAltLang), Qt::ISODateWithMs);
    return value.isValid() ? value : def;
}

QDateTime TOrvoIniFile::ReadDateTime(const QString& section, const QString& key,
                                     const QDateTime& def, bool useAltLang) const {
    const QDateTime value =
        QDateTime::fromString(ReadString(section, key, {}, useAltLang), Qt::ISODateWithMs);
    return value.isValid() ? value : def;
}

QString TOrvoIniFile::ReadPartString(const QString& section, const QString& key, const QString& def,
                                     int part, bool useAltLang) const {
    // An empty part gives def, exactly as a missing key does.
    const QString token =
        NthToken(QStringLiteral("|"), ReadString(section, key, {}, useAltLang), part);
    return token.isEmpty() ? def : token;
}

QStringList TOrvoIniFile::ReadSectionValues(const QString& section, bool useAltLang) const {
    // The whole section comes from one document; the two documents' sections are never merged.
    return Answering(section, QString(), useAltLang).SectionValues(section);
}

bool TOrvoIniFile::SectionExists(const QString& section) const {
    // Unlike the reads, these existence tests consult both documents.
    return doc_.SectionExists(section) || (AltFile && AltFile->SectionExists(section));
}

bool TOrvoIniFile::ValueExists(const QString& section, const QString& key) const {
    return doc_.KeyExists(section, key) || (AltFile && AltFile->KeyExists(section, key));
}

void TOrvoIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    doc_.SetValue(section, key, value);
    FModified = true;
}

void TOrvoIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TOrvoIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TOrvoIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    // Fifteen significant digits in the current locale's notation, the form ReadFloat parses.
    WriteString(section, key, QLocale().toString(value, 'g', 15));
}

void TOrvoIniFile::WriteDate(const QString& section, const QString& key, const QDate& value) {
    WriteString(section, key, value.toString(Qt::ISODate));
}

void TOrvoIniFile::WriteTime(const QString& section, const QString& key, const QTime& value) {
    WriteString(section, key, value.toString(Qt::ISODateWithMs));
}

void TOrvoIniFile::WriteDateTime(const QString& section, const QString& key,
                                 const QDateTime& value) {
    WriteString(section, key, value.toString(Qt::ISODateWithMs));
}

void TOrvoIniFile::WriteBinaryStream(const QString& section, const QString& key,
                                     const QByteArray& data) {
    // Two hex digits per byte: the bytes 0x0A 0xFF become "0AFF".
    WriteString(section, key, QString::fromLatin1(data.toHex().toUpper()));
}

void TOrvoIniFile::DeleteKey(const QString& section, const QString& key) {
    doc_.DeleteKey(section, key);
    FModified = true;
}

void TOrvoIniFile::EraseSection(const QString& section) {
    doc_.EraseSection(section);
    FModified = true;
}

// Replaces the section. A line is split at its first '=', so "a=b=c" gives key "a" and value
// "b=c"; lines without '=' are dropped. EraseSection has already set FModified.
void TOrvoIniFile::WriteSection(const QString& section, const QStringList& lines) {
    EraseSection(section);
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            doc_.SetValue(section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

void TOrvoIniFile::WriteTempString(const QString& section, const QString& key,
                                   const QString& value) {
    // The value lives in doc_, so any later save also writes it to the file.
    doc_.SetValue(section, key, value);
}

bool TOrvoIniFile::UpdateFile(QString* error) {
    const QFileInfo existing(fileName_);
    // The new content replaces the file: a device or a folder must never be replaced.
    if (existing.exists() && !existing.isFile()) {
        if (error)
            *error = QStringLiteral("it is not a regular file");
        return false;
    }
    // A file marked read-only keeps its content even for root, who may write anything.
    if (existing.exists() && !(QFile::permissions(fileName_) & QFile::WriteOwner)) {
        if (error)
            *error = QStringLiteral("the file is read-only");
        return false;
    }
    QSaveFile file(fileName_);
    // An empty file name fails here without any open attempt.
    bool ok = !fileName_.isEmpty() && file.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = doc_.ToUtf8();
        // After a short write, commit is never called, so QSaveFile discards its temporary file
        // and the old file stays as it was.
        ok = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok) {
        if (error)
            *error = fileName_.isEmpty() ? QStringLiteral("no file name") : file.errorString();
        return false;
    }
    // The flag is cleared only on success, so the destructor tries again after a failed save.
    FModified = false;
    return true;
}

bool TOrvoIniFile::UpdateFileIfPossible() {
    // The reason for a failure is dropped; only the result is returned.
    return UpdateFile();
}

} // namespace talvo
