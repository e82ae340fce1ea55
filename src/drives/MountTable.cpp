/*
 * Parses the kernel's mountinfo text into MountEntry records and answers lookups on such a table.
 * ParseMountInfo passes each line to ParseLine, which finds the "-" field that ends the optional
 * fields, reads the type, source and super options after it, and decodes octal escapes. Every
 * mount point is stored with a trailing "/", so lookups can match folders by string prefix or
 * equality. No state is kept: callers read a fresh table with ReadMountTable and pass it in.
 */
#include "drives/MountTable.h"

#include "support/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/sysmacros.h>

namespace talvo {

namespace {

// Fields escape blanks, tabs, new lines and backslashes as "\ooo".
QString Unescape(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash followed by three octal digits becomes one byte: "\040" gives 32, a blank. A
        // backslash without valid digits is copied as it is.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

dev_t ParseDevice(const QByteArray& majorMinor) {
    const QList<QByteArray> parts = majorMinor.split(':');
    if (parts.size() != 2)
        return 0;
    // The "major:minor" field, such as "98:0", becomes makedev(98, 0). A field without exactly one
    // colon gives 0.
    return makedev(parts.at(0).toUInt(), parts.at(1).toUInt());
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
std::optional<MountEntry> ParseLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-");
    // In the sample line the "-" is field 7, after six fixed fields and one optional one. The type
    // and source must follow it, while the super options may be missing. A line without "-", such
    // as the empty one after the final newline, gives -1 and is skipped.
    if (separator < 6 || separator + 3 > fields.size())
        return std::nullopt;
    MountEntry entry;
    entry.id = fields.at(0).toInt();
    entry.parentId = fields.at(1).toInt();
    entry.device = ParseDevice(fields.at(2));
    entry.root = Unescape(fields.at(3));
    entry.mountPoint = WithTrailingSlash(Unescape(fields.at(4)));
    entry.fsType = Unescape(fields.at(separator + 1));
    entry.source = Unescape(fields.at(separator + 2));
    if (separator + 3 < fields.size())
        entry.superOptions = Unescape(fields.at(separator + 3));
    return entry;
}

} // namespace

bool MountEntry::HasDeviceSource() const {
    return source.startsWith(QStringLiteral("/dev/"));
}

QString MountEntry::SuperOption(const QString& name) const {
    const QString prefix = name + u'=';
    for (const QString& option : superOptions.split(u',')) {
        if (option.startsWith(prefix))
            return option.mid(prefix.size());
    }
    return QString();
}

MountTable ParseMountInfo(const QByteArray& text) {
    MountTable table;
    for (const QByteArray& line : text.split('\n')) {
        if (std::optional<MountEntry> entry = ParseLine(line))
            table.append(*entry);
    }
    return table;
}

QString MountInfoPath() {
    return QStringLiteral("/proc/self/mountinfo");
}

MountTable ReadMountTable() {
    QFile file(MountInfoPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A proc file reports no size: readAll reads until the end.
    return ParseMountInfo(file.readAll());
}

std::optional<MountEntry> MountContaining(const MountTable& table, const QString& path) {
    const QString folder = WithTrailingSlash(path);
    std::optional<MountEntry> best;
    for (const MountEntry& entry : table) {
        // Both sides end in "/", so "/mnt1/" does not claim "/mnt10/x/", and a path equal to a
        // mount point still matches.
        if (!folder.startsWith(entry.mountPoint))
            continue;
        // With >=, a later entry of the same length replaces the earlier one. That later entry is
        // the mount laid over the earlier one.
        if (!best || entry.mountPoint.size() >= best->mountPoint.size())
            best = entry;
    }
    return best;
}

std::optional<MountEntry> MountAt(const MountTable& table, const QString& folder) {
    std::optional<MountEntry> found;
    for (const MountEntry& entry : table) {
        // There is no break, so the last exact match is kept, and the table lists later mounts
        // after the ones they cover.
        if (entry.mountPoint == WithTrailingSlash(folder))
            found = entry;
    }
    return found;
}

MountTable MountsOfSource(const MountTable& table, const QString& source) {
    MountTable found;
    for (const MountEntry& entry : table) {
        if (entry.source == source)
            found.append(entry);
    }
    return found;
}

QString NormalFolderPath(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty when the path does not exist. The cleaned absolute path is used
    // instead, with its links left unresolved.
    const QString canonical = info.canonicalFilePath();
    return WithTrailingSlash(canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                 : canonical);
}

} // namespace talvo
