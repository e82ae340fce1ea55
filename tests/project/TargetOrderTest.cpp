/*
 * Checks that TargetOrder::TargetIndex gives the same insertion position as LinearTargetIndex. It
 * covers plain lists, lists edited between calls and the gap buffer SourceGapList. Random targets
 * drawn from fixed seeds make each run repeat exactly.
 */
#include "project/TargetOrder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using namespace talvo;

namespace {

// Only the target path matters for ordering. The source path is derived from it, and size and time
// stay empty.
std::unique_ptr<TSourceRec> Entry(const QString& target) {
    return std::make_unique<TSourceRec>(0, QStringLiteral("/src/") + target, target, 0, QDateTime(),
                                        QString(), false, false);
}

QStringList Targets(const SourceList& list) {
    QStringList targets;
    for (const auto& entry : list)
        targets << entry->TargetPath;
    return targets;
}

// Folders that differ only in case, parents and children, and names around the letters.
QString RandomTarget(std::mt19937& random) {
    // The empty folder puts a name in the root, and the empty name makes the target a folder path
    // itself, so folder entries meet file entries.
    static const char* const folders[] = {"",        "a\\",     "A\\",      "a\\b\\", "A\\B\\",
                                          "a\\B\\",  "ab\\",    "a b\\",    "_\\",    "[x\\",
                                          "Ab\\c\\", "AB\\C\\", "a\\b\\c\\"};
    static const char* const names[] = {"x.mp3",  "X.mp3",  "y.mp3",   "_1.mp3", "~a.mp3",
                                        "B2.mp3", "b2.mp3", "a~b.mp3", "",       "!n~n.mp3"};
    std::uniform_int_distribution<size_t> folder(0, std::size(folders) - 1);
    std::uniform_int_distribution<size_t> name(0, std::size(names) - 1);
    return QString::fromLatin1(folders[folder(random)]) + QString::fromLatin1(names[name(random)]);
}

} // namespace

TEST(TargetOrder, FolderEntriesComeBeforeSubFolders) {
    TargetOrder order;
    SourceList list;
    for (const char* target : {"A\\B\\y.mp3", "A\\z.mp3", "A\\x.mp3"}) {
        const QString path = QString::fromLatin1(target);
        // Each target goes in at the index TargetOrder returns, so the list stays in target order
        // whatever the insertion order.
        list.insert(list.begin() + order.TargetIndex(list, path), Entry(path));
    }
    EXPECT_EQ(Targets(list), QStringList({"A\\x.mp3", "A\\z.mp3", "A\\B\\y.mp3"}));
}

// The fast insertion must give exactly the scan's positions, also where two spellings of a
// folder make the comparison intransitive and the order depends on what came first.
TEST(TargetOrder, InsertsWhereTheScanFromTheEndWould) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TargetOrder order;
        SourceList fast;
        SourceList linear;
        for (int i = 0; i < 150; ++i) {
            const QString target = RandomTarget(random);
            linear.insert(linear.begin() + LinearTargetIndex(linear, target), Entry(target));
            fast.insert(fast.begin() + order.TargetIndex(fast, target), Entry(target));
            // Entries taken out in between, as a pipeline step does.
            if (i % 50 == 49) {
                // Index i / 3 is removed at i = 49, 99 and 149 (indices 16, 33 and 49), when the
                // lists hold 50, 99 and 148 entries. TargetOrder must then cope with a list
                // changed outside it.
                linear.erase(linear.begin() + i / 3);
                fast.erase(fast.begin() + i / 3);
            }
        }
        ASSERT_EQ(Targets(fast), Targets(linear));
    }
}

// The announcement pass inserts into a gap buffer: the same positions.
TEST(TargetOrder, GapListInsertsLikeTheList) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TargetOrder order;
        SourceList linear;
        // The gap buffer starts from an empty list and takes the same positions as a plain list
        // would.
        SourceGapList gapped{SourceList()};
        for (int i = 0; i < 150; ++i) {
            const QString target = RandomTarget(random);
            linear.insert(linear.begin() + LinearTargetIndex(linear, target), Entry(target));
            gapped.insert(size_t(order.TargetIndex(gapped, target)), Entry(target));
        }
        // Take moves the entries out of the gap buffer into a plain list for the comparison.
        ASSERT_EQ(Targets(std::move(gapped).Take()), Targets(linear));
    }
}

TEST(TargetOrder, ListsBuiltOtherwiseAreScannedLinearly) {
    SourceList list;
    for (const char* target : {"b.mp3", "a.mp3", "c.mp3"})
        list.push_back(Entry(QString::fromLatin1(target)));
    // push_back left the list unsorted and unknown to this TargetOrder, whose answer must then
    // match the linear scan.
    TargetOrder order;
    EXPECT_EQ(order.TargetIndex(list, QStringLiteral("b.mp3")),
              LinearTargetIndex(list, QStringLiteral("b.mp3")));
}
