#pragma once
// The default audio output, through the audio library that the speech engine itself plays
// with (pcaudio: PulseAudio, ALSA or OSS). The library is loaded when first needed, so
// a machine without it still makes speech files.
#include "speech/SampleSink.h"

#include <vector>

struct audio_object;

namespace talvo {

// False, with the reason, when the machine has neither a sound card nor a sound server:
// then the audio output is not even tried, so nothing can wait on a missing device.
bool AudioOutputPresent(QString* reason);

class AudioPlayback final : public SampleSink {
public:
    AudioPlayback() = default;
    ~AudioPlayback() override;
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    bool Open();
    // Plays as it is written and returns when the output has taken the samples.
    bool Write(const int16_t* samples, size_t count) override;
    QString Error() const override { return error_; }
    // Returns when everything written has been heard.
    bool Finish();

private:
    bool Failed(const QString& action, int code);

    audio_object* output_ = nullptr;
    bool open_ = false;
    QString error_;
};

// Plays the samples on the default audio output and returns when they have been heard;
// false, with the reason, when there is no audio output or it fails.
bool PlaySamples(const std::vector<int16_t>& samples, QString* error);

} // namespace talvo
