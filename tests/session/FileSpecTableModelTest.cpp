// The table of the working copy's file specifications: what the operator types, removes and
// moves there goes straight into the working copy, and counts and sizes come from its scans.
#include "session/FileSpecTableModel.h"

#include "EventLoop.h"
#include "session/EditingSession.h"
#include "session/TalkFolders.h"

#include <QFile>
#include <functional>

namespace talvo {
namespace {

using Column = FileSpecTableModel::Column;

// The project has one specification, talks into Talks\, so the table starts with that row and the
// empty last row: two rows.
class FileSpecTableModelTest : public test::TalkFoldersFixture {
protected:
    void SetUp() override {
        TalkFoldersFixture::SetUp();
        project_ = Load("TargetPlayer=Custom\n", Folder("talks").toUtf8() + " | Talks\\=Spoken\n");
        OpenSession();
    }
    // Replacing session_ destroys the old session; the counter is reset and connected to the new
    // model only, so each case starts from the project's one specification.
    void OpenSession() {
        session_ = std::make_unique<EditingSession>(*project_);
        changes_ = 0;
        QObject::connect(&Model(), &FileSpecTableModel::SpecsChanged, [this] { ++changes_; });
    }

    QString Folder(const char* name) const { return folders_.Path("/") + name; }
    FileSpecTableModel& Model() const { return session_->FileSpecs(); }
    const TTalvoProject& Copy() const { return session_->WorkingCopy(); }
    // Reads the display text of a cell through the model, as a view would.
    QString Text(int row, Column column) const {
        return Model().index(row, column).data().toString();
    }
    bool Set(int row, Column column, const QString& text) {
        return Model().setData(Model().index(row, column), text);
    }
    QStringList Sources() const {
        QStringList sources;
        for (const auto& spec : Copy().FFileSpecList)
            sources << spec->SourceSpec();
        return sources;
    }

