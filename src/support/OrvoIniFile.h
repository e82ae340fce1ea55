#pragma once
// A settings document bound to a file: remembers whether it was changed, writes itself
// back when released, never lets a failed write escape, and may consult an alternate
// document for values it lacks (the fallback language file).
#include "support/IniDocument.h"

#include <QDateTime>
#include <memory>
#include <optional>

namespace talvo {

// Integers as settings files hold them: decimal, or hexadecimal after "0x"/"0X" or "$".
std::optional<int> ParseIniInteger(const QString& text);

class TOrvoIniFile {
public:
    // Loads the file when it exists; a missing or unreadable file gives an empty document.
    explicit TOrvoIniFile(const QString& fileName);
    // Loads from text held in memory; the document has no file.
    static std::unique_ptr<TOrvoIniFile> FromText(const QString& text);
    ~TOrvoIniFile();
    TOrvoIniFile(const TOrvoIniFile&) = delete;
    TOrvoIniFile& operator=(const TOrvoIniFile&) = delete;

    const QString& FileName() const { return fileName_; }
    const IniDocument& Document() const { return doc_; }
    bool Modified() const { return FModified; }
    void ClearModified() { FModified = false; }
    void SetAltFile(std::unique_ptr<IniDocument> alt) { AltFile = std::move(alt); }
    const IniDocument* Alternate() const { return AltFile.get(); }

    QString ReadString(const QString& section, const QString& key, const QString& def,
                       bool useAltLang = false) const;
    int ReadInteger(const QString& section, const QString& key, int def,
                    bool useAltLang = false) const;
    bool ReadBool(const QString& section, const QString& key, bool def,
                  bool useAltLang = false) const;
    double ReadFloat(const QString& section, const QString& key, double def,
                     bool useAltLang = false) const;
    QDate ReadDate(const QString& section, const QString& key, const QDate& def,
                   bool useAltLang = false) const;
    QTime ReadTime(const QString& section, const QString& key, const QTime& def,
                   bool useAltLang = false) const;
    QDateTime ReadDateTime(const QString& section, const QString& key, const QDateTime& def,
                           bool useAltLang = false) const;
    QString ReadPartString(const QString& section, const QString& key, const QString& def, int part,
                           bool useAltLang = false) const;
    QStringList ReadSectionValues(const QString& section, bool useAltLang = false) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);
    void WriteDate(const QString& section, const QString& key, const QDate& value);
    void WriteTime(const QString& section, const QString& key, const QTime& value);
    void WriteDateTime(const QString& section, const QString& key, const QDateTime& value);
    void WriteBinaryStream(const QString& section, const QString& key, const QByteArray& data);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    void WriteSection(const QString& section, const QStringList& lines);
    // Changes the value in memory only: FModified stays as it was.
    void WriteTempString(const QString& section, const QString& key, const QString& value);

    // Writes the whole document through a temporary file in the same folder that then
    // replaces the old one, so a crash or a full disk never leaves half a file.
    // Returns false with a reason instead of throwing.
    bool UpdateFile(QString* error = nullptr);
    bool UpdateFileIfPossible();

private:
    TOrvoIniFile() = default;
    // Which document answers a read of (section, key); key empty means the section.
    const IniDocument& Answering(const QString& section, const QString& key, bool useAltLang) const;
    std::optional<QString> RawValue(const QString& section, const QString& key,
                                    bool useAltLang) const;

    QString fileName_;
    IniDocument doc_;
    bool FModified = false;
    std::unique_ptr<IniDocument> AltFile;
};

// Loads a file into a plain document; false (and an empty document) when it cannot be
// read. A missing file is not an error.
bool LoadIniDocument(const QString& fileName, IniDocument& doc, QString* error = nullptr);

} // namespace talvo
