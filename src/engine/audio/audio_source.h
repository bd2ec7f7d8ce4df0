#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

// Plays one clip at a time while its object is active. It never tells what the device is doing, so that no logic can
// depend on there being one.
class AudioSource : public Component {
public:
    // Changes take effect at the next Play.
    const AudioClip* clip = nullptr;
    MixerGroup group = MixerGroup::Effects;
    float pitch = 1;
    bool loop = false;
    float time = 0;  // seconds into the clip at which playing begins

    void Fields(auto& field) {
        field("clip", clip);
        field("group", group);
        field("pitch", pitch);
        field("loop", loop);
    }

    void Play();
    void Stop();

    void OnDisable() override { Stop(); }

private:
    VoiceId voice_ = 0;
};
