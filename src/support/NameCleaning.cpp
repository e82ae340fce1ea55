#include "support/NameCleaning.h"

#include "support/TextUtils.h"

namespace talvo {

namespace {

const QString kLineBreaks = QStringLiteral("\t\n\r");
const QString kPathIllegal = kLineBreaks + QStringLiteral(":?*<>\"|");
const QString kFileNameIllegal = kPathIllegal + QStringLiteral("/\\");
const QString kFatLabelIllegal = kFileNameIllegal + QStringLiteral(".,;+=[]");

QString ReplaceByBlanks(const QString& text, const QString& illegal, bool collapse) {
    QString result = text;
    for (QChar& c : result) {
        if (illegal.contains(c))
            c = u' ';
    }
    return collapse ? CollapseSpaces(result) : result;
}

// The limits count UTF-16 units, as the file systems do; a character of two units is kept
// whole or left out, never halved.
QString WholeCharactersLeft(const QString& text, qsizetype units) {
    QString result = text.left(units);
    if (!result.isEmpty() && result.size() < text.size() && result.back().isHighSurrogate())
        result.chop(1);
    return result;
}

} // namespace

QString SanitizePath(const QString& text, bool collapse) {
    return ReplaceByBlanks(text, kPathIllegal, collapse);
}

QString SanitizeFileName(const QString& text, bool collapse) {
    return ReplaceByBlanks(text, kFileNameIllegal, collapse);
}

QString SanitizeFatLabel(const QString& text, bool collapse) {
    return ReplaceByBlanks(text, kFatLabelIllegal, collapse);
}

QString SanitizePlainLabel(const QString& text, bool collapse) {
    return ReplaceByBlanks(text, kLineBreaks, collapse);
}

QString SanitizeVolumeLabel(const QString& label, const QString& fileSystem, bool collapse) {
    if (AsciiUpper(fileSystem).contains(u"FAT"))
        return WholeCharactersLeft(SanitizeFatLabel(label, collapse), 11);
    return WholeCharactersLeft(SanitizePlainLabel(label, collapse), 32);
}

QString CleanTargetSpec(const QString& path) {
    QString result = SanitizePath(path, true);
    result.replace(u'/', u'\\');
    // Blanks around delimiters and dots are dropped one at a time, so runs of them go too.
    ReplaceRepeated(result, QStringLiteral(" \\"), QStringLiteral("\\"));
    ReplaceRepeated(result, QStringLiteral("\\ "), QStringLiteral("\\"));
    ReplaceRepeated(result, QStringLiteral(" ."), QStringLiteral("."));
    ReplaceRepeated(result, QStringLiteral(". "), QStringLiteral("."));
    return result;
}

} // namespace talvo
