#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"

struct AudioClip;

// How one play of a clip sounds.
struct Playback {
    MixerGroup group = MixerGroup::Effects;
    float pitch = 1;
    float startTime = 0;  // seconds into the clip
    bool loop = false;
};

// Names one play. It stays safe to use after the play has ended; 0 names none.
using VoiceId = std::uint64_t;

// The sound card, with a fixed number of voices. Sources are heard while one exists; without one the game is silent
// and otherwise the same. Only one exists at a time.
class AudioDevice {
public:
    static constexpr int kVoiceCount = 64;

    // The system's default output; null when there is none.
    static std::unique_ptr<AudioDevice> Open();
    // An output that is heard through `Render` only, and has no limiter to hide an overload.
    static std::unique_ptr<AudioDevice> OpenLoopback();
    static AudioDevice* Current();

    ~AudioDevice();

    // With every voice busy, the oldest play gives way; interface sounds and loops do so last.
    VoiceId Play(const AudioClip& clip, const Playback& playback);
    void Stop(VoiceId id);
    void ApplyMixer();
    // If nothing is playing, stops mixing silence until the next play.
    void RestIfSilent();

    // The loopback output's next samples, left and right in turn.
    std::vector<float> Render(float seconds);

private:
    struct Backend;

    explicit AudioDevice(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> backend_;
};
