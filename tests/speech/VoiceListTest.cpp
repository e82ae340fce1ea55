// The voices of the speech engine, as the project editor lists and selects them.
#include "speech/SpeechFixture.h"

#include <QRegularExpression>
#include <QSet>

using namespace talvo;
using namespace talvo::test;

namespace {

class VoiceListTest : public SpeechFixture {};

} // namespace

TEST_F(VoiceListTest, InstalledVoicesHaveReadableNames) {
    // Fills the list that VoiceList returns; the second call below must leave it unchanged.
    LoadVoiceList();
    const QStringList& voices = VoiceList();
    ASSERT_GT(voices.size(), 1);
    // A project that names no voice speaks with the first: the engine's own default.
    EXPECT_EQ(voices.first(), "English (Great Britain)");
    EXPECT_TRUE(voices.contains("English (America)"));
    EXPECT_TRUE(voices.contains("German"));
    // Lower-cased names; if the set is smaller than the list, two names differ only in case and
    // could not be told apart by the case-folded selection by name.
    QSet<QString> folded;
    for (const QString& name : voices) {
        EXPECT_EQ(name, name.trimmed());
        EXPECT_FALSE(name.contains('_') || name.contains("  ") || name.contains('/'))
            << name.toStdString();
        // Each name starts with a word character, not a bracket or another sign.
        EXPECT_TRUE(name.contains(QRegularExpression("^\\w"))) << name.toStdString();
        folded.insert(name.toLower());
    }
    EXPECT_EQ(folded.size(), voices.size()) << "names that differ only in case";
    LoadVoiceList(); // only once
    EXPECT_EQ(VoiceList(), voices);
}

TEST_F(VoiceListTest, SelectingByIndexAndByName) {
    // German must be installed, because every case starts from it and the cases that select
    // nothing expect it unchanged.
    const QStringList& voices = VoiceList();
    ASSERT_TRUE(voices.contains("German"));
    const struct {
        const char* name;
        void (*select)();
        QString expected;
    } cases[] = {
        {"first index", [] { SetVoiceIndex(0); }, voices.first()},
        {"last index", [] { SetVoiceIndex(int(VoiceList().size()) - 1); }, voices.last()},
        {"by name, case folded", [] { SetVoiceName("eNGLISH (aMERICA)"); }, "English (America)"},
        {"negative index", [] { SetVoiceIndex(-1); }, "German"},
        {"index past the end", [] { SetVoiceIndex(int(VoiceList().size())); }, "German"},
        {"name not installed", [] { SetVoiceName("No Such Voice"); }, "German"},
        {"empty name", [] { SetVoiceName(""); }, "German"},
        {"name with blanks", [] { SetVoiceName(" English (America) "); }, "German"},
    };
    for (const auto& c : cases) {
        // Selecting German first shows that an ignored selection keeps the current voice: a
        // negative index, an index past the end, an unknown or empty name, or a name with blanks,
        // which is not trimmed even though case is folded.
        SetVoiceName("German");
        c.select();
        EXPECT_EQ(VoiceName(), c.expected) << c.name;
    }
}
