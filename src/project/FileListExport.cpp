// The source list as a CSV file, for diagnosis (written after every scan in debug mode).
#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"

#include <QLocale>
#include <QMutexLocker>
#include <QSaveFile>

namespace talvo {

namespace {

const char kHeader[] = "FileSpecId,SourcePath,TargetPath,DerivePath,FileSize,FileTime,FileHash,"
                       "ExactTarget,Duplicate,Excepted,Excluded,Failures,FailText";

// Texts are quoted but their own double quotes are kept as they are: readers of this
// file take the list as it always was written.
QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The locale's long time format names the time zone, which a file time never had.
QString TimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    return result.trimmed();
}

// Short date, a blank and the long time; a time of exactly midnight is left out.
QString FileTimeText(const QDateTime& time) {
    if (!time.isValid())
        return QString();
    const QLocale locale;
    QString text = locale.toString(time.date(), QLocale::ShortFormat);
    if (time.time() != QTime(0, 0))
        text += u' ' + locale.toString(time.time(), TimeFormatWithoutZone(locale));
    return text;
}

QString EntryLine(TSourceRec& entry) {
    QString hash;
    {
        const QMutexLocker lock(&entry.RecordLock);
        hash = entry.FileHash;
    }
    const QStringList fields = {
        QString::number(entry.FileSpecId + 1),
        Quoted(ReadableName(entry.SourcePath)),
        Quoted(entry.TargetPath),
        Quoted(entry.DerivePath),
        QString::number(entry.FileSize),
        Quoted(FileTimeText(entry.FileTime)),
        Quoted(hash),
        Flag(entry.ExactTarget),
        Flag(entry.Duplicate),
        Flag(entry.Excepted),
        Flag(entry.Excluded),
        QString::number(entry.Failures),
        Quoted(entry.FailText),
    };
    return fields.join(u',');
}

} // namespace

bool TTalvoProject::ExportSourceList(const QString& fileName) const {
    QByteArray data = "\xEF\xBB\xBF";
    data += QByteArray(kHeader) + "\r\n";
    for (const auto& entry : FSourceList)
        data += EntryLine(*entry).toUtf8() + "\r\n";
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

} // namespace talvo
