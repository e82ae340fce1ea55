#pragma once
// What a test reads from a wave file: its format, its samples and how long it plays. MP3
// files are decoded to wave files by mpg123, a real decoder run as a process.
#include "TestFiles.h"
#include "cli/CliProcess.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace talvo::test {

struct WaveInfo {
    bool riff = false;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples; // 16-bit files only

    double Seconds() const {
        return sampleRate > 0 && channels > 0 ? double(samples.size()) / channels / sampleRate
                                              : 0.0;
    }
    int Peak() const {
        int peak = 0;
        for (const int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
};

// Walks the chunks, so the extra chunks some writers add do not matter.
inline WaveInfo ReadWave(const QString& path) {
    const QByteArray bytes = ReadFile(path);
    WaveInfo info;
    // Byte by byte: callers stay inside the chunk they read.
    const auto u16 = [&](qsizetype at) {
        return quint16(uchar(bytes.at(at)) | uchar(bytes.at(at + 1)) << 8);
    };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    info.riff = bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
    for (qsizetype at = 12; info.riff && at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = std::min<qsizetype>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            info.format = u16(at + 8);
            info.channels = u16(at + 10);
            info.sampleRate = int(u32(at + 12));
            info.bitsPerSample = u16(at + 22);
        } else if (id == "data" && info.bitsPerSample == 16) {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                info.samples.push_back(qint16(u16(at + 8 + i)));
        }
        at += 8 + size + (size & 1);
    }
    return info;
}

inline WaveInfo DecodeMp3(const QString& mp3, const QString& wav) {
    RunProgram(QStringLiteral("mpg123"), {QStringLiteral("-q"), QStringLiteral("-w"), wav, mp3});
    return ReadWave(wav);
}

} // namespace talvo::test
