#pragma once
// The in-memory form of every configuration file of the system (settings, language
// files, player profiles, rewrite sets, project files): ordered sections of ordered
// key=value lines, section names and keys compared with ASCII case folding.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvo {

class IniDocument {
public:
    // Parses text in the INI syntax; replaces the current content.
    void SetText(const QString& text);
    // UTF-8 bytes; a leading byte-order mark is skipped, invalid sequences are replaced.
    // Escaped file-name bytes read back from their stored form (FileNameBytes.h).
    void SetUtf8(const QByteArray& bytes);
    // The written form: UTF-8 with byte-order mark, CR LF, an empty line after each section;
    // escaped file-name bytes in their stored form.
    QByteArray ToUtf8() const;

    bool SectionExists(const QString& section) const;
    bool KeyExists(const QString& section, const QString& key) const;
    // The raw (untrimmed as stored) value; found tells whether the key exists.
    QString Value(const QString& section, const QString& key, bool* found = nullptr) const;
    QStringList SectionNames() const;
    QStringList SectionKeys(const QString& section) const;
    // The section's key=value lines in order (lines without "=" are not keys).
    QStringList SectionValues(const QString& section) const;

    void SetValue(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    void Clear();
    // Lines of the last parsed text that were neither a section, a key, a comment nor
    // empty (for example a line cut off in the middle of a section header).
    int IgnoredLines() const { return ignoredLines_; }

private:
    struct Line {
        QString key; // empty for a line that is no key
        QString value;
        QString raw;
        bool isKey = false;
    };
    struct Section {
        QString name;
        QList<Line> lines;
        QHash<QString, int> keyIndex; // folded key -> first line with that key
    };

    int SectionIndex(const QString& section) const;
    const Line* FindLine(const QString& section, const QString& key) const;
    static void IndexKeys(Section& section);
    void IndexSections();

    QList<Section> sections_;
    QHash<QString, int> sectionIndex_; // folded name -> index in sections_
    int ignoredLines_ = 0;
};

} // namespace talvo
