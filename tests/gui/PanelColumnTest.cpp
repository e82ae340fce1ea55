// A column of panels follows its model: panels are made for rows that arrive, in the
// model's order, move when the model sorts, and are freed when their rows leave.
#include "gui/PanelColumn.h"

#include "EventLoop.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringListModel>
#include <algorithm>
#include <gtest/gtest.h>

namespace talvo {
namespace {

class PanelColumnTest : public ::testing::Test {
protected:
    QStringList Shown() const {
        QStringList texts;
        for (QWidget* panel : column_.Panels())
            texts << static_cast<QLabel*>(panel)->text();
        return texts;
    }
    // Panels in the order the layout shows them, top to bottom.
    QStringList Laid() const {
        QStringList texts;
        const QObjectList children = column_.widget()->children();
        std::vector<QLabel*> labels;
        for (QObject* child : children)
            if (auto* label = qobject_cast<QLabel*>(child); label && label->isVisibleTo(&column_))
                labels.push_back(label);
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* x, QLabel* y) { return x->y() < y->y(); });
        for (QLabel* label : labels)
            texts << label->text();
        return texts;
    }

    QStringListModel model_{QStringList{"b", "d"}};
    int made_ = 0;
    PanelColumn column_{model_, [this](const QModelIndex& row) {
                            ++made_;
                            return new QLabel(row.data().toString());
                        }};
};

TEST_F(PanelColumnTest, PanelsFollowRowsThatArriveMoveAndLeave) {
    column_.resize(200, 400);
    column_.show();
    EXPECT_EQ(Shown(), (QStringList{"b", "d"})) << "rows present at the start";

    // A panel shows what its row held when it was made: the new ones are named here.
    model_.insertRows(1, 1);
    static_cast<QLabel*>(column_.Panels().at(1))->setText("c");
    model_.setData(model_.index(1), "c");
    model_.insertRows(0, 1);
    EXPECT_EQ(made_, 4);
    model_.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Shown(), (QStringList{"d", "c", "b", ""}));
    model_.moveRows({}, 3, 1, {}, 0);
    EXPECT_EQ(Shown(), (QStringList{"", "d", "c", "b"}));
    QApplication::processEvents();
    EXPECT_EQ(Laid(), Shown()) << "the layout shows the model's order";

    const QPointer<QWidget> leaving = column_.Panels().at(1);
    model_.removeRows(1, 2);
    EXPECT_EQ(Shown(), (QStringList{"", "b"}));
    EXPECT_TRUE(test::RunUntil([&] { return !leaving; }, 2000)) << "freed from the event loop";

    model_.setStringList({"x"});
    EXPECT_EQ(Shown(), (QStringList{"x"})) << "a reset model makes its panels again";
}

} // namespace
} // namespace talvo
