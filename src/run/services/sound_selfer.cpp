/*
 * Chooses a clip and a pitch on each activation, plays them and destroys the object after the time
 * measured in Awake. The rising pitch is counted per key in bursts, outside the objects, because
 * they do not outlive their play.
 */
#include "run/services/sound_selfer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_state.h"
#include "engine/scene/registry.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(SoundSelfer);

namespace {

constexpr float kClipMargin = 0.1f;
constexpr float kLengthWithoutClip = 5;
constexpr float kPitchPerCount = 0.015f;
constexpr double kPauseThatEndsABurst = 4;

// The plays of one key whose pitch rises.
struct Burst {
    int numberOfTimesPlayed = 1;
    double lastTimePlayed = Time::now;
};

SceneState<StringMap<Burst>> bursts;

}  // namespace

float SoundSelfer::PlayLength() const {
    const AudioSource* source = Owner().Get<AudioSource>();
    // A clip of 2 s counts as 2.1 s; without a source or a clip it is 5 s.
    return source && source->clip ? source->clip->Length() + kClipMargin : kLengthWithoutClip;
}

void SoundSelfer::Awake() {
    if (MyNameOnObjectPooler.empty()) MyNameOnObjectPooler = Owner().name;
    // Taken before any random pick: a longer clip is cut off.
    duration_ = PlayLength();
}

void SoundSelfer::OnEnable() {
    if (AudioSource* source = Owner().Get<AudioSource>()) {
        if (!RandomSelectAudioResources.empty()) source->clip = RandomClip();
        if (isRandomizePitch) source->pitch = NextPitch();
        source->Play();
    }
    CancelInvokes();
    Invoke(duration_, [this] { DestroyMe(); });
}

const AudioClip* SoundSelfer::RandomClip() const {
    // Needs a list that is not empty, which OnEnable checks.
    return RandomSelectAudioResources[Random::Looks().Range(0, static_cast<int>(RandomSelectAudioResources.size()))];
}

float SoundSelfer::NextPitch() const {
    return isIncreasePitchIfPlayedManyTimes ? NextRisingPitch() : Random::Looks().Range(minPitch, maxPitch);
}

// The first play after a pause still has the old burst's pitch; the one after it starts low again.
float SoundSelfer::NextRisingPitch() const {
    Burst& burst = (*bursts)[MyNameOnObjectPooler];
    // With limits of 0.9 and 1.1 the middle is 1, so quick plays get 1.015, 1.045, 1.075 and so
    // on, until the clamp holds them at 2.
    const float pitch = (minPitch + maxPitch) / 2 + kPitchPerCount * static_cast<float>(burst.numberOfTimesPlayed);
    const bool isAfterPause = Time::now - burst.lastTimePlayed > kPauseThatEndsABurst;
    burst.numberOfTimesPlayed = isAfterPause ? 1 : burst.numberOfTimesPlayed + 2;
    burst.lastTimePlayed = Time::now;
    return std::clamp(pitch, 0.5f, 2.0f);
}

void SoundSelfer::DestroyMe() {
    // The last argument has the object destroyed instead of rested, so the next play of this key
    // needs a new copy.
    ObjectPooler::instance->ReturnObjectToPool(Owner(), MyNameOnObjectPooler, true);
}
