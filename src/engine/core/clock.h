#pragma once

#include <cstdint>

// The game clock, in seconds since the scene began. Only the scene's frame moves it.
struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kLongestFrame = 1.0f / 3;

    // Inside a fixed step these two are the step's own.
    static inline double now = 0;
    static inline float deltaTime = 0;

    // Game seconds per real second.
    static inline float scale = 1;

    static inline std::uint64_t frameCount = 0;
    static inline std::uint64_t fixedStepCount = 0;

    // How far the frame is between the last fixed step and the next, 0 to 1.
    static inline float stepFraction = 0;
};
