#pragma once
// Speech kept in memory: the samples of one utterance, made before any of it is played, so
// that the audio output is held only for as long as it plays.
#include "speech/SampleSink.h"

#include <vector>

namespace talvo {

class SampleBuffer final : public SampleSink {
public:
    bool Write(const int16_t* samples, size_t count) override {
        fSamples.insert(fSamples.end(), samples, samples + count);
        return true;
    }
    QString Error() const override { return QString(); }
    const std::vector<int16_t>& Samples() const { return fSamples; }

private:
    std::vector<int16_t> fSamples;
};

} // namespace talvo
