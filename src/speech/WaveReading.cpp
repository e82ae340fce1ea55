/*
 * Reads a whole wave file into memory and walks its RIFF chunks in order. The samples are returned
 * only when a "fmt " chunk that describes PCM, mono, 16 bits at kSpeechSampleRate comes before a
 * "data" chunk. Any other case ends in SpeechFailed with a reason and no samples. Every number is
 * read little-endian, byte by byte, through LittleEndianAt.
 */
#include "speech/WaveReading.h"

#include "speech/SampleSink.h"
#include "speech/SpeechEngine.h"

#include <QFile>
#include <type_traits>

namespace talvo {

namespace {

// 16 << 20 is 16,777,216 bytes; a larger file is refused before anything is read.
constexpr qint64 kLargestSound = 16 << 20;

struct Chunk {
    QByteArray id;
    QByteArray body;
};

// The little-endian number at a place the caller has checked to lie inside the bytes,
// read byte by byte (the compiler cannot see that check through a raw pointer).
template <typename Number> Number LittleEndianAt(const QByteArray& bytes, qsizetype at) {
    // The bytes are gathered unsigned and cast only at the end, so for qint16 the bytes FF FF give
    // -1.
    std::make_unsigned_t<Number> value = 0;
    for (size_t i = 0; i < sizeof(Number); ++i)
        value |= std::make_unsigned_t<Number>(uchar(bytes.at(at + qsizetype(i)))) << (8 * i);
    return Number(value);
}

// The RIFF chunks of a wave file's body, in order.
std::vector<Chunk> Chunks(const QByteArray& bytes) {
    std::vector<Chunk> chunks;
    // Starts at byte 12, past "RIFF", the 32-bit size and "WAVE", which the caller has checked.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const quint32 size = LittleEndianAt<quint32>(bytes, at + 4);
        // A chunk claiming more bytes than remain ends the walk, so a cut-off file keeps only its
        // whole chunks.
        if (size > quint32(bytes.size() - at - 8))
            break;
        chunks.push_back({bytes.mid(at, 4), bytes.mid(at + 8, qsizetype(size))});
        // Odd-sized chunks are followed by one pad byte: a 3-byte chunk at 12 puts the next one at
        // 12 + 8 + 3 + 1 = 24.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return chunks;
}

bool FormatFits(const QByteArray& format) {
    // Format tag 1 (PCM) at byte 0, 1 channel at 2, the rate at 4 and 16 bits per sample at 14.
    return format.size() >= 16 && LittleEndianAt<quint16>(format, 0) == 1 &&
           LittleEndianAt<quint16>(format, 2) == 1 &&
           LittleEndianAt<quint32>(format, 4) == kSpeechSampleRate &&
           LittleEndianAt<quint16>(format, 14) == 16;
}

} // namespace

std::optional<std::vector<int16_t>> ReadWaveSamples(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestSound) {
        SpeechFailed(error, QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        SpeechFailed(error, QStringLiteral("%1 is not a wave file").arg(path));
        return std::nullopt;
    }
    // Holds the result of the latest "fmt " chunk, so a "data" chunk seen before any format is
    // passed over.
    bool formatFits = false;
    for (const Chunk& chunk : Chunks(bytes)) {
        if (chunk.id == "fmt ")
            formatFits = FormatFits(chunk.body);
        if (chunk.id == "data" && formatFits) {
            // A trailing odd byte of data is dropped: 7 bytes give 3 samples.
            std::vector<int16_t> samples(size_t(chunk.body.size() / 2));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = LittleEndianAt<qint16>(chunk.body, qsizetype(2 * i));
            return samples;
        }
    }
    SpeechFailed(error,
                 QStringLiteral("%1 is not 16-bit mono at %2 Hz").arg(path).arg(kSpeechSampleRate));
    return std::nullopt;
}

} // namespace talvo
