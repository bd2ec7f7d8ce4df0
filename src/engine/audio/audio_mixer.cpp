/*
 * Keeps one volume in decibels per mixer group and turns it into the gain that voices use. Names
 * are looked up by position in `kParameters`, while `Gain` indexes the same array by the enum's
 * value, so the two orders must agree.
 */
#include "engine/audio/audio_mixer.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/synthesiser.h"
#include "engine/core/scene_state.h"

namespace {

// In the order of MixerGroup.
constexpr std::array<std::string_view, 2> kParameters = {"EffectsVolume", "UIVolume"};

SceneState<std::array<float, kParameters.size()>> volumes;

float& VolumeOf(std::string_view parameter) {
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        if (kParameters[i] == parameter) return (*volumes)[i];
    }
    throw std::out_of_range("The mixer has no parameter \"" + std::string(parameter) + "\"");
}

}  // namespace

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    VolumeOf(parameter) = decibels;
    // The volume is stored first because the voices read it back through `Gain`.
    if (AudioDevice* device = AudioDevice::Current()) device->ApplyMixer();
}

float AudioMixer::GetFloat(std::string_view parameter) {
    return VolumeOf(parameter);
}

float AudioMixer::Gain(MixerGroup group) {
    const float decibels = (*volumes)[static_cast<std::size_t>(group)];
    // At -80 or below the result is exactly 0, not the 0.0001 that the formula would give.
    return decibels > kSilence ? DecibelsToGain(decibels) : 0;
}
