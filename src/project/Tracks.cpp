#include "project/Tracks.h"

#include "support/TextUtils.h"

#include <QStringList>
#include <algorithm>

namespace talvo {

namespace {

const QString kAudio = QStringLiteral(
    "3g2;aa;aac;acelp;aif;aiff;ape;cda;flac;m4a;mid;midi;mp2;mp3;mpa;ogg;rm;wav;wma;wpl");
const QString kVideo = QStringLiteral(
    "3g2;3gp;amv;avi;f4a;f4b;f4p;f4v;flv;h264;m2v;m4p;m4v;mkv;mov;mp4;mpeg;mpg;ogv;qt;svi;swf;"
    "vob;webm;wmv");

} // namespace

namespace {

// The extension after the last "." of the name, without it; empty when the name has none.
QStringView ExtensionOf(QStringView path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'.')
            return path.mid(i + 1);
        if (path[i] == u'\\' || path[i] == u'/')
            break;
    }
    return {};
}

} // namespace

QString FileExtension(const QString& path) {
    return ExtensionOf(path).toString();
}

// Asked for every entry of a scan several times: a search without copies.
bool IsTrack(const QString& path) {
    static const QStringList extensions = [] {
        QStringList list = (kAudio + u';' + kVideo).split(u';');
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
        return list;
    }();
    const QStringView extension = ExtensionOf(path);
    const auto at = std::lower_bound(
        extensions.cbegin(), extensions.cend(), extension,
        [](const QString& entry, QStringView wanted) { return CompareText(entry, wanted) < 0; });
    return at != extensions.cend() && SameText(*at, extension);
}

} // namespace talvo
