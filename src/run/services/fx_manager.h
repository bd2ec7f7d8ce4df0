#pragma once

#include <string_view>

#include "engine/core/strings.h"
#include "engine/scene/singleton.h"
#include "run/services/general_sounds.h"

class AudioSource;

// For SpawnGFX: leaves the effect's scale as it is.
inline const Vec2 kKeepScale{0, 0};

// Shows pooled effects and plays pooled sounds, thinned by the player's settings and by a throttle on each sound.
class FXManager : public Singleton<FXManager> {
public:
    Handle<AudioSource> LoopGoldSound;
    float minTimeBetweenSameSounds = 0.03f;
    int maxConcurrentSameSounds = 10;

    void Fields(auto& field) {
        field("LoopGoldSound", LoopGoldSound);
        field("minTimeBetweenSameSounds", minTimeBetweenSameSounds);
        field("maxConcurrentSameSounds", maxConcurrentSameSounds);
    }

    static void Handlers(auto& handler) {
        handler("PlayGeneralSound", &FXManager::PlayGeneralSound);
        handler("PlayUIClickSound", &FXManager::PlayUIClickSound);
    }

    void AwakeMe();

    // Null when the effect is not shown. A reused copy keeps the duration that it was first given.
    Object* SpawnGFX(std::string_view templateName, Vec2 Pos, float duration, Vec2 Scale, float Angle, bool ForceShow);

    // Forcing overrides the effects amount only, not the volumes or the throttle. An unknown key plays nothing.
    void PlaySound(std::string_view templateName, bool ForcePlay);
    void PlayGeneralSound(GeneralSounds sound);
    void PlayUIClickSound();
    void PlayStopLoopGoldSound(bool isPlay);

private:
    struct SoundHistory {
        double lastSoundPlayTime = 0;
        int activeSoundCount = 0;
    };

    bool ShouldThrottleSound(std::string_view key) const;
    void RecordPlay(std::string_view key, float length);

    StringMap<SoundHistory> history_;
};
