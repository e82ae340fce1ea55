#pragma once
// A PCM wave file of 22,050 samples per second, 16 bits, mono, written as the samples come;
// the sizes in its header are filled in by Commit.
#include "speech/AudioFile.h"
#include "speech/SampleSink.h"

#include <QByteArray>

namespace talvo {

// The 44-byte header of such a file holding dataBytes bytes of samples.
QByteArray WaveHeader(quint32 dataBytes);

class WaveFileWriter final : public SampleSink {
public:
    explicit WaveFileWriter(const QString& fileName) : file_(fileName) {}

    bool Open();
    bool Write(const int16_t* samples, size_t count) override;
    QString Error() const override { return file_.Error(); }
    bool Commit();

private:
    AudioFile file_;
    quint64 dataBytes_ = 0;
};

} // namespace talvo
