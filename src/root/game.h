#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/scene.h"

// One launch of the game, from loading its scene to the end of it. Whoever makes it runs its frames.
class Game {
public:
    struct Options {
        std::optional<std::uint64_t> seed;  // a fresh one unless given
        bool isMobile = false;              // whatever the build's settings say
    };

    // The data folder beside the executable, or that of the prefix it is installed in.
    static std::string ShippedDataFolder();

    // Loads the scene from the data folder and starts every manager. Throws one line that names the cause.
    void Start(const Options& options);

    Scene scene;
};
