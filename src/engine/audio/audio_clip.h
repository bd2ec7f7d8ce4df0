#pragma once

#include <string>
#include <string_view>

#include "engine/audio/sound_recipe.h"

struct DataValue;

// A sound of data/sounds/, written in data as its name there. Its samples are made only when a device plays it.
struct AudioClip {
    std::string name;
    SoundRecipe recipe;

    // The clip lives until the scene ends. Fails when there is no such file.
    static const AudioClip& Load(std::string_view name);

    float Length() const { return recipe.Length(); }
};

void ReadData(DataValue data, const AudioClip*& clip);
