/*
 * Counts a wait down by the frame time and, once it has run out, draws the next wait and plays the
 * source.
 */
#include "run/services/random_audio_selfer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(RandomAudioSelfer);

void RandomAudioSelfer::Update() {
    currentPlayAfter_ -= Time::deltaTime;
    if (currentPlayAfter_ > 0) return;
    DrawWait();
    Owner().Require<AudioSource>().Play();
}

void RandomAudioSelfer::DrawWait() {
    currentPlayAfter_ = Random::Looks().Range(RandomInterval.x, RandomInterval.y);
}
