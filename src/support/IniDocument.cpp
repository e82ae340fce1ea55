/*
 * Parses INI text into ordered sections of ordered lines and writes them back out. Two hash
 * indexes map folded section names and keys to list positions. SetText fills the sections first
 * and builds each key index afterwards. SetValue, DeleteKey and EraseSection keep the indexes in
 * step with the lists, rebuilding an index after a removal because positions shift. Every lookup
 * goes through TextKey folding.
 */
#include "support/IniDocument.h"

#include "support/FileNameBytes.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

// A single U+FEFF character; SetUtf8 strips it after decoding and ToUtf8 writes it first.
const QString kByteOrderMark = QStringLiteral("\xFEFF");

} // namespace

void IniDocument::Clear() {
    sections_.clear();
    sectionIndex_.clear();
    ignoredLines_ = 0;
}

void IniDocument::SetUtf8(const QByteArray& bytes) {
    QString text = TextFromStored(QString::fromUtf8(bytes));
    if (text.startsWith(kByteOrderMark))
        text.remove(0, 1);
    SetText(text);
}

void IniDocument::SetText(const QString& text) {
    Clear();
    Section* current = nullptr;
    bool skipping = false; // inside a repeated section, which is ignored whole
    const QStringView all(text);
    qsizetype start = 0;
    // The "<=" makes the piece after the final newline a line of its own (empty when the text ends
    // with one); start then reaches size()+1 and the loop ends.
    while (start <= all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        // Trimming also removes a trailing CR, so CR LF and LF texts parse alike.
        const QString line = all.mid(start, end - start).trimmed().toString();
        start = end + 1;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated header, such as a second [Main], turns on skipping: its lines are dropped
            // until the next new section, and the first [Main] keeps its content.
            skipping = SectionExists(name);
            if (!skipping) {
                sectionIndex_.insert(TextKey(name), int(sections_.size()));
                sections_.append(Section{name, {}, {}});
                current = &sections_.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before any section and lines without '=' are counted, even inside a skipped
        // section; a line without '=' in a kept section is counted yet still stored as a raw line.
        if (!current || eq < 0)
            ++ignoredLines_;
        if (!current || skipping)
            continue;
        Line entry;
        entry.raw = line;
        if (eq >= 0) {
            entry.isKey = true;
            // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c", both sides
            // trimmed.
            entry.key = line.left(eq).trimmed();
            entry.value = line.mid(eq + 1).trimmed();
        }
        current->lines.append(entry);
    }
    for (Section& s : sections_)
        IndexKeys(s);
}

QByteArray IniDocument::ToUtf8() const {
    // Non-key lines go back out from their raw text, and a section with no lines is still written
    // as its header and a blank line.
    QString out = kByteOrderMark;
    for (const Section& s : sections_) {
        out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines)
            out += (l.isKey ? l.key + u'=' + l.value : l.raw) + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return StoredText(out).toUtf8();
}

int IniDocument::SectionIndex(const QString& section) const {
    return sectionIndex_.value(TextKey(section), -1);
}

bool IniDocument::SectionExists(const QString& section) const {
    return SectionIndex(section) >= 0;
}

const IniDocument::Line* IniDocument::FindLine(const QString& section, const QString& key) const {
    const int si = SectionIndex(section);
    if (si < 0)
        return nullptr;
    const Section& s = sections_[si];
    const int li = s.keyIndex.value(TextKey(key), -1);
    // The pointer points into sections_ and is only good until the document is next changed.
    return li < 0 ? nullptr : &s.lines[li];
}

bool IniDocument::KeyExists(const QString& section, const QString& key) const {
    return FindLine(section, key) != nullptr;
}

QString IniDocument::Value(const QString& section, const QString& key, bool* found) const {
    const Line* line = FindLine(section, key);
    if (found)
        *found = line != nullptr;
    return line ? line->value : QString();
}

QStringList IniDocument::SectionNames() const {
    QStringList names;
    for (const Section& s : sections_)
        names.append(s.name);
    return names;
}

QStringList IniDocument::SectionKeys(const QString& section) const {
    QStringList keys;
    const int si = SectionIndex(section);
    if (si >= 0)
        for (const Line& l : sections_[si].lines)
            if (l.isKey)
                keys.append(l.key);
    return keys;
}

QStringList IniDocument::SectionValues(const QString& section) const {
    QStringList values;
    const int si = SectionIndex(section);
    if (si >= 0)
        for (const Line& l : sections_[si].lines)
            if (l.isKey)
                values.append(l.key + u'=' + l.value);
    return values;
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    int si = SectionIndex(section);
    // A missing section is appended at the end, keeping the caller's spelling of its name.
    if (si < 0) {
        si = int(sections_.size());
        sectionIndex_.insert(TextKey(section), si);
        sections_.append(Section{section, {}, {}});
    }
    Section& s = sections_[si];
    const QString folded = TextKey(key);
    const int li = s.keyIndex.value(folded, -1);
    // An existing key updates its first line only; a new key becomes the section's last line.
    if (li >= 0) {
        s.lines[li].value = value;
        return;
    }
    s.keyIndex.insert(folded, int(s.lines.size()));
    s.lines.append(Line{key, value, QString(), true});
}

void IniDocument::DeleteKey(const QString& section, const QString& key) {
    const int si = SectionIndex(section);
    if (si < 0)
        return;
    Section& s = sections_[si];
    const int li = s.keyIndex.value(TextKey(key), -1);
    if (li < 0)
        return;
    s.lines.removeAt(li);
    // Later lines moved up by one, so the whole key index is rebuilt; a second line with the same
    // key then becomes the one found.
    IndexKeys(s);
}

void IniDocument::EraseSection(const QString& section) {
    const int si = SectionIndex(section);
    if (si < 0)
        return;
    sections_.removeAt(si);
    // Later sections moved down by one position, so every section index is rebuilt.
    IndexSections();
}

void IniDocument::IndexKeys(Section& section) {
    section.keyIndex.clear();
    for (int i = int(section.lines.size()) - 1; i >= 0; --i)
        if (section.lines[i].isKey)
            section.keyIndex.insert(TextKey(section.lines[i].key), i);
}

void IniDocument::IndexSections() {
    sectionIndex_.clear();
    for (int i = 0; i < sections_.size(); ++i)
        sectionIndex_.insert(TextKey(sections_[i].name), i);
}

} // namespace talvo
