#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

// Plays the audio source of a sound object when it is activated, and removes the object when the clip is over.
class SoundSelfer : public Component {
public:
    std::string MyNameOnObjectPooler;  // the object's name unless given
    bool isIncreasePitchIfPlayedManyTimes = false;
    bool isRandomizePitch = true;
    float minPitch = 0.9f;
    float maxPitch = 1.1f;
    std::vector<const AudioClip*> RandomSelectAudioResources;

    void Fields(auto& field) {
        field("MyNameOnObjectPooler", MyNameOnObjectPooler);
        field("isIncreasePitchIfPlayedManyTimes", isIncreasePitchIfPlayedManyTimes);
        field("isRandomizePitch", isRandomizePitch);
        field("minPitch", minPitch);
        field("maxPitch", maxPitch);
        field("RandomSelectAudioResources", RandomSelectAudioResources);
    }

    // Seconds for which a play of the current clip counts as running.
    float PlayLength() const;

    void Awake() override;
    void OnEnable() override;

private:
    const AudioClip* RandomClip() const;
    float NextPitch() const;
    float NextRisingPitch() const;
    void DestroyMe();

    float duration_ = 0;
};
