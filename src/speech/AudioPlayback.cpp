/*
 * Plays 16-bit mono speech samples through pcaudiolib, which is loaded at run time with dlopen, so
 * the program still runs where the library is missing. Before a device is opened,
 * AudioOutputPresent looks for a sound server socket or a playback device node and gives a reason
 * when neither is there. AudioPlayback holds one output object through create, open, write and
 * drain, and its destructor closes and destroys it. PlaySamples runs that sequence once for a
 * whole buffer.
 */
#include "speech/AudioPlayback.h"
#include "speech/SpeechEngine.h"
#include "support/FolderMacros.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <dlfcn.h>
#include <pcaudiolib/audio.h>

namespace talvo {

namespace {

// The pointer types are taken from the library's own declarations, so a changed signature fails to
// compile instead of failing at the call.
struct AudioLibrary {
    decltype(&create_audio_device_object) create = nullptr;
    decltype(&audio_object_open) open = nullptr;
    decltype(&audio_object_write) write = nullptr;
    decltype(&audio_object_drain) drain = nullptr;
    decltype(&audio_object_close) close = nullptr;
    decltype(&audio_object_destroy) destroy = nullptr;
    decltype(&audio_object_strerror) strerror = nullptr;
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool LoadAudioLibrary(AudioLibrary& api) {
    // RTLD_NOW resolves every symbol at load time, and the chain stops at the first missing name,
    // which leaves the library counted as absent.
    void* library = dlopen("libpcaudio.so.0", RTLD_NOW | RTLD_LOCAL);
    return library && Resolve(library, "create_audio_device_object", api.create) &&
           Resolve(library, "audio_object_open", api.open) &&
           Resolve(library, "audio_object_write", api.write) &&
           Resolve(library, "audio_object_drain", api.drain) &&
           Resolve(library, "audio_object_close", api.close) &&
           Resolve(library, "audio_object_destroy", api.destroy) &&
           Resolve(library, "audio_object_strerror", api.strerror);
}

// Null when the library is not installed.
const AudioLibrary* Audio() {
    static AudioLibrary api;
    // Loading is tried once, on the first call; a failure is kept and never retried.
    static const bool loaded = LoadAudioLibrary(api);
    return loaded ? &api : nullptr;
}

bool SoundServerPresent() {
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    QStringList sockets = {QStringLiteral("/run/pulse/native")};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        sockets << runtime + QStringLiteral("/pulse/native")
                << runtime + QStringLiteral("/pipewire-0");
    return std::any_of(sockets.begin(), sockets.end(),
                       [](const QString& socket) { return QFileInfo::exists(socket); });
}

bool SoundCardPresent() {
    // ALSA playback nodes are named pcmC<card>D<device>p. QDir::System is needed because device
    // nodes are not regular files.
    return !QDir(QStringLiteral("/dev/snd"))
                .entryList({QStringLiteral("pcmC*D*p")}, QDir::System)
                .isEmpty();
}

} // namespace

bool AudioOutputPresent(QString* reason) {
    if (SoundServerPresent() || SoundCardPresent())
        return true;
    return SpeechFailed(reason, QStringLiteral("there is no audio output: no sound card and no "
                                               "sound server (PulseAudio or PipeWire) was found"));
}

AudioPlayback::~AudioPlayback() {
    if (!output_)
        return;
    if (open_)
        Audio()->close(output_);
    Audio()->destroy(output_);
}

bool AudioPlayback::Open() {
    if (!AudioOutputPresent(&error_))
        return false;
    if (!Audio()) {
        error_ = QStringLiteral("there is no audio output: the audio library (libpcaudio0) "
                                "is not installed");
        return false;
    }
    const QByteArray name = AppTitle().toUtf8();
    output_ = Audio()->create(nullptr, name.constData(), "Spoken text");
    if (!output_) {
        error_ = QStringLiteral("there is no audio output: no audio device could be found");
        return false;
    }
    // The sample rate is the speech engine's, with one channel of signed 16-bit little-endian
    // samples; a nonzero code is passed to strerror for the message.
    const int code = Audio()->open(output_, AUDIO_OBJECT_FORMAT_S16LE, kSpeechSampleRate, 1);
    open_ = code == 0;
    return open_ || Failed(QStringLiteral("open"), code);
}

bool AudioPlayback::Write(const int16_t* samples, size_t count) {
    // The library takes bytes, so the sample count is doubled: 1000 samples are 2000 bytes.
    const int code = Audio()->write(output_, samples, count * sizeof(int16_t));
    return code == 0 || Failed(QStringLiteral("play on"), code);
}

bool AudioPlayback::Finish() {
    const int code = Audio()->drain(output_);
    return code == 0 || Failed(QStringLiteral("play on"), code);
}

bool AudioPlayback::Failed(const QString& action, int code) {
    // Only the first failure is kept, so a later error does not hide why open or write failed.
    if (error_.isEmpty())
        error_ = QStringLiteral("cannot %1 the audio output: %2")
                     .arg(action, QString::fromLocal8Bit(Audio()->strerror(output_, code)));
    return false;
}

bool PlaySamples(const std::vector<int16_t>& samples, QString* error) {
    if (!AudioOutputPresent(error))
        return false;
    AudioPlayback output;
    if (output.Open() && output.Write(samples.data(), samples.size()) && output.Finish())
        return true;
    return SpeechFailed(error, output.Error());
}

} // namespace talvo
