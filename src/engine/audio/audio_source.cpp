/*
 * Play ends the source's previous voice before checking whether a new one may start, so a refused
 * Play still leaves the source silent.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
    Stop();
    AudioDevice* device = AudioDevice::Current();
    if (!device || !clip || !IsEnabled() || !Owner().IsActive()) return;
    voice_ = device->Play(*clip, {.group = group, .pitch = pitch, .startTime = time, .loop = loop});
}

void AudioSource::Stop() {
    AudioDevice* device = AudioDevice::Current();
    if (device && voice_) device->Stop(voice_);
    voice_ = 0;
}
