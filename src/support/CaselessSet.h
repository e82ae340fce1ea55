#pragma once
// A set of texts compared without regard to case, as the change report and the layout ask
// for every entry of a scan whether a path is known: the texts are kept as they are
// (shared, not copied) and found by a hash of their folded form, so nothing folded is ever
// allocated.
#include <QMultiHash>
#include <QString>

namespace talvo {

class CaselessSet {
public:
    bool contains(QStringView text) const;
    // False when an equal text was there already.
    bool insert(const QString& text);
    void clear() { texts_.clear(); }
    qsizetype size() const { return texts_.size(); }

private:
    bool Contains(QStringView text, size_t hash) const;

    QMultiHash<size_t, QString> texts_;
};

// A hash that texts equal without regard to case share.
size_t CaselessHash(QStringView text);

} // namespace talvo
