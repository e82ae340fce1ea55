#pragma once
// The order of the source list: a folder's entries before those of its sub-folders, names
// and unrelated folders compared without regard to case. A new entry goes after every
// entry that does not compare greater, so after its equals.
//
// The comparison is not transitive where two folders differ only in case ("a\" and "A\"
// compare equal whatever the names in them), so the position is defined by a scan from
// the end of the list. Scanning costs a comparison per entry passed, which made large
// libraries quadratic; TargetOrder finds the same position by binary search wherever the
// comparison is consistent, and scans only within such a folder group.
#include "project/SourceRecords.h"
#include "support/GapBuffer.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace talvo {

using SourceList = std::vector<std::unique_ptr<TSourceRec>>;
// The source list while a pass inserts into it beside the entry it visits.
using SourceGapList = GapBuffer<std::unique_ptr<TSourceRec>>;

// <0, 0 or >0.
int CompareTargets(QStringView a, QStringView b);

// The position by definition: scanning from the end. For SourceList and SourceGapList.
template <class List> int LinearTargetIndex(const List& list, const QString& targetPath);

class TargetOrder {
public:
    // The position LinearTargetIndex gives, for a list that grew only by insertions at the
    // positions this returned (anything else is noticed and scanned linearly).
    template <class List> int TargetIndex(const List& list, const QString& targetPath);
    // Puts a list whose entries were appended in the order that inserting them one by one
    // at TargetIndex would have given.
    void Sort(SourceList& list);
    void Clear();

private:
    template <class List> void Rebuild(const List& list);
    // Notes the folder's spelling; true when its group must be scanned: it has been seen in
    // more than one spelling.
    bool NoteFolder(QStringView folder);
    template <class List> int GroupEnd(const List& list, QStringView folder) const;

    struct FolderGroup {
        QString firstSpelling;
        bool scanned;
    };
    // By TextKey of the folder.
    QHash<QString, FolderGroup> folders_;
    // The group of the folder noted last, when that folder is its first spelling; the
    // hash's elements stay in place until the next insertion, which resets this.
    FolderGroup* lastFolder_ = nullptr;
    // How many entries the list had after the last insertion this object placed.
    size_t expectedSize_ = 0;
    // Set when the list is not in the order this object relies on.
    bool unordered_ = false;
};

} // namespace talvo
