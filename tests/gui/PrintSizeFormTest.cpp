// The print size window: each size button answers its size; Cancel and closing answer none.
#include "gui/PrintSizeForm.h"

#include "support/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Does to the window that is open when the event loop runs what the operator does.
void WhenOpen(const std::function<void(TPrintSizeForm&)>& action) {
    QTimer::singleShot(0, [action] {
        if (auto* form = qobject_cast<TPrintSizeForm*>(QApplication::activeModalWidget()))
            action(*form);
    });
}

void Click(TPrintSizeForm& form, const char* button) {
    form.findChild<QAbstractButton*>(button)->click();
}

TEST(PrintSizeForm, EachButtonAnswersItsSize) {
    LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
    const struct {
        const char* button;
        QString text;
        std::optional<PrintSize> size;
    } cases[] = {{"NarrowButton", "Narrow", PrintSize::Narrow},
                 {"MediumButton", "Medium", PrintSize::Medium},
                 {"FullPageButton", "Full Page", PrintSize::FullPage},
                 {"CancelButton", "&Cancel", std::nullopt}};
    for (const auto& c : cases) {
        TPrintSizeForm form;
        EXPECT_EQ(form.windowTitle(), "Print Size");
        EXPECT_EQ(form.findChild<QAbstractButton*>(c.button)->text(), c.text);
        WhenOpen([&c](TPrintSizeForm& open) { Click(open, c.button); });
        EXPECT_EQ(form.Choose(), c.size) << c.button;
    }
    TPrintSizeForm form;
    WhenOpen([](TPrintSizeForm& open) { open.close(); });
    EXPECT_EQ(form.Choose(), std::nullopt) << "closed";
    // A window used again starts without an answer.
    WhenOpen([](TPrintSizeForm& open) { Click(open, "NarrowButton"); });
    EXPECT_EQ(form.Choose(), PrintSize::Narrow);
    WhenOpen([](TPrintSizeForm& open) { open.reject(); });
    EXPECT_EQ(form.Choose(), std::nullopt);
    UnloadLanguage();
}

TEST(PrintSizeForm, SpeaksTheChosenLanguage) {
    LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/Deutsch.lng"),
                 QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"));
    const TPrintSizeForm form;
    EXPECT_EQ(form.windowTitle(), "Druckgröße");
    EXPECT_EQ(form.findChild<QAbstractButton*>("NarrowButton")->text(), "Schmal");
    EXPECT_EQ(form.findChild<QAbstractButton*>("FullPageButton")->text(), "Ganze Seite");
    EXPECT_EQ(form.findChild<QAbstractButton*>("CancelButton")->text(), "&Abbrechen");
    EXPECT_FALSE(form.findChild<QAbstractButton*>("MediumButton")->toolTip().isEmpty());
    UnloadLanguage();
}

} // namespace
} // namespace talvo
