/*
 * Encodes samples to MP3 with one LAME encoder per file. Open sets the encoder up and opens the
 * AudioFile. Each Write encodes into a scratch buffer sized to LAME's bound and appends the
 * result. Commit flushes the encoder, writes LAME's tag frame over the start of the file, then
 * commits the file. Failures are recorded through the AudioFile, so Error reports them.
 */
#include "speech/Mp3Encoder.h"
#include "speech/SpeechEngine.h"

#include <lame/lame.h>

namespace talvo {

namespace {

// Room that LAME asks for: 1.25 times the samples plus 7,200 bytes.
size_t EncodedBytesBound(size_t samples) {
    // For 1,000 samples: 1,000 + 250 + 7,200 = 8,450 bytes.
    return samples + samples / 4 + 7200;
}

lame_t NewEncoder() {
    lame_t lame = lame_init();
    if (!lame)
        return nullptr;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSpeechSampleRate);
    lame_set_mode(lame, MONO);        // -a
    lame_set_quality(lame, 2);        // -h
    lame_set_VBR(lame, vbr_mtrh);     // --vbr-new
    lame_set_VBR_quality(lame, 9.0f); // -V 9
    lame_set_bWriteVbrTag(lame, 1);
    // The settings take effect only through lame_init_params; when it fails, no encoder is kept,
    // and Open reports that.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return nullptr;
    }
    return lame;
}

} // namespace

Mp3FileWriter::~Mp3FileWriter() {
    if (lame_)
        lame_close(lame_);
}

bool Mp3FileWriter::Open() {
    lame_ = NewEncoder();
    if (!lame_)
        return file_.Abandon(QStringLiteral("the MP3 encoder (LAME) could not be set up"));
    return file_.Open();
}

bool Mp3FileWriter::Write(const int16_t* samples, size_t count) {
    buffer_.resize(EncodedBytesBound(count));
    // The same samples are passed as left and right; with one channel set, LAME reads only the
    // first.
    const int bytes = lame_encode_buffer(lame_, samples, samples, int(count), buffer_.data(),
                                         int(buffer_.size()));
    return AppendEncoded(bytes);
}

bool Mp3FileWriter::Commit() {
    // The flush needs only the fixed 7,200 bytes, and this buffer is then reused for the tag
    // frame.
    buffer_.resize(EncodedBytesBound(0));
    if (!AppendEncoded(lame_encode_flush(lame_, buffer_.data(), int(buffer_.size()))))
        return false;
    // lame_get_lametag_frame returns the size the frame needs, which can exceed the room it was
    // given; then the buffer holds no usable frame.
    const size_t tagBytes = lame_get_lametag_frame(lame_, buffer_.data(), buffer_.size());
    if (tagBytes > buffer_.size())
        return file_.Abandon(QStringLiteral("the MP3 encoder's header frame does not fit"));
    const QByteArray tag(reinterpret_cast<const char*>(buffer_.data()), qsizetype(tagBytes));
    // An empty tag leaves the start of the file as it was written.
    return (tag.isEmpty() || file_.Overwrite(0, tag)) && file_.Commit();
}

bool Mp3FileWriter::AppendEncoded(int bytes) {
    if (bytes < 0)
        return file_.Abandon(QStringLiteral("the MP3 encoder failed (LAME error %1)").arg(bytes));
    return file_.Append(reinterpret_cast<const char*>(buffer_.data()), bytes);
}

} // namespace talvo
