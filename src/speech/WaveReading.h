#pragma once
// Reading back a wave file of the kind the program writes (PCM, 16 bits, mono, at the
// speech engine's rate), for the audio output that plays speech: notification sounds.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace talvo {

// The samples, or nothing with the reason: not a wave file, another format or rate.
std::optional<std::vector<int16_t>> ReadWaveSamples(const QString& path, QString* error);

} // namespace talvo
