#pragma once

#include <span>
#include <vector>

struct SoundRecipe;

inline constexpr int kSampleRate = 44100;
// What `Loudness` measures for a clip whose recipe has level 0. Low enough for dozens of clips at once.
inline constexpr float kReferenceLoudness = -27;

// The recipe's mono samples: always the same, and brought to the recipe's level.
std::vector<float> Synthesise(const SoundRecipe& recipe);

// Decibels of full scale of the loudest tenth of a second, with the bass discounted as the ear does.
float Loudness(std::span<const float> samples);

float DecibelsToGain(float decibels);
