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

// An extension of up to eight ASCII characters as one number, letters folded; 0 for any
// other, which is no track's.
uint64_t ExtensionCode(QStringView extension) {
    if (extension.isEmpty() || extension.size() > 8)
        return 0;
    uint64_t code = 0;
    for (const QChar c : extension) {
        if (c.unicode() > 0x7F)
            return 0;
        code = (code << 8) | AsciiUpper(c).unicode();
    }
    return code;
}

} // namespace

QString FileExtension(const QString& path) {
    return ExtensionOf(path).toString();
}

// Asked for every entry of a scan several times: a search among numbers.
bool IsTrack(const QString& path) {
    static const std::vector<uint64_t> codes = [] {
        std::vector<uint64_t> list;
        for (const QString& extension : (kAudio + u';' + kVideo).split(u';'))
            list.push_back(ExtensionCode(extension));
        std::sort(list.begin(), list.end());
        return list;
    }();
    const uint64_t code = ExtensionCode(ExtensionOf(path));
    return code != 0 && std::binary_search(codes.begin(), codes.end(), code);
}

} // namespace talvo
