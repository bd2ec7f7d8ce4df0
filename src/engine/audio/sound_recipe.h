#pragma once

#include <vector>

#include "engine/core/named_enum.h"

NAMED_ENUM(Waveform, Sine, Triangle, Saw, Square, Noise);
NAMED_ENUM(SoundFilter, None, LowPass, BandPass, HighPass);

// One voice of a recipe: an oscillator or noise, through a filter, under an envelope. Times are seconds and
// frequencies hertz. Sweeps run over the length of a note; an end of 0 means no sweep.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float gain = 1;  // of its peak, against the recipe's other layers
    float start = 0;
    float length = 0.1f;
    float attack = 0.004f;
    float decay = 4;  // the envelope falls by this power of e over the note

    float pitch = 440;
    float pitchEnd = 0;
    std::vector<float> notes = {0};  // semitones above the pitch (and the cutoff), struck `step` apart
    float step = 0;

    float ring = 0;  // depth of a frequency modulation that fades with the note: wood, glass or metal, by its ratio
    float ringRatio = 2;
    float vibrato = 0;  // semitones
    float tremolo = 0;  // 0 to 1
    float rate = 6;     // of both

    SoundFilter filter = SoundFilter::None;
    float cutoff = 1000;
    float cutoffEnd = 0;
    float resonance = 0.7f;

    float End() const;

    void Fields(auto& field) {
        field("wave", wave);
        field("gain", gain);
        field("start", start);
        field("length", length);
        field("attack", attack);
        field("decay", decay);
        field("pitch", pitch);
        field("pitchEnd", pitchEnd);
        field("notes", notes);
        field("step", step);
        field("ring", ring);
        field("ringRatio", ringRatio);
        field("vibrato", vibrato);
        field("tremolo", tremolo);
        field("rate", rate);
        field("filter", filter);
        field("cutoff", cutoff);
        field("cutoffEnd", cutoffEnd);
        field("resonance", resonance);
    }
};

// How a clip is made: the contents of one file of data/sounds/.
struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float level = 0;       // decibels above the loudness that all clips are brought to
    float room = 0;        // share of reverberation, 0 to 1; any at all adds a tail
    float loopLength = 0;  // when set, the clip has this length and what overhangs is folded onto its start

    float Length() const;
    // Until the last note and its reverberation have died away.
    float RingingTime() const;

    void Fields(auto& field) {
        field("layers", layers);
        field("level", level);
        field("room", room);
        field("loopLength", loopLength);
    }
};
