#pragma once
// MP3 files from speech samples, encoded with LAME as its command line "-h -V 9 --vbr-new
// -a" would: high quality, the newer variable bit rate mode at its smallest setting
// (spoken announcements need no more), mono. The VBR header frame that LAME reserves at
// the start is filled in by Commit, so players show the right duration.
#include "speech/AudioFile.h"
#include "speech/SampleSink.h"

#include <vector>

struct lame_global_struct;

namespace talvo {

class Mp3FileWriter final : public SampleSink {
public:
    explicit Mp3FileWriter(const QString& fileName) : file_(fileName) {}
    ~Mp3FileWriter() override;
    Mp3FileWriter(const Mp3FileWriter&) = delete;
    Mp3FileWriter& operator=(const Mp3FileWriter&) = delete;

    bool Open();
    bool Write(const int16_t* samples, size_t count) override;
    QString Error() const override { return file_.Error(); }
    bool Commit();

private:
    bool AppendEncoded(int bytes);

    lame_global_struct* lame_ = nullptr;
    AudioFile file_;
    std::vector<unsigned char> buffer_;
};

} // namespace talvo
