/*
 * Clears the titles of an MP3's tags with TagLib. Each helper returns the tag type it changed, and
 * their bits are combined. The file is saved with only those tags and keeps an ID3v2 tag's own
 * version, so a file with no title set is never rewritten.
 */
#include "copy/TitleTags.h"

#include "support/FileNameBytes.h"
#include "support/TextUtils.h"

#include <QFileInfo>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

namespace talvo {

namespace {

using TagLib::MPEG::File;

bool IsMp3File(const QString& path) {
    const QFileInfo info(path);
    // isFile is false for folders, so a folder named "x.mp3" is skipped; the suffix compares in
    // any case.
    return info.isFile() && SameText(info.suffix(), QStringLiteral("mp3"));
}

// The tag type changed: File::ID3v1 or File::NoTags.
int ClearId3v1Title(File& file) {
    // A missing tag or an already empty title leaves the file untouched.
    if (!file.hasID3v1Tag() || file.ID3v1Tag()->title().isEmpty())
        return File::NoTags;
    file.ID3v1Tag()->setTitle(TagLib::String());
    return File::ID3v1;
}

// The tag type changed: File::ID3v2 or File::NoTags.
int ClearId3v2Title(File& file) {
    if (!file.hasID3v2Tag())
        return File::NoTags;
    int changed = File::NoTags;
    // Clears every TIT2 frame, not just the first; a tag with only empty titles reports no change.
    for (TagLib::ID3v2::Frame* frame : file.ID3v2Tag()->frameList("TIT2")) {
        if (!frame->toString().isEmpty()) {
            frame->setText(TagLib::String());
            changed = File::ID3v2;
        }
    }
    return changed;
}

// TagLib cannot write ID3v2.2; its closest version is 2.3.
TagLib::ID3v2::Version Id3v2VersionOf(File& file) {
    // Only v2.4 is kept as it is; v2.2 and v2.3 are both written as v2.3.
    const bool v4 = file.hasID3v2Tag() && file.ID3v2Tag()->header()->majorVersion() == 4;
    return v4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
}

} // namespace

void ClearTitleTags(const QString& path) {
    if (!IsMp3File(path))
        return;
    // false: audio properties are not read, only the tags.
    File file(EncodeFileName(path).constData(), false);
    if (!file.isValid())
        return;
    // If only the ID3v2 title changed, changed is ID3v2 and save writes that tag alone; StripNone
    // keeps the other tags in the file.
    const int changed = ClearId3v1Title(file) | ClearId3v2Title(file);
    if (changed != File::NoTags)
        file.save(changed, File::StripNone, Id3v2VersionOf(file), File::DoNotDuplicate);
}

} // namespace talvo
