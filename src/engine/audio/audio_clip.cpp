/*
 * Turns a sound's name into a clip by reading its recipe file once and keeping the result in
 * `loadedClips`. `ReadData` resolves a clip reference in other data and ends in `Load`, so both
 * ways share the same clips.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/data.h"
#include "engine/core/scene_state.h"

namespace {

SceneState<StringMap<AudioClip>> loadedClips;

std::string PathOf(std::string_view name) {
    return "sounds/" + std::string(name) + ".json";
}

SoundRecipe ReadRecipe(std::string_view name) {
    const DataNode node = DataFolder::Read(PathOf(name));
    SoundRecipe recipe;
    ReadData(DataValue{node}, recipe);
    if (recipe.layers.empty()) node.Fail("a sound needs a layer");
    for (const SoundLayer& layer : recipe.layers) {
        // `Envelope` divides by length minus attack, so the difference has to stay above zero.
        if (layer.attack >= layer.length) node.Fail("a layer must be longer than its attack");
    }
    return recipe;
}

}  // namespace

const AudioClip& AudioClip::Load(std::string_view name) {
    if (const auto found = loadedClips->find(name); found != loadedClips->end()) return found->second;
    return loadedClips->emplace(name, AudioClip{std::string(name), ReadRecipe(name)}).first->second;
}

void ReadData(DataValue data, const AudioClip*& clip) {
    clip = nullptr;
    if (NamesNothing(data.node)) return;
    const std::string& name = data.node.text;
    // Checked before `Load` so that the failure is reported at the data that names the sound.
    if (!loadedClips->contains(name) && !DataFolder::Has(PathOf(name))) data.node.Fail("no sound \"" + name + "\"");
    clip = &AudioClip::Load(name);
}
