/*
 * Computes a clip's samples from its recipe. `Synthesise` renders each note of each layer through
 * an oscillator, a filter and an envelope, and adds it to one mix. Room echoes, a low-pass and a
 * short fade follow, then a looped clip is folded to its length. Only then is the loudness
 * measured and the whole scaled to its target, because each earlier step changes it.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/sound_recipe.h"
#include "engine/core/math.h"

namespace {

using Samples = std::vector<float>;

constexpr float kSampleTime = 1.0f / kSampleRate;
// 19845 Hz, a little below half the sample rate, where the tangent in `SweptFilter::Tune` would
// run off to infinity.
constexpr float kHighestFrequency = 0.45f * kSampleRate;
// Sweeps and vibrato are slow, so they are worked out once for this many samples.
constexpr std::size_t kControlPeriod = 16;
// Everything passes a gentle low-pass here: treble is what tires the ear.
constexpr float kWarmthCutoff = 6000;
constexpr float kLoudnessWindow = 0.1f;
constexpr float kLoudnessBassCutoff = 160;

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
}

float Semitones(float count) {
    return std::exp2(count / 12);
}

// Moves by equal ratios, as pitch is heard: from 200 to 800, halfway is 400. An end of 0 leaves
// the start value unchanged.
float Sweep(float from, float to, float progress) {
    return from > 0 && to > 0 ? from * std::pow(to / from, progress) : from;
}

// A state-variable filter, which stays stable while its cutoff moves.
class SweptFilter {
public:
    SweptFilter(SoundFilter kind, float cutoff, float resonance = 0.7f)
        : kind_(kind), damping_(1 / std::max(resonance, 0.1f)) {
        Tune(cutoff);
    }

    void Tune(float cutoff) {
        slope_ = std::tan(kPi * std::clamp(cutoff, 10.0f, kHighestFrequency) * kSampleTime);
        scale_ = 1 / (1 + slope_ * (slope_ + damping_));
    }

    // One step of the filter. The two states carry the signal's history, so samples have to pass
    // in order and a separate signal needs a filter of its own. The high-pass is what remains of
    // the input after the low and the damped band parts.
    float Pass(float input) {
        if (kind_ == SoundFilter::None) return input;
        const float band = scale_ * (bandState_ + slope_ * (input - lowState_));
        const float low = lowState_ + slope_ * band;
        bandState_ = 2 * band - bandState_;
        lowState_ = 2 * low - lowState_;
        if (kind_ == SoundFilter::HighPass) return input - damping_ * band - low;
        return kind_ == SoundFilter::LowPass ? low : band;
    }

private:
    SoundFilter kind_;
    float damping_;
    float slope_ = 0;
    float scale_ = 0;
    float bandState_ = 0;
    float lowState_ = 0;
};

// Phases count cycles and stay from 0 up to 1. The layer is held by reference and must outlive the
// oscillator.
class Oscillator {
public:
    Oscillator(const SoundLayer& layer, std::size_t seed)
        : layer_(layer), noise_(static_cast<std::uint32_t>(seed) * 2654435761u + 1) {}

    void Tune(float pitch) { step_ = std::clamp(pitch, 1.0f, kHighestFrequency) * kSampleTime; }

    float Next(float ringDepth) {
        if (layer_.wave == Waveform::Noise) return Noise();
        // The depth is in radians, so it is divided by 2 pi to bend a phase counted in cycles.
        const float bend = ringDepth > 0 ? ringDepth * std::sin(2 * kPi * ringPhase_) / (2 * kPi) : 0;
        const float value = Shape(Wrapped(phase_ + bend));
        phase_ = Wrapped(phase_ + step_);
        ringPhase_ = Wrapped(ringPhase_ + step_ * layer_.ringRatio);
        return value;
    }

private:
    static float Wrapped(float phase) { return phase - std::floor(phase); }

    float Shape(float phase) const {
        switch (layer_.wave) {
            // The quarter-cycle shift makes it start at 0 and rise to 1 at phase 0.25, like the
            // sine.
            case Waveform::Triangle: return 1 - 4 * std::abs(Wrapped(phase + 0.25f) - 0.5f);
            case Waveform::Saw: return Saw(phase);
            // Two saws half a cycle apart differ by a constant, -1 in the first half and 1 in the
            // second, and both jumps keep the saw's rounding.
            case Waveform::Square: return Saw(phase) - Saw(Wrapped(phase + 0.5f));
            default: return std::sin(2 * kPi * phase);
        }
    }

    // The jump is rounded off over a sample on each side, or it would alias.
    float Saw(float phase) const {
        // At phase 0 `after` is 1 and lifts -1 to 0; just below phase 1 `before` nears 1 and pulls
        // the top down to 0, so the two sides meet. The lower limit in `Tune` keeps the divisor
        // above zero.
        const float after = std::max(1 - phase / step_, 0.0f);
        const float before = std::max(1 - (1 - phase) / step_, 0.0f);
        return 2 * phase - 1 + after * after - before * before;
    }

    float Noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return static_cast<float>(noise_) / 2147483648.0f - 1;
    }

    const SoundLayer& layer_;
    std::uint32_t noise_;
    float step_ = 0;
    float phase_ = 0;
    float ringPhase_ = 0;
};

// Starts and ends at exactly zero, so that no note clicks.
float Envelope(const SoundLayer& layer, float time) {
    // With an attack of 0 the first sample would be at full level; one sample's rise makes it
    // zero.
    const float attack = std::max(layer.attack, kSampleTime);
    if (time < attack) return 0.5f - 0.5f * std::cos(kPi * time / attack);
    const float fall = (time - attack) / (layer.length - attack);
    // With a decay of 4 the exponential alone would still be at about 0.018 when the note ends;
    // the cubic factor brings it to zero.
    return std::exp(-layer.decay * fall) * (1 - fall * fall * fall);
}

Samples RenderNote(const SoundLayer& layer, float transposition, std::size_t seed) {
    Samples note(SampleCount(layer.length));
    Oscillator oscillator(layer, seed);
    SweptFilter filter(layer.filter, layer.cutoff, layer.resonance);
    float wobble = 0;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) * kSampleTime;
        // True for the first sample too, so the oscillator has its step before `Next` needs it.
        if (i % kControlPeriod == 0) {
            const float progress = time / layer.length;
            wobble = std::sin(2 * kPi * layer.rate * time);
            // The shift is applied to pitch and cutoff alike, so a layer keeps its timbre on
            // higher notes.
            const float shift = Semitones(transposition + layer.vibrato * wobble);
            oscillator.Tune(Sweep(layer.pitch, layer.pitchEnd, progress) * shift);
            filter.Tune(Sweep(layer.cutoff, layer.cutoffEnd, progress) * shift);
        }
        const float envelope = Envelope(layer, time);
        const float tremolo = 1 - layer.tremolo * (0.5f - 0.5f * wobble);
        // The envelope also scales the ring, so the tone gets plainer as it fades. It is applied
        // after the filter, whose own ringing would otherwise sound past the note's end.
        note[i] = filter.Pass(oscillator.Next(layer.ring * envelope)) * envelope * tremolo;
    }
    return note;
}

float Peak(const Samples& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void AddLayer(Samples& mix, const SoundLayer& layer, std::size_t seed) {
    for (std::size_t index = 0; index < layer.notes.size(); ++index) {
        const std::size_t offset = SampleCount(layer.start + layer.step * static_cast<float>(index));
        const Samples note = RenderNote(layer, layer.notes[index], seed + index);
        // Each note is brought to the same peak, whatever its filter took away. The floor avoids a
        // division by zero for a silent note.
        const float gain = layer.gain / std::max(Peak(note), 1e-6f);
        // Offset and length are rounded separately, so a note may reach past the mix; the excess
        // is dropped.
        for (std::size_t i = 0; i < note.size() && offset + i < mix.size(); ++i) mix[offset + i] += note[i] * gain;
    }
}

// Damped echoes at lengths that share no factor, which blur into a small stone room.
void AddRoom(Samples& mix, float share) {
    constexpr std::size_t kDelays[] = {557, 773, 1013, 1277, 1511, 1801};
    constexpr float kDecayPerSecond = 17;
    // Each echo line reads this copy, not the echoes that earlier lines have added to the mix.
    const Samples dry = mix;
    for (std::size_t delay : kDelays) {
        // Longer delays lose more per pass, so all lines fade equally fast: 1801 samples keep
        // about 0.5, 557 about 0.81.
        const float feedback = std::exp(-kDecayPerSecond * static_cast<float>(delay) * kSampleTime);
        Samples echo(dry.size());
        float damped = 0;
        for (std::size_t i = delay; i < dry.size(); ++i) {
            damped += 0.45f * (dry[i - delay] + echo[i - delay] - damped);
            echo[i] = damped * feedback;
            mix[i] += echo[i] * share / 3;
        }
    }
}

void PassThrough(Samples& samples, SweptFilter filter) {
    for (float& sample : samples) sample = filter.Pass(sample);
}

void FadeOut(Samples& samples) {
    const std::size_t count = std::min(SampleCount(0.01f), samples.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Counts back from the end, so the last sample is multiplied by 0.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
    }
}

Samples Folded(const Samples& samples, std::size_t count) {
    Samples loop(count);
    // With 10 samples folded to 4, sample 9 is added to sample 1.
    for (std::size_t i = 0; count > 0 && i < samples.size(); ++i) loop[i % count] += samples[i];
    return loop;
}

}  // namespace

std::vector<float> Synthesise(const SoundRecipe& recipe) {
    Samples mix(SampleCount(recipe.RingingTime()));
    // Notes add their index to the seed, so layers of up to 100 notes share no noise.
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) AddLayer(mix, recipe.layers[i], 100 * i + 1);
    if (recipe.room > 0) AddRoom(mix, recipe.room);
    PassThrough(mix, {SoundFilter::LowPass, kWarmthCutoff});
    // Done before folding, so that the overhang ends at zero where it is laid over the loop.
    FadeOut(mix);
    if (recipe.loopLength > 0) mix = Folded(mix, SampleCount(recipe.loopLength));

    // A mix measured at -20 with level 0 gets -7 decibels, a factor of about 0.45.
    const float gain = DecibelsToGain(kReferenceLoudness + recipe.level - Loudness(mix));
    for (float& sample : mix) sample *= gain;
    return mix;
}

float Loudness(std::span<const float> samples) {
    Samples heard(samples.begin(), samples.end());
    PassThrough(heard, {SoundFilter::HighPass, kLoudnessBassCutoff, 0.6f});
    const std::size_t window = SampleCount(kLoudnessWindow);
    double energy = 0;
    // Keeps the logarithm finite for silent or empty input.
    double loudest = 1e-12;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        energy += heard[i] * heard[i];
        // Drops the sample that leaves the window, so `energy` is the sum over the last 4410
        // samples at most. A shorter sound is still divided by the full window below and so counts
        // as quieter.
        if (i >= window) energy -= heard[i - window] * heard[i - window];
        loudest = std::max(loudest, energy);
    }
    return static_cast<float>(10 * std::log10(loudest / static_cast<double>(window)));
}

float DecibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20);
}
