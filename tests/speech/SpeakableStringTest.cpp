// The speakable form of file and folder names: codes and catalogue numbers left out.
#include "speech/Speech.h"
#include "speech/VoiceFilters.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

class SpeakableStringTest : public ::testing::Test {
protected:
    void TearDown() override { SetSpeechVoiceFilters({}); }
};

struct Case {
    const char* in;
    const char* out;
};

void ExpectSpoken(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(SpeakableString(QString::fromUtf8(c->in)).toStdString(), c->out)
            << "in: " << c->in;
}

} // namespace

TEST_F(SpeakableStringTest, CodesNumbersAndLeadingZeros) {
    const Case cases[] = {
        {"Track 01 - Intro", "Track 1 Intro"},
        {"Track 01", "Track 1"},
        {"01", "1"},
        {"0", "0"},
        {"00", "0"},
        {"007 Theme", "7 Theme"},
        {"Chapter 12 A3B7", "Chapter 12 "},
        {"A3B7 Chapter", " Chapter"},
        {"Psalm 23 04512", "Psalm 23 "},
        {"Vol 2 Disc 10", "Vol 2 Disc 10"},
        {"Lesson 1 ABC-123", "Lesson 1 ABC 123"},
        {"Title 2024.mp3", "Title "},
        {"A1B2", "A1B2"},                   // a single word is never left out
        {"04512", "4512"},                  // nor is a single number
        {"Part 1234 Two", "Part 1234 Two"}, // long numbers go only at the end
        {"", ""},
    };
    ExpectSpoken(std::begin(cases), std::end(cases));
}

TEST_F(SpeakableStringTest, SeparatorsAndQuotedRuns) {
    const Case cases[] = {
        {"a!b#c$d(e)f*g-h/i=j@k[l\\m]n^o_p{q}r~s", "a b c d e f g h i j k l m n o p q r s"},
        {"line\r\nbreak", "line break"},
        {"  spaced   out  ", "spaced out"},
        {"Mr. Smith, Esq.; & co: 50% + more", "Mr. Smith, Esq.; & co: 50% + more"},
        {"Say \"Hello World\" now", "Say \"\"\"Hello World\"\"\" now"},
        {"It's a-b", "\"It's a-b\""}, // the apostrophe opens a run to the end
        {"'quoted run' x", "\"'quoted run'\" x"},
        {"tab\there", "\"tab\there\""},
        {"Caf\xc3\xa9 M\xc3\xbcller", "Caf\xc3\xa9 M\xc3\xbcller"},
    };
    ExpectSpoken(std::begin(cases), std::end(cases));
}

TEST_F(SpeakableStringTest, PlayerWordLists) {
    SetSpeechVoiceFilters({QStringLiteral("1st A3B7 both"), QStringLiteral("Unabridged mp3 BOTH")});
    const Case cases[] = {
        {"Chapter 12 A3B7", "Chapter 12 A3B7"},
        {"Chapter 12 a3b7", "Chapter 12 a3b7"}, // compared without regard to case
        {"The 1st Book", "The 1st Book"},
        {"Novel unabridged Part 2", "Novel  Part 2"},
        {"Keep both words", "Keep both words"}, // in both lists: kept
        {"Unabridged", "Unabridged"},           // a single word stays
        {"A3B", "A3B"},
        {"Code A3B x", "Code  x"}, // only whole words of the list count
    };
    ExpectSpoken(std::begin(cases), std::end(cases));
}
