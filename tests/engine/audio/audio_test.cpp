/*
 * Renders sounds into memory and measures the samples. The recipe tests synthesise each shipped
 * clip directly to check its length, loudness and ends, then try to load faulty recipes. The
 * playback tests share a loopback device and a one-second tone of 400 Hz: they start sources, move
 * playback on by calling Render, and judge what comes back by its peak or frequency. The durations
 * rendered therefore decide which plays are still sounding.
 */
#include <cmath>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/audio/synthesiser.h"
#include "engine/core/data.h"
#include "support/scene_test.h"

namespace {

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Of a pure tone in the loopback's two channels.
float Frequency(const std::vector<float>& stereo) {
    int rises = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) rises += stereo[i - 2] < 0 && stereo[i] >= 0;
    // One rise is one period, and a frame takes two floats. Half a second is kSampleRate floats,
    // so 300 rises in it give 300 * 2 = 600 Hz.
    return static_cast<float>(rises * 2 * kSampleRate) / static_cast<float>(stereo.size());
}

using SoundRecipes = SceneTest;

TEST_F(SoundRecipes, EveryShippedClipHasItsLengthAndLevelAndNeitherClicksNorClips) {
    const std::vector<std::string> names = DataFolder::List("sounds");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AudioClip& clip = AudioClip::Load(name);
        const std::vector<float> samples = Synthesise(clip.recipe);
        EXPECT_NEAR(samples.size(), clip.Length() * kSampleRate, 1);
        EXPECT_NEAR(Loudness(samples), kReferenceLoudness + clip.recipe.level, 0.1);
        EXPECT_LT(Peak(samples), 0.4f);
        // From silence to silence, or round the loop without a jump.
        EXPECT_NEAR(samples.front(), samples.back(), clip.recipe.loopLength > 0 ? 0.02f : 0.0005f);
    }
}

TEST_F(SoundRecipes, AFaultyRecipeStopsTheLoad) {
    WriteData("sounds/empty.json", R"({"layers": []})");
    WriteData("sounds/slow.json", R"({"layers": [{"attack": 1, "length": 0.5}]})");
    for (const std::string name : {"empty", "slow", "missing"}) {
        EXPECT_THROW(Make(R"({"AudioSource": {"clip": ")" + name + R"("}})"), DataError) << name;
    }
}

class Audio : public SceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(device);
        WriteData("sounds/tone.json", R"({"layers": [{"pitch": 400, "length": 1, "decay": 0}]})");
    }

    AudioSource& Tone() { return Make(R"({"AudioSource": {"clip": "tone"}})").Require<AudioSource>(); }

    // After the short fade with which a change takes effect.
    float PeakHeard() {
        device->Render(0.05f);
        return Peak(device->Render(0.05f));
    }

    std::unique_ptr<AudioDevice> device = AudioDevice::OpenLoopback();
};

TEST_F(Audio, PitchAndStartTimeShapeAPlay) {
    AudioSource& source = Tone();
    source.pitch = 1.5f;
    source.Play();
    EXPECT_NEAR(Frequency(device->Render(0.5f)), 600, 5);

    // Starting at 0.9 leaves 0.1 s of the tone, or 0.067 s at pitch 1.5. PeakHeard measures from
    // 0.13 s on, when the first play would still have 0.037 s to go, so silence also shows that
    // the second Play replaced it.
    source.time = 0.9f;
    source.Play();
    EXPECT_GT(Peak(device->Render(0.08f)), 0.001f);
    EXPECT_LT(PeakHeard(), 1e-5f);
}

TEST_F(Audio, EachVolumeActsOnItsOwnGroupWhileItPlays) {
    AudioSource& source = Tone();
    source.group = MixerGroup::UI;
    source.Play();
    AudioMixer::SetFloat("EffectsVolume", AudioMixer::kSilence);
    const float full = PeakHeard();
    ASSERT_GT(full, 0.01f);
    AudioMixer::SetFloat("UIVolume", -20);
    // -20 dB is a factor of 10^(-20/20) = 0.1 in amplitude.
    EXPECT_NEAR(PeakHeard() / full, 0.1f, 0.005f);
    AudioMixer::SetFloat("UIVolume", AudioMixer::kSilence);
    EXPECT_LT(PeakHeard(), 1e-6f);
    EXPECT_ANY_THROW(AudioMixer::SetFloat("MusicVolume", 0));
}

TEST_F(Audio, ALoopKeepsItsVoiceThroughAFloodAndEndsWithItsObject) {
    AudioSource& loop = Tone();
    loop.loop = true;
    loop.Play();
    for (int i = 0; i < 3 * AudioDevice::kVoiceCount; ++i) Tone().Play();
    // Outlasts the one-second tones of the flood, so that what is heard next comes from the loop.
    device->Render(1.2f);
    EXPECT_GT(PeakHeard(), 0.01f);
    loop.Owner().SetActive(false);
    EXPECT_LT(PeakHeard(), 1e-5f);
}

TEST_F(Audio, ASourceCannotStopThePlayThatInheritedItsVoice) {
    AudioSource& first = Tone();
    first.Play();
    // The first tone has run out by now, which frees its voice for the next play.
    device->Render(1.1f);
    Tone().Play();
    first.Stop();
    EXPECT_GT(PeakHeard(), 0.01f);
}

}  // namespace
