#pragma once
// Facts a panel shows as label and value, one per row; a view lays them out, the logs and
// hints join them as "Label:  value" lines.
#include <QList>
#include <QString>

namespace talvo {

struct InfoRow {
    QString label; // empty: a blank row between groups
    QString value;
    bool operator==(const InfoRow&) const = default;
};

inline QString JoinInfoRows(const QList<InfoRow>& rows) {
    QStringList lines;
    for (const InfoRow& row : rows)
        lines << (row.label.isEmpty() ? QString() : row.label + QStringLiteral(":  ") + row.value);
    return lines.join(u'\n');
}

} // namespace talvo
