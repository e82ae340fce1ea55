#include "project/Tracks.h"

#include "support/TextUtils.h"

#include <QSet>

namespace talvo {

namespace {

const QString kAudio = QStringLiteral(
    "3g2;aa;aac;acelp;aif;aiff;ape;cda;flac;m4a;mid;midi;mp2;mp3;mpa;ogg;rm;wav;wma;wpl");
const QString kVideo = QStringLiteral(
    "3g2;3gp;amv;avi;f4a;f4b;f4p;f4v;flv;h264;m2v;m4p;m4v;mkv;mov;mp4;mpeg;mpg;ogv;qt;svi;swf;"
    "vob;webm;wmv");

} // namespace

QString FileExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype delimiter = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return dot > delimiter ? path.mid(dot + 1) : QString();
}

bool IsTrack(const QString& path) {
    static const QSet<QString> extensions = [] {
        QSet<QString> set;
        for (const QString& list : {kAudio, kVideo})
            for (const QString& extension : list.split(u';'))
                set.insert(extension);
        return set;
    }();
    return extensions.contains(AsciiLower(FileExtension(path)));
}

} // namespace talvo
