/*
 * Plays clips through OpenAL on a fixed pool of sources, with one `Backend` owning the device,
 * context, sources and buffers. `Play` wakes the device, picks a voice, gives it a new id and
 * starts it on the clip's buffer, which is synthesised on first use. Later calls find a play by
 * its id. The constructor and destructor maintain `current`, through which the mixer and the audio
 * sources reach the device.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesiser.h"

namespace {

AudioDevice* current = nullptr;

struct Voice {
    ALuint source = 0;
    VoiceId id = 0;
    Playback playback;

    bool IsPlaying() const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Compared left to right, and the smallest gives way first. Among an effect with id 9, an
    // interface sound with id 3 and a loop with id 1, the effect is replaced although it is the
    // newest; ids decide only between plays of the same sort.
    auto Importance() const { return std::tuple(playback.loop, playback.group == MixerGroup::UI, id); }

    void ApplyMixer() const { alSourcef(source, AL_GAIN, AudioMixer::Gain(playback.group)); }

    // The source is stopped first because OpenAL refuses to change the buffer of a playing one.
    // The offset is set before playing, so that the sound begins there.
    void Start(ALuint buffer) const {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_PITCH, playback.pitch);
        alSourcei(source, AL_LOOPING, playback.loop);
        alSourcef(source, AL_SEC_OFFSET, playback.startTime);
        ApplyMixer();
        alSourcePlay(source);
    }
};

ALuint Upload(const std::vector<float>& samples) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(float));
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), bytes, kSampleRate);
    return buffer;
}

template <class Function>
Function Extension(const char* name) {
    // The null device asks for the function without an open device, which `OpenLoopback` needs. A
    // null result means that the function is not available.
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

}  // namespace

struct AudioDevice::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<Voice, kVoiceCount> voices;
    std::unordered_map<std::string, ALuint> buffers;
    VoiceId lastId = 0;
    bool isResting = false;

    // Takes over the device. `attributes` is a list of name and value pairs ended by 0.
    static std::unique_ptr<AudioDevice> Start(ALCdevice* device, const ALCint* attributes) {
        if (!device) return nullptr;
        auto backend = std::make_unique<Backend>();
        backend->device = device;
        backend->context = alcCreateContext(device, attributes);
        // The backend's destructor closes the device here.
        if (!backend->context) return nullptr;
        alcMakeContextCurrent(backend->context);
        for (Voice& voice : backend->voices) alGenSources(1, &voice.source);
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(backend)));
    }

    // The order matters: a buffer cannot be deleted while a source still uses it, both need the
    // context to be current, and the context has to go before its device is closed.
    ~Backend() {
        if (context) {
            for (const Voice& voice : voices) alDeleteSources(1, &voice.source);
            for (const auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
    }

    // A clip is synthesised when it is first heard, which keeps the work off the start-up.
    ALuint BufferOf(const AudioClip& clip) {
        // Keyed by name rather than by the clip's address, so a clip that is loaded again under
        // the same name finds its buffer.
        const auto [entry, isNew] = buffers.try_emplace(clip.name);
        if (isNew) entry->second = Upload(Synthesise(clip.recipe));
        return entry->second;
    }

    void SetResting(bool rests) {
        // The exchange stores the new state and yields the old one, so the device is called only
        // on a change.
        if (std::exchange(isResting, rests) == rests) return;
        const auto change = Extension<LPALCDEVICEPAUSESOFT>(rests ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
        if (change) change(device);
    }

    Voice& FreeVoice() {
        const auto idle = std::ranges::find_if_not(voices, &Voice::IsPlaying);
        if (idle != voices.end()) return *idle;
        return *std::ranges::min_element(voices, {}, &Voice::Importance);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    constexpr ALCint kAttributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0};
    return Backend::Start(alcOpenDevice(nullptr), kAttributes);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // clang-format off
    constexpr ALCint kAttributes[] = {
        ALC_FREQUENCY, kSampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_HRTF_SOFT, ALC_FALSE,
        0,
    };
    // clang-format on
    const auto open = Extension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    return open ? Backend::Start(open(nullptr), kAttributes) : nullptr;
}

AudioDevice* AudioDevice::Current() {
    return current;
}

AudioDevice::AudioDevice(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    current = this;
}

AudioDevice::~AudioDevice() {
    // This runs before `backend_` is destroyed, so `Current` no longer returns the device while
    // its sources are being deleted.
    current = nullptr;
}

VoiceId AudioDevice::Play(const AudioClip& clip, const Playback& playback) {
    backend_->SetResting(false);
    Voice& voice = backend_->FreeVoice();
    // Incremented before use, so the first id is 1 and 0 stays free to mean no play.
    voice.id = ++backend_->lastId;
    voice.playback = playback;
    voice.Start(backend_->BufferOf(clip));
    return voice.id;
}

void AudioDevice::Stop(VoiceId id) {
    // A voice that has been reused carries a newer id, so stopping an old play finds nothing and
    // leaves the new one alone.
    const auto voice = std::ranges::find(backend_->voices, id, &Voice::id);
    if (voice != backend_->voices.end()) alSourceStop(voice->source);
}

void AudioDevice::ApplyMixer() {
    for (const Voice& voice : backend_->voices) voice.ApplyMixer();
}

void AudioDevice::RestIfSilent() {
    if (!backend_->isResting) backend_->SetResting(std::ranges::none_of(backend_->voices, &Voice::IsPlaying));
}

std::vector<float> AudioDevice::Render(float seconds) {
    const auto frames = static_cast<ALCsizei>(std::lround(seconds * kSampleRate));
    // Two floats per frame: half a second is 22050 frames and 44100 floats.
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    Extension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT")(backend_->device, samples.data(), frames);
    return samples;
}
