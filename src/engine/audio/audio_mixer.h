#pragma once

#include <string_view>

#include "engine/core/named_enum.h"

NAMED_ENUM(MixerGroup, Effects, UI);

// The volumes of the two groups of sound: the parameters "EffectsVolume" and "UIVolume", in decibels, 0 at first.
namespace AudioMixer {

inline constexpr float kSilence = -80;

// Also changes what is playing. Both fail on an unknown parameter.
void SetFloat(std::string_view parameter, float decibels);
float GetFloat(std::string_view parameter);

// The factor on the group's samples.
float Gain(MixerGroup group);

}  // namespace AudioMixer