    std::unique_ptr<TTalvoProject> project_;
    std::unique_ptr<EditingSession> session_;
    int changes_ = 0;
};

TEST_F(FileSpecTableModelTest, TheEmptyLastRowTakesANewSpecificationWithWhatWasTypedBesideIt) {
    ASSERT_EQ(Model().rowCount(), 2);
    // Target and description typed into the empty row are held there; with no source yet, no
    // specification exists and SpecsChanged stays silent.
    EXPECT_TRUE(Set(1, Column::kTarget, "Extra\\"));
    EXPECT_TRUE(Set(1, Column::kDescription, "Bonus"));
    EXPECT_EQ(Copy().FFileSpecList.size(), 1u) << "no specification without a source";
    EXPECT_EQ(changes_, 0);

    // The source creates the specification with what was typed beside it: the target's trailing
    // backslash is dropped, and one change is signalled.
    EXPECT_TRUE(Set(1, Column::kSource, Folder("more")));
    ASSERT_EQ(Copy().FFileSpecList.size(), 2u);
    const TFileSpecRec& added = *Copy().FFileSpecList[1];
    EXPECT_EQ(added.FSourceDir, Folder("more"));
    EXPECT_EQ(added.FTargetDir, "Extra");
    EXPECT_EQ(added.Description, "Bonus");
    EXPECT_EQ(changes_, 1);
    // A new empty row follows: one specification row, the filled row and the new empty row make 3.
    EXPECT_EQ(Model().rowCount(), 3);
    for (const Column column : {Column::kSource, Column::kTarget, Column::kDescription})
        EXPECT_TRUE(Text(2, column).isEmpty()) << "a new empty row, column " << int(column);
}

// Each edit of a row is the working copy's at once; only what shapes the target list asks
// for a scan.
TEST_F(FileSpecTableModelTest, EditsOfARowGoStraightIntoTheWorkingCopy) {
    const struct {
        const char* name;
        Column column;
        QString text;
        bool shapesTargets;
        std::function<QString(const TTalvoProject&)> stored;
        QString expected;
    } cases[] = {
        {"source", Column::kSource, Folder("more"), true,
         [](const TTalvoProject& p) { return p.FFileSpecList[0]->FSourceDir; }, Folder("more")},
        {"target", Column::kTarget, "Books\\Talks\\", true,
         [](const TTalvoProject& p) { return p.FFileSpecList[0]->FTargetDir; }, "Books\\Talks"},
        {"description", Column::kDescription, "Read aloud", false,
         [](const TTalvoProject& p) { return p.FFileSpecList[0]->Description; }, "Read aloud"},
        {"source emptied", Column::kSource, "", true,
         [](const TTalvoProject& p) { return QString::number(p.FFileSpecList.size()); }, "0"},
    };
    for (const auto& c : cases) {
        // A new session for each case, since the cases change the same row of the same working
        // copy.
        OpenSession();
        EXPECT_TRUE(Set(0, c.column, c.text)) << c.name;
        EXPECT_EQ(c.stored(Copy()), c.expected) << c.name;
        EXPECT_EQ(changes_, c.shapesTargets ? 1 : 0) << c.name;
    }
    // The count column belongs to the scan, so setData refuses it.
    EXPECT_FALSE(Set(0, Column::kCount, "7")) << "counts are the scan's";
    EXPECT_EQ(project_->FFileSpecList.size(), 1u) << "the project waits for OK";
}

TEST_F(FileSpecTableModelTest, RowsAreRemovedAndMovedAmongTheSpecificationsOnly) {
    // A folder and a single file as sources: two new specifications after the one from talks, and
    // one signal for both.
    Model().AddSources({Folder("more"), Folder("talks/01 One.mp3")});
    const QStringList added = Sources();
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(changes_, 1) << "sources added together are one change";

    // Moving row 2 to 0 gives the order [2, 0, 1].
    EXPECT_TRUE(Model().moveRow({}, 2, {}, 0));
    EXPECT_EQ(Sources(), (QStringList{added[2], added[0], added[1]}));
    // Row 3 is the empty row, and destination 4 lies past the four rows, so both moves are
    // refused.
    EXPECT_FALSE(Model().moveRow({}, 3, {}, 0)) << "the empty row stays last";
    EXPECT_FALSE(Model().moveRow({}, 0, {}, 4));

    // Row 1 now holds added[0]; the add, the move and the removal make three changes.
    EXPECT_TRUE(Model().removeRow(1));
    EXPECT_EQ(Sources(), (QStringList{added[2], added[1]}));
    EXPECT_EQ(changes_, 3);

    // Rows 0 and 1 are specifications, so row 2 is the empty row; removing it only clears what was
    // typed there, and the row count and the change count stay the same.
    Set(2, Column::kTarget, "Typed\\");
    EXPECT_TRUE(Model().removeRow(2));
    EXPECT_TRUE(Text(2, Column::kTarget).isEmpty()) << "removing the empty row clears it";
    EXPECT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(changes_, 3);
}

TEST_F(FileSpecTableModelTest, CountsAndSizesAreWhatTheLastScanFound) {
    Model().AddSources({Folder("more")});
    QList<int> changedRows;
    QObject::connect(&Model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         // Only signals whose span reaches from the count column to the size
                         // column are recorded, as their first and last rows.
                         if (from.column() <= Column::kCount && to.column() >= Column::kSize)
                             changedRows << from.row() << to.row();
                     });
    session_->RequestScan();
    ASSERT_TRUE(test::RunUntil([this] { return session_->IsScanned(); }, 20000));
    // One signal covering rows 0 to 1, after the scan.
    EXPECT_EQ(changedRows, (QList<int>{0, 1}));
    EXPECT_EQ(Text(0, Column::kCount), "3");
    EXPECT_EQ(Text(1, Column::kCount), "1");
    EXPECT_EQ(Text(1, Column::kSize), Model().index(1, Column::kSize).data(Qt::ToolTipRole));
    EXPECT_FALSE(Model().flags(Model().index(0, Column::kSize)) & Qt::ItemIsEditable);
}

TEST_F(FileSpecTableModelTest, AnAddedLinkIsTakenAsWhatItPointsTo) {
    const QString link = folders_.Path("/link");
    // QFile::link makes a symbolic link to the more folder.
    ASSERT_TRUE(QFile::link(Folder("more"), link));
    Model().AddSources({link});
    // The specification stores the folder the link points to, not the link's own path.
    EXPECT_EQ(Copy().FFileSpecList.back()->FSourceDir, Folder("more"));
    EXPECT_EQ(Model().SourceFolder(1), Folder("more"));
}

} // namespace
} // namespace talvo
