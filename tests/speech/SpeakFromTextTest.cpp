// Speaking aloud for "Test Voice": on a machine without sound it must say so, not wait.
#include "speech/SpeechFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace talvo;
using namespace talvo::test;

namespace {

// The environment of a desktop session without a sound server, or with one named that
// does not answer.
class SoundServerSession {
public:
    explicit SoundServerSession(const QByteArray& server = QByteArray())
        : runtime_(qgetenv("XDG_RUNTIME_DIR")), pulse_(qgetenv("PULSE_SERVER")) {
        // An empty temporary folder as runtime folder, so no sound server socket is found there.
        qputenv("XDG_RUNTIME_DIR", empty_.path().toUtf8());
        // A null server unsets PULSE_SERVER; a given one points at it.
        Restore("PULSE_SERVER", server);
    }
    ~SoundServerSession() {
        Restore("XDG_RUNTIME_DIR", runtime_);
        Restore("PULSE_SERVER", pulse_);
    }
    SoundServerSession(const SoundServerSession&) = delete;
    SoundServerSession& operator=(const SoundServerSession&) = delete;

private:
    static void Restore(const char* name, const QByteArray& value) {
        // A null value means the variable was not set, so it is unset again rather than set empty.
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // Declared first, so it is created before the constructor body uses its path and still exists
    // when the destructor restores the variables.
    QTemporaryDir empty_;
    QByteArray runtime_;
    QByteArray pulse_;
};

// Any ALSA playback device node or system-wide sound server socket gives the machine a sound
// output that the environment changes above cannot hide.
bool MachineHasSound() {
    return !QDir("/dev/snd").entryList({"pcmC*D*p"}, QDir::System).isEmpty() ||
           QFileInfo::exists("/run/pulse/native");
}

class SpeakFromTextTest : public SpeechFixture {};

} // namespace

TEST_F(SpeakFromTextTest, WithoutAudioOutputItFailsWithAReasonAtOnce) {
    // On such a machine speech could reach a real output, so the test cannot show the failure.
    if (MachineHasSound())
        GTEST_SKIP() << "this machine has a sound card or a system sound server";
    const struct {
        const char* name;
        QByteArray server;
        const char* reason;
    } cases[] = {
        {"no sound server", {}, "there is no audio output"},
        {"a sound server that does not answer", "unix:/nonexistent/pulse/native", "audio output"},
    };
    for (const auto& c : cases) {
        // The session restores both variables at the end of each case.
        SoundServerSession session(c.server);
        QElapsedTimer timer;
        timer.start();
        QString error;
        EXPECT_FALSE(SpeakFromText("This is a test of the chosen voice.", false, &error));
        // Not a speed check: a missing device must never be waited on.
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        // Each case looks for its own reason: "there is no audio output" without a server, "audio
        // output" with one that does not answer.
        EXPECT_TRUE(error.contains(c.reason)) << c.name << ": " << error.toStdString();
    }
}

TEST_F(SpeakFromTextTest, NothingToSpeakFailsBeforeTheAudioOutput) {
    const struct {
        QString speech;
        bool isFile;
        const char* reason;
    } cases[] = {
        {"", false, "empty"},
        {"X1 Y2", false, "nothing to speak"},
        {Path("missing.speak"), true, "does not exist"},
    };
    // These cases set no sound server, so each must fail on its input before any audio output is
    // touched.
    for (const auto& c : cases) {
        QString error;
        // isFile true reads the speech from the named file, which does not exist here.
        EXPECT_FALSE(SpeakFromText(c.speech, c.isFile, &error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}
