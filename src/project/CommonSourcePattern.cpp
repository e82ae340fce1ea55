/*
 * Turns paths added together into one wildcard specification when that is possible. Each path is
 * split into folder, base and extension. Each of the three columns is reduced to its common
 * beginning. The result is kept only when the folders agree and the pattern finds as many files as
 * were given.
 */
#include "project/CommonSourcePattern.h"

#include "support/FileUtils.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

struct PathParts {
    QString folder; // with its trailing "/"
    QString base;
    QString extension; // with its dot
};

PathParts PartsOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Requiring dot > 0 keeps a name such as ".cfg" whole as its base with no extension. "a/b.c"
    // gives "a/", "b" and ".c", and a path without "/" gives an empty folder.
    return {path.left(slash + 1), dot > 0 ? name.left(dot) : name,
            dot > 0 ? name.mid(dot) : QString()};
}

// Equal texts (without regard to case) stay; others give their common beginning and "*".
QString CommonPattern(const QStringList& texts) {
    QString common = texts.first();
    bool allEqual = true;
    for (const QString& text : texts) {
        if (SameText(text, common))
            continue;
        allEqual = false;
        // Characters are compared one at a time without regard to case, and the first text's
        // spelling is kept. "Track01" and "Track02" shorten the common beginning to "Track0", and
        // the result is "Track0*".
        qsizetype n = 0;
        while (n < common.size() && n < text.size() &&
               SameText(QStringView(common).mid(n, 1), QStringView(text).mid(n, 1)))
            ++n;
        common.truncate(n);
    }
    return allEqual ? common : common + u'*';
}

QStringList Column(const QList<PathParts>& parts, QString PathParts::*member) {
    QStringList column;
    for (const PathParts& p : parts)
        column << p.*member;
    return column;
}

} // namespace

QStringList SourceSpecsForAddedPaths(const QStringList& paths, const QString& baseDir) {
    // A single path, or none, has nothing to share a pattern with.
    if (paths.size() < 2)
        return paths;
    QList<PathParts> parts;
    for (const QString& path : paths)
        parts << PartsOf(path);
    const QString folder = CommonPattern(Column(parts, &PathParts::folder));
    // Paths in different folders would need a wildcard in the folder part, so they stay as given.
    if (folder.contains(u'*'))
        return paths;
    const QString pattern = folder + CommonPattern(Column(parts, &PathParts::base)) +
                            CommonPattern(Column(parts, &PathParts::extension));
    // Only the count is compared. A third file "Track03.mp3" in the folder would give 3 for two
    // paths, and the paths stay separate.
    if (CountFiles(ResolvePath(baseDir, pattern)) == paths.size())
        return {pattern};
    return paths;
}

} // namespace talvo
