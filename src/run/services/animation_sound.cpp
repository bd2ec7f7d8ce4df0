/*
 * Subscribes in Awake to the Skeleton on its own object, and starts the AudioSource there whatever
 * the event's name.
 */
#include "run/services/animation_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton.h"

REGISTER_COMPONENT(AnimationSound);

void AnimationSound::Awake() {
    Owner().Require<Skeleton>().onEvent.Subscribe(this, &AnimationSound::Play);
}

void AnimationSound::Play(std::string_view /*eventName*/) {
    Owner().Require<AudioSource>().Play();
}
