// SPDX-License-Identifier: MIT
#pragma once
// Sound synthesis from recipes: every clip, loop and the music is made at start-up
// from a few lines of JSON instead of shipped sample files. A recipe is a list of
// layers summed into one mono buffer; a layer is an oscillator (sine, square, saw,
// triangle, noise, crackle) with a pitch curve, an envelope, optional vibrato,
// tremolo and filters, repeated or played as a sequence of notes. Rendering uses
// its own noise source and no clock, so the same recipe gives the same samples.
//
//   {"layers": [{"wave": "saw", "length": 0.6, "freq": [[0, 450], [0.4, 720], [1, 420]],
//                "env": [0.04, 0.2, 0.7, 0.2], "filter": {"type": "bandpass", "cutoff": 1500, "q": 3}}]}
//
// Clip keys: layers (required), gain, loop, duration, crossfade.
// Layer keys: wave, at, length, freq, duty, gain, env [attack, decay, sustain, release],
//   vibrato {rate, depth}, tremolo {rate, depth}, filter (object or array of objects
//   {type lowpass|highpass|bandpass, cutoff, q}), repeat, every, density (crackle
//   impulses per second), seed, notes ("C5 E5 G5:2 - C6", ":n" beats, "-" a rest),
//   beat (seconds per beat), legato (fraction of a note that sounds).
// Curves (freq, cutoff) are a number or points [[u, value], ...] over the layer's
// length (u from 0 to 1), interpolated on a log scale.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace paw::synth {

/// Rate the recipes are rendered at; the device converts to its own.
inline constexpr int kSampleRate = 44100;

/// A malformed recipe; the message says which layer and key.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Rendered {
    std::vector<float> samples;  // mono, within [-1, 1]
    bool loop = false;           // loops are crossfaded end-into-start to wrap without a click
};

/// Renders one clip recipe; throws SynthError when it is malformed.
Rendered renderClip(const nlohmann::json& recipe, int sampleRate = kSampleRate);

/// Frequency of a note name ("A4" is 440 Hz, "C#5", "Bb3"); throws SynthError.
float noteFrequency(const std::string& name);

}  // namespace paw::synth
