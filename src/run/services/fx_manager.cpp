/*
 * Filters requests for effects and sounds, and takes what passes from the object pool. An effect
 * must be off a list of ignored keys and survive a random thinning; a sound must also get past the
 * volumes, the check of its key and a throttle that reads history_. A new copy is told its pool
 * key here, and the component on it later gives it back. PlaySound records what it started, and a
 * timed call takes the play off the running count.
 */
#include "run/services/fx_manager.h"

#include <algorithm>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "run/services/object_pooler.h"
#include "run/services/ps_selfer.h"
#include "run/services/sound_selfer.h"

REGISTER_COMPONENT(FXManager);

namespace {

constexpr std::string_view kListOfUselessEfects[] = {"ClickHitPrefab", "LightningStrike", "SuperNova",
                                                     "FiringDustGFXPrefab"};
// Their callers thin these.
constexpr std::string_view kSoundsToBypassThrottling[] = {"EnemySpawnSound"};

constexpr float kFullEffectsAmount = 99;
constexpr float kMutedVolume = 5;

bool IsAmong(std::span<const std::string_view> keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

// An effects amount of 70 asks IsHappened with 30; from 99 up nothing is thinned.
bool IsThinnedOut(bool isForced) {
    const float amount = Player().EffectsAmount;
    return !isForced && amount < kFullEffectsAmount && FunctionsNeeded::IsHappened(100 - amount);
}

// One volume above the limit is enough to let sounds through.
bool IsMuted() {
    return Player().SoundVolume_Effects <= kMutedVolume && Player().SoundVolume_UI <= kMutedVolume;
}

}  // namespace

void FXManager::AwakeMe() {
    RegisterInstance();
}

Object* FXManager::SpawnGFX(std::string_view templateName, Vec2 Pos, float duration, Vec2 Scale, float Angle,
                            bool ForceShow) {
    if (IsAmong(kListOfUselessEfects, templateName) || IsThinnedOut(ForceShow)) return nullptr;
    bool isNew = false;
    Object& effect = ObjectPooler::instance->GiveMeObject(templateName, &Owner(), Pos, &isNew);
    if (Scale.x > 0) effect.SetScale(Scale);
    effect.SetWorldAngle(Angle);
    // The pool has already activated the copy. A new one was not armed then, so its timer starts
    // here; a reused one restarted its own in OnEnable.
    if (isNew) effect.Require<PSSelfer>().TakeInfo(templateName, duration);
    return &effect;
}

void FXManager::PlaySound(std::string_view templateName, bool ForcePlay) {
    // GiveMeObject throws for an unknown key, so the key is checked first.
    if (IsMuted() || !ObjectPooler::instance->HasKey(templateName)) return;
    if (IsThinnedOut(ForcePlay) || ShouldThrottleSound(templateName)) return;
    bool isNew = false;
    auto& sound = ObjectPooler::instance->GiveMeObject(templateName, &Owner(), {0, 0}, &isNew).Require<SoundSelfer>();
    if (isNew) sound.MyNameOnObjectPooler = templateName;
    RecordPlay(templateName, sound.PlayLength());
}

void FXManager::PlayGeneralSound(GeneralSounds sound) {
    PlaySound(EnumName(sound), true);
}

void FXManager::PlayUIClickSound() {
    PlayGeneralSound(GeneralSounds::button_click);
}

void FXManager::PlayStopLoopGoldSound(bool isPlay) {
    if (!isPlay) return LoopGoldSound->Stop();
    if (LoopGoldSound->clip) LoopGoldSound->time = Random::Looks().Range(0.0f, LoopGoldSound->clip->Length());
    LoopGoldSound->Play();
}

bool FXManager::ShouldThrottleSound(std::string_view key) const {
    const auto found = history_.find(key);
    if (found == history_.end() || IsAmong(kSoundsToBypassThrottling, key)) return false;
    const SoundHistory& history = found->second;
    // With the default limits, a play at 10.00 s turns away one at 10.02 s, and ten running plays
    // turn away an eleventh.
    return Time::now - history.lastSoundPlayTime < minTimeBetweenSameSounds ||
           history.activeSoundCount >= maxConcurrentSameSounds;
}

void FXManager::RecordPlay(std::string_view key, float length) {
    // Looked up before a key is made, which would cost an allocation for every sound.
    auto found = history_.find(key);
    if (found == history_.end()) found = history_.emplace(std::string(key), SoundHistory{}).first;
    SoundHistory& history = found->second;
    history.lastSoundPlayTime = Time::now;
    // Only the call below lowers this again, so cancelling this manager's invokes would leave the
    // count raised for good.
    ++history.activeSoundCount;
    // Entries are never erased, so the reference lasts as long as this manager.
    Invoke(length, [&history] { --history.activeSoundCount; });
}
