// Balloon hints: shown once per title and text, pointing at a control or a screen point,
// above it where there is room; display times from the text's length; tooltips kept long.
#include "gui/OrvoHintModule.h"

#include "EventLoop.h"
#include "gui/BalloonHint.h"
#include "support/HintTimeouts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// The button gets a fixed place and is shown, so the balloons have a visible control to point at.
class HintModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        button_.setGeometry(300, 300, 80, 30);
        button_.show();
    }
    // The balloon is looked for among the top-level widgets, and the first BalloonHint found is
    // returned; with no balloon open, the result is null, so the tests that use it show a balloon
    // first.
    BalloonHint* Balloon() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* balloon = qobject_cast<BalloonHint*>(widget))
                return balloon;
        return nullptr;
    }

    TOrvoHintModule hints_;
    QPushButton button_{"Label"};
};

// For a text of 100 characters the short time is 10000 ms and the long one 25000 ms; an empty text
// still gets 5000 ms as its short time.
TEST(HintTimeouts, LongTextsStayLonger) {
    const QString hundred(100, QLatin1Char('x'));
    EXPECT_EQ(HintTimeoutShort(hundred), 10000);
    EXPECT_EQ(HintTimeoutLong(hundred), 25000);
    EXPECT_EQ(HintTimeoutShort(QString()), 5000);
}

TEST_F(HintModuleTest, ABalloonWithoutItsOwnTimeTakesItFromTheText) {
    const QString hundred(100, QLatin1Char('x'));
    // A timeout of 0 and one of -1 both mean the balloon has no time of its own, so the module
    // takes the short time of the text, 10000 ms for 100 characters; a positive timeout such as
    // 3000 is kept as given.
    for (int timeout : {0, -1}) {
        hints_.ShowBalloonHint(&button_, "Title", hundred, {}, 0, timeout);
        EXPECT_EQ(hints_.HintTimeout(), 10000) << timeout;
        hints_.HideBalloonHint();
    }
    hints_.ShowBalloonHint(&button_, "Title", hundred, {}, 0, 3000);
    EXPECT_EQ(hints_.HintTimeout(), 3000);
    ASSERT_TRUE(hints_.HintShowing());
    EXPECT_EQ(Balloon()->Text(), hundred);
}

// The same balloon asked for again is left as it is: it does not fade in a second time.
TEST_F(HintModuleTest, TheSameBalloonShowsOnceAndANewTextReplacesIt) {
    hints_.ShowBalloonHint(&button_, "Label too long", "Labels hold 11 characters");
    // The balloon fades in until its opacity reaches 1.0; the same title and text asked for again
    // must leave the opacity at 1.0, which shows that no second fade began.
    ASSERT_TRUE(test::RunUntil([&] { return Balloon()->windowOpacity() == 1.0; }));
    hints_.ShowBalloonHint(&button_, "Label too long", "Labels hold 11 characters");
    EXPECT_EQ(Balloon()->windowOpacity(), 1.0);
    hints_.ShowBalloonHint(&button_, "Label too long", "Labels hold 32 characters");
    EXPECT_TRUE(hints_.HintShowing("Label too long", "Labels hold 32 characters"));
    EXPECT_EQ(Balloon()->Text(), "Labels hold 32 characters");
    // An empty text with the same title hides the balloon instead of showing an empty one.
    hints_.ShowBalloonHint(&button_, "Label too long", QString());
    EXPECT_FALSE(hints_.HintShowing()) << "an empty text hides the balloon";
}

TEST_F(HintModuleTest, HintShowingComparesWhatItIsGiven) {
    EXPECT_FALSE(hints_.HintShowing());
    hints_.ShowBalloonHint(&button_, "Title", "Text");
    struct Case {
        const char* title;
        const char* text;
        bool showing;
    };
    // An empty title or text matches whatever is shown, and a non-empty one must be equal: "Title"
    // with "" is true, "Title" with "Other" is false.
    for (const Case& c : {Case{"", "", true}, Case{"Title", "", true}, Case{"", "Text", true},
                          Case{"Title", "Text", true}, Case{"Other", "", false},
                          Case{"", "Other", false}, Case{"Title", "Other", false}})
        EXPECT_EQ(hints_.HintShowing(c.title, c.text), c.showing) << c.title << "/" << c.text;
}

TEST_F(HintModuleTest, ToggleHidesAShownBalloonAndShowsItAgain) {
    hints_.ToggleBalloonHint(&button_, "Title", "Text");
    EXPECT_TRUE(hints_.HintShowing("Title", "Text"));
    hints_.ToggleBalloonHint(&button_, "Title", "Text");
    EXPECT_FALSE(hints_.HintShowing());
    hints_.ToggleBalloonHint(&button_, "Title", "Text");
    EXPECT_TRUE(hints_.HintShowing("Title", "Text"));
}

// With a delay of 50 ms nothing shows at first; a hide before the delay ends cancels the pending
// balloon, and waiting 200 ms proves it never appears.
TEST_F(HintModuleTest, ADelayedBalloonWaitsAndHidingCancelsIt) {
    hints_.ShowBalloonHint(&button_, "Title", "Text", {}, 50);
    EXPECT_FALSE(hints_.HintShowing());
    EXPECT_TRUE(test::RunUntil([&] { return hints_.HintShowing("Title", "Text"); }));
    hints_.HideBalloonHint();
    hints_.ShowBalloonHint(&button_, "Title", "Later", {}, 50);
    hints_.HideBalloonHint();
    EXPECT_FALSE(test::RunUntil([&] { return hints_.HintShowing(); }, 200));
}

// A balloon that timed out by itself comes back when it is asked for again.
TEST_F(HintModuleTest, ABalloonGoneByItselfCanBeShownAgain) {
    // A timeout of 30 ms lets the balloon go by itself; the module must then forget it, or the
    // same title and text would count as already shown and not come back.
    hints_.ShowBalloonHint(&button_, "Title", "Text", {}, 0, 30);
    ASSERT_TRUE(test::RunUntil([&] { return !hints_.HintShowing(); }));
    hints_.ShowBalloonHint(&button_, "Title", "Text", {}, 0, 30);
    EXPECT_TRUE(hints_.HintShowing("Title", "Text"));
}

// The pointer touches the point: from above where there is room, from below at the top of
// the screen.
TEST_F(HintModuleTest, TheBalloonPointsAtItsScreenPointFromAboveWhereThereIsRoom) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    for (const QPoint& point : {area.center(), QPoint(area.center().x(), area.top() + 5)}) {
        hints_.ShowBalloonHint(&button_, "Title", "Text", point);
        const QRect balloon = Balloon()->geometry();
        // The balloon goes above only when its height fits between the point and the top of the
        // work area, and then its bottom edge meets the point; otherwise its top edge does, as for
        // the point 5 px below the top.
        const bool above = point.y() - balloon.height() >= area.top();
        EXPECT_EQ(above ? balloon.bottom() : balloon.top(), point.y()) << point.y();
        EXPECT_TRUE(balloon.left() <= point.x() && point.x() <= balloon.right());
        hints_.HideBalloonHint();
    }
}

TEST_F(HintModuleTest, ATooltipIsShownByTheModule) {
    button_.setToolTip("Copy files to this drive");
    // The tooltip event goes straight to the button; the module must accept it and hand the text
    // to QToolTip, which is hidden afterwards so it does not stay open into later tests.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button_.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button_, &help);
    EXPECT_TRUE(help.isAccepted());
    EXPECT_EQ(QToolTip::text(), "Copy files to this drive");
    QToolTip::hideText();
}

} // namespace
} // namespace talvo
