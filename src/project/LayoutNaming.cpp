/*
 * Builds target-layout names: folder paths flattened to a depth, the level at which two
 * consecutive folders differ, and three-digit sequence numbers placed in front of folder and file
 * names. Paths are split one component at a time at backslashes. Earlier six-digit prefixes are
 * stripped before new ones are added, so a name that is renumbered keeps a single prefix.
 */
#include "project/LayoutNaming.h"

#include "support/PathUtils.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

const QString kBackslash = QStringLiteral("\\");

// A component that is not wholly a number counts as 0.
int LeadingInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Includes the dot; empty for a name without one.
QString Extension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// FormatSeq3 written into text without a string of its own.
void AppendSeq3(QString& text, int value) {
    // Values outside 0 to 999 are left to FormatSeq3. The digits below give, for 7, "0", "0", "7".
    if (value < 0 || value > 999) {
        text += FormatSeq3(value);
        return;
    }
    text += QChar(u'0' + value / 100);
    text += QChar(u'0' + value / 10 % 10);
    text += QChar(u'0' + value % 10);
}

} // namespace

int NextSeq(int x) {
    return (x + 1) % 1000;
}

QString FlattenFolderLevel(const QString& path, int maxLevels) {
    // Splitting drops a trailing delimiter, so it is put back at the end. A maxLevels of 0 or less
    // leaves only that delimiter.
    const bool trailing = path.endsWith(u'\\');
    QString result;
    if (maxLevels > 0) {
        QString rest = path;
        QString kept;
        QString last;
        int level = 0;
        while (!rest.isEmpty()) {
            const QString component = SplitFirstToken(kBackslash, rest);
            // Within the limit, each component pushes the previous last one onto kept. Beyond it,
            // components are joined to last with a blank.
            if (level < maxLevels) {
                kept = JoinWith(kept, kBackslash, last);
                last = component;
                ++level;
            } else {
                last = JoinWith(last, QStringLiteral(" "), component);
            }
        }
        result = JoinWith(kept, kBackslash, last);
    }
    if (trailing)
        result += u'\\';
    return result;
}

int LevelOfChange(const QString& previous, const QString& next) {
    QString a = previous;
    QString b = next;
    int level = 0;
    // Equal folders (possible after a depth limit) run out of components: they count as
    // a change below the deepest level, so only the deepest number moves on.
    while (!a.isEmpty() || !b.isEmpty()) {
        const QString first = SplitFirstToken(kBackslash, a);
        const QString second = SplitFirstToken(kBackslash, b);
        if (first != second)
            return level + (LeadingInteger(first) > LeadingInteger(second) ? -1 : 0);
        ++level;
    }
    return level;
}

QString SequenceFolderPath(int id1, int id2, int id3, const QString& dir, bool six, bool before) {
    QString q = StripSequencePrefix(dir);
    // Only a level not in use (-1) is left unnumbered: a number that wrapped from 999 to 0
    // still numbers its folder, as 000.
    const int levels = id1 < 0 ? 0 : id2 < 0 ? 1 : id3 >= 0 ? 3 : 2;
    const int ids[] = {id1, id2, id3};
    QString result;
    // Numbers at most `levels` leading components, stopping early if the path runs out. A
    // component becomes "005" (or "005000" with six), then "_name" when before is set; the rest of
    // the path follows unnumbered.
    for (int i = 0; i < levels && !q.isEmpty(); ++i) {
        const QString component = SplitFirstToken(kBackslash, q);
        QString seq = FormatSeq3(ids[i]);
        if (six)
            seq += QStringLiteral("000");
        const QString name = before && !component.isEmpty() ? seq + u'_' + component : seq;
        result = PathJoin(result, name) + u'\\';
    }
    return PathJoin(result, q);
}

QString SequenceFileName(int id1, int id2, int id3, int nameId, const QString& name, bool six,
                         bool before) {
    const QString q = StripSequencePrefix(name);
    QString seq;
    seq.reserve(12 + 1 + q.size());
    // Without six, only the track number names the file. With six, the folder numbers above 0 come
    // first, each only if its parent is present, then the track number unless it is -1: ids 1, 2,
    // -1 and nameId 7 give "001002007".
    if (!six) {
        AppendSeq3(seq, nameId);
    } else {
        if (id1 > 0) {
            AppendSeq3(seq, id1);
            if (id2 > 0) {
                AppendSeq3(seq, id2);
                if (id3 > 0)
                    AppendSeq3(seq, id3);
            }
        }
        if (nameId >= 0)
            AppendSeq3(seq, nameId);
    }
    // With before, the cleaned name follows "_"; otherwise only its extension follows the number.
    if (before) {
        seq += u'_';
        seq += q;
    } else {
        seq += Extension(q);
    }
    return seq;
}

QString StripSequencePrefix(const QString& text) {
    // Needs "_" at index 6 and a positive number in the first six characters. "001002_Song.mp3"
    // gives "Song.mp3", while "000000_x" is kept as it is.
    if (text.size() <= 6 || text[6] != u'_')
        return text;
    bool ok = false;
    const int number = QStringView(text).left(6).toInt(&ok);
    if (ok && number > 0)
        return text.mid(7);
    return text;
}

} // namespace talvo
