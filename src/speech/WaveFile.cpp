/*
 * Writes a 16-bit mono PCM wave file at kSpeechSampleRate as samples arrive. The calls go in
 * order: Open writes a header claiming no samples, each Write appends samples and adds to
 * dataBytes_, and Commit rewrites the header at offset 0 with the final count before committing
 * the file. WaveHeader builds the header both times, so the two writes have the same length and
 * the samples stay at byte 44.
 */
#include "speech/WaveFile.h"
#include "speech/SpeechEngine.h"

#include <QtEndian>
#include <limits>

namespace talvo {

namespace {

const quint16 kBitsPerSample = 16;
const quint16 kChannels = 1;
const quint32 kHeaderBytes = 44;
// The sizes in the header are 32-bit and count from byte 8.
const quint64 kMaxDataBytes = std::numeric_limits<quint32>::max() - (kHeaderBytes - 8);

template <typename T> void Put(QByteArray& bytes, T value) {
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

} // namespace

QByteArray WaveHeader(quint32 dataBytes) {
    const quint16 blockAlign = kChannels * kBitsPerSample / 8;
    QByteArray header;
    header.append("RIFF");
    // Counts every byte after this field: the 36 remaining header bytes plus the samples, so 1000
    // bytes of samples give 1036.
    Put<quint32>(header, kHeaderBytes - 8 + dataBytes);
    header.append("WAVEfmt ");
    Put<quint32>(header, 16);
    Put<quint16>(header, 1); // PCM
    Put<quint16>(header, kChannels);
    Put<quint32>(header, kSpeechSampleRate);
    // Bytes per second: the sample rate times blockAlign, which is 1 channel times 16 bits / 8 =
    // 2.
    Put<quint32>(header, kSpeechSampleRate * blockAlign);
    Put<quint16>(header, blockAlign);
    Put<quint16>(header, kBitsPerSample);
    header.append("data");
    Put<quint32>(header, dataBytes);
    return header;
}

// Writes the header with a zero data size, so the samples that follow start at byte 44.
bool WaveFileWriter::Open() {
    const QByteArray header = WaveHeader(0);
    return file_.Open() && file_.Append(header.constData(), header.size());
}

bool WaveFileWriter::Write(const int16_t* samples, size_t count) {
    const quint64 bytes = quint64(count) * sizeof(int16_t);
    // Keeps 36 + dataBytes_ within 32 bits, so both size fields Commit writes still fit.
    if (dataBytes_ + bytes > kMaxDataBytes)
        return file_.Abandon(QStringLiteral("the speech is too long for a wave file"));
    dataBytes_ += bytes;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return file_.Append(reinterpret_cast<const char*>(samples), qint64(bytes));
    // On a big-endian host, each sample is swapped into a little-endian buffer before it is
    // appended.
    QByteArray little;
    for (size_t i = 0; i < count; ++i)
        Put<int16_t>(little, samples[i]);
    return file_.Append(little.constData(), little.size());
}

bool WaveFileWriter::Commit() {
    return file_.Overwrite(0, WaveHeader(quint32(dataBytes_))) && file_.Commit();
}

} // namespace talvo
