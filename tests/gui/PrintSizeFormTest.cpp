// The print size window: each size button answers its size; Cancel and closing answer none.
#include "gui/PrintSizeForm.h"

#include "ModalWindows.h"
#include "support/Translation.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Finds the button by its object name among the form's children, so each name in the cases below
// must be the one the form gives its button.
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
    // Each case gets a fresh form; Choose does not return while the window is open, so the click
    // is arranged with WhenOpen before Choose is called.
    for (const auto& c : cases) {
        TPrintSizeForm form;
        EXPECT_EQ(form.windowTitle(), "Print Size");
        // text() keeps the ampersand that marks the Cancel button's shortcut letter.
        EXPECT_EQ(form.findChild<QAbstractButton*>(c.button)->text(), c.text);
        test::WhenOpen<TPrintSizeForm>([&c](TPrintSizeForm& open) { Click(open, c.button); });
        EXPECT_EQ(form.Choose(), c.size) << c.button;
    }
    // One form is answered three times in a row: closed, then Narrow, then reject, so the Narrow
    // answer must not survive into the last run.
    TPrintSizeForm form;
    test::WhenOpen<TPrintSizeForm>([](TPrintSizeForm& open) { open.close(); });
    EXPECT_EQ(form.Choose(), std::nullopt) << "closed";
    // A window used again starts without an answer.
    test::WhenOpen<TPrintSizeForm>([](TPrintSizeForm& open) { Click(open, "NarrowButton"); });
    EXPECT_EQ(form.Choose(), PrintSize::Narrow);
    test::WhenOpen<TPrintSizeForm>([](TPrintSizeForm& open) { open.reject(); });
    EXPECT_EQ(form.Choose(), std::nullopt);
    // Unloads the language so the next test does not start with these texts.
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
    // Only asks that some tooltip was loaded for the medium button, without fixing its wording.
    EXPECT_FALSE(form.findChild<QAbstractButton*>("MediumButton")->toolTip().isEmpty());
    UnloadLanguage();
}

} // namespace
} // namespace talvo
