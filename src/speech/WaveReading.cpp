#include "speech/WaveReading.h"

#include "speech/SampleSink.h"
#include "speech/SpeechEngine.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace talvo {

namespace {

constexpr qint64 kLargestSound = 16 << 20;

struct Chunk {
    QByteArray id;
    QByteArray body;
};

// The RIFF chunks of a wave file's body, in order.
std::vector<Chunk> Chunks(const QByteArray& bytes) {
    std::vector<Chunk> chunks;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (size > quint32(bytes.size() - at - 8))
            break;
        chunks.push_back({bytes.mid(at, 4), bytes.mid(at + 8, qsizetype(size))});
        at += 8 + qsizetype(size) + (size & 1);
    }
    return chunks;
}

bool FormatFits(const QByteArray& format) {
    return format.size() >= 16 && qFromLittleEndian<quint16>(format.constData()) == 1 &&
           qFromLittleEndian<quint16>(format.constData() + 2) == 1 &&
           qFromLittleEndian<quint32>(format.constData() + 4) == kSpeechSampleRate &&
           qFromLittleEndian<quint16>(format.constData() + 14) == 16;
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
    bool formatFits = false;
    for (const Chunk& chunk : Chunks(bytes)) {
        if (chunk.id == "fmt ")
            formatFits = FormatFits(chunk.body);
        if (chunk.id == "data" && formatFits) {
            std::vector<int16_t> samples(size_t(chunk.body.size() / 2));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = qFromLittleEndian<qint16>(chunk.body.constData() + 2 * i);
            return samples;
        }
    }
    SpeechFailed(error,
                 QStringLiteral("%1 is not 16-bit mono at %2 Hz").arg(path).arg(kSpeechSampleRate));
    return std::nullopt;
}

} // namespace talvo
