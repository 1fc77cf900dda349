// SPDX-License-Identifier: MIT
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <utility>

namespace paw::synth {
namespace {

using json = nlohmann::json;
// Turns a JSON recipe into one buffer of float samples. renderClip checks the clip's own keys,
// parseLayer turns each entry of "layers" into a Layer, and renderLayer adds it to the shared
// buffer through renderInstance, once per repeat and sounding note. Each sample passes from the
// oscillator through the filters and is then scaled by envelope and tremolo. The loop fold, end
// fade and peak limit work on the sum, so they come after the last layer. Bad input leaves as a
// SynthError and no partial clip is returned.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    // `where` is empty for faults of the clip itself; a layer's fault reads like "layer 2: ...".
    throw SynthError(where.empty() ? what : where + ": " + what);
}

/// xorshift32: a noise source of our own, so the same seed gives the same noise
/// whatever the standard library.
class Noise {
public:
    // Xorshift never leaves a state of zero, so a zero seed is replaced by a non-zero constant.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // The top 24 bits fit a float exactly, so the result runs from 0 to just under 1 and never
    // rounds up to 1.
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    float bipolar() { return unit() * 2.0f - 1.0f; }

private:
    std::uint32_t s_;
};

/// A value over a layer's length: points (u, value) with u in 0..1, log-interpolated
/// (pitches and cutoffs sound even that way).
struct Curve {
    // Must be non-empty, in order of u, with values above zero, since at() reads front() and
    // divides by v0. parseCurve ensures this with its range of 1 to 30000.
    std::vector<std::pair<float, float>> points;
    bool varies() const { return points.size() > 1; }
    float at(float u) const {
        if (points.size() == 1 || u <= points.front().first) return points.front().second;
        if (u >= points.back().first) return points.back().second;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Two points may share a u to make a jump: with (0.5, 300) and (0.5, 600), u = 0.5
            // gives 300 and anything just after it starts from 600.
            if (u > points[i].first) continue;
            const auto [u0, v0] = points[i - 1];
            const auto [u1, v1] = points[i];
            const float t = u1 > u0 ? (u - u0) / (u1 - u0) : 1.0f;
            // Equal steps of t multiply by equal ratios: halfway from 200 to 800 is 200 * 4^0.5 =
            // 400, not 500.
            return v0 * std::pow(v1 / v0, t);
        }
        return points.back().second;
    }
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };
enum class FilterType { Lowpass, Highpass, Bandpass };

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    Curve cutoff;
    float q = 0.707f;
};

struct Note {
    // Start and duration are in beats from the start of the pattern; Layer::beat turns them into
    // seconds.
    double startBeat = 0;
    double beats = 1;
    float freq = 0;  // 0: a rest
};

struct Layer {
    Wave wave = Wave::Sine;
    double at = 0;
    // renderClip fills this in for a layer without notes before it calls end() or renders.
    double length = -1;  // -1: not given
    // The default keeps the curve non-empty for noise and crackle, which may leave "freq" out
    // while renderInstance still evaluates it.
    Curve freq{{{0.0f, 440.0f}}};
    float duty = 0.5f;
    float gain = 1;
    // Attack, decay and release are in seconds; sustain is a level from 0 to 1.
    float attack = 0.005f, decay = 0.1f, sustain = 1.0f, release = 0.02f;
    float vibRate = 0, vibDepth = 0;
    float tremRate = 0, tremDepth = 0;
    std::vector<FilterSpec> filters;
    int repeat = 1;
    // Seconds from the start of one repeat to the start of the next, not the gap between them.
    double every = 0;
    float density = 200;
    std::uint32_t seed = 1;
    std::vector<Note> notes;
    // Seconds per beat.
    double beat = 0.25;
    // The part of its beats for which a note sounds: 0.9 leaves a short gap before the next.
    double legato = 0.9;

    // Notes lie end to end, so the last one gives the total. "C4 E4 G4:2" with a beat of 0.25 ends
    // at (2 + 2) * 0.25 = 1 second; legato does not shorten this.
    double patternLength() const {
        if (notes.empty()) return length;
        const Note& last = notes.back();
        return (last.startBeat + last.beats) * beat;
    }
    // With at 0.5, three repeats 0.2 apart and a length of 0.1, the layer ends at 0.5 + 0.4 + 0.1
    // = 1.0 second.
    double end() const { return at + (repeat - 1) * every + patternLength(); }
};

/// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
public:
    // Only the coefficients change; the state in ic1_ and ic2_ carries on, so a sweep can retune
    // in the middle of a sound. Call it before the first process(), as the coefficients start at
    // zero.
    void set(float cutoff, float q, int rate) {
        // tan() below grows without bound as the cutoff nears half the sample rate. At 48000 Hz
        // the ceiling is 21600 Hz.
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(rate));
        const float g = static_cast<float>(std::tan(kPi * fc / rate));
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Call once per sample, in order: each call advances the two integrator states. v1 is the
    // band-pass part and v2 the low-pass part, and the high-pass is what remains of the input
    // without them.
    float process(float v0, FilterType type) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type) {
            case FilterType::Lowpass: return v2;
            case FilterType::Highpass: return v0 - k_ * v1 - v2;
            case FilterType::Bandpass: return k_ * v1;  // unity gain at the centre
        }
        return v2;
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Band-limited step correction, so square and saw do not alias into a harsh fizz.
float polyBlep(float t, float dt) {
    // `t` is the phase in 0..1 and `dt` the phase step per sample. The correction is non-zero only
    // within one step of the wrap: it rises from 0 to 1 just before it, then goes from -1 back to
    // 0 after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// --- parsing -------------------------------------------------------------------------

double number(const json& v, const std::string& where, const std::string& key, double lo, double hi) {
    if (!v.is_number()) fail(where, "\"" + key + "\" is not a number");
    const double d = v.get<double>();
    // Written as a negated range so that NaN, which fails every comparison, is rejected too. Both
    // bounds are allowed.
    if (!(d >= lo && d <= hi)) {
        std::ostringstream s;
        s << "\"" << key << "\" is " << d << ", expected " << lo << " to " << hi;
        fail(where, s.str());
    }
    return d;
}

Curve parseCurve(const json& v, const std::string& where, const std::string& key) {
    Curve c;
    if (v.is_number()) {
        // A plain number becomes a single point, so varies() is false and the renderer evaluates
        // it only once.
        c.points.push_back({0.0f, static_cast<float>(number(v, where, key, 1.0, 30000.0))});
        return c;
    }
    if (!v.is_array() || v.empty()) fail(where, "\"" + key + "\" is neither a number nor points [[u, value], ...]");
    for (const json& p : v) {
        if (!p.is_array() || p.size() != 2) fail(where, "\"" + key + "\" point is not [u, value]");
        const float u = static_cast<float>(number(p[0], where, key + " u", 0.0, 1.0));
        const float val = static_cast<float>(number(p[1], where, key, 1.0, 30000.0));
        // An equal u passes, which is how a curve can jump.
        if (!c.points.empty() && u < c.points.back().first) fail(where, "\"" + key + "\" points are not in order of u");
        c.points.push_back({u, val});
    }
    return c;
}

Wave parseWave(const json& v, const std::string& where) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                          {"saw", Wave::Saw},           {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise},       {"crackle", Wave::Crackle}};
    if (!v.is_string()) fail(where, "\"wave\" is not a string");
    for (auto& [name, w] : kWaves) {
        if (v.get<std::string>() == name) return w;
    }
    fail(where, "unknown wave \"" + v.get<std::string>() + "\" (sine, square, saw, triangle, noise, crackle)");
}

FilterSpec parseFilter(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "a filter is not an object");
    FilterSpec f;
    for (auto& [key, value] : v.items()) {
        if (key == "type") {
            // A value that is not a string becomes "" and so ends in the same error as an unknown
            // type.
            const std::string t = value.is_string() ? value.get<std::string>() : "";
            if (t == "lowpass") f.type = FilterType::Lowpass;
            else if (t == "highpass") f.type = FilterType::Highpass;
            else if (t == "bandpass") f.type = FilterType::Bandpass;
            else fail(where, "filter type is not lowpass, highpass or bandpass");
        } else if (key == "cutoff") {
            f.cutoff = parseCurve(value, where, "cutoff");
        } else if (key == "q") {
            f.q = static_cast<float>(number(value, where, "q", 0.1, 40.0));
        } else {
            fail(where, "unknown filter key \"" + key + "\"");
        }
    }
    // Checked after the loop because keys may come in any order; an empty curve must not reach
    // Curve::at.
    if (f.cutoff.points.empty()) fail(where, "filter has no \"cutoff\"");
    return f;
}

// Reads tokens parted by white space, such as "C5 E5:2 -:0.5 G5": a note name or "-" for a rest,
// then an optional number of beats, 1 when left out. Each note starts where the one before it
// ends.
std::vector<Note> parseNotes(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "\"notes\" is not a string");
    std::vector<Note> notes;
    std::istringstream in(v.get<std::string>());
    std::string token;
    double beat = 0;
    while (in >> token) {
        Note n;
        n.startBeat = beat;
        const auto colon = token.find(':');
        // Without a colon, `colon` is npos and substr takes the whole token.
        const std::string name = token.substr(0, colon);
        if (colon != std::string::npos) {
            try {
                n.beats = std::stod(token.substr(colon + 1));
            } catch (const std::exception&) {
                fail(where, "note \"" + token + "\" has no number of beats after ':'");
            }
            // The negated test also refuses NaN, which stod accepts as "nan".
            if (!(n.beats > 0)) fail(where, "note \"" + token + "\" lasts no beats");
        }
        // A rest keeps freq at 0 but still moves `beat` on, so later notes keep their place.
        if (name != "-") {
            try {
                // Caught and thrown again through fail so that the message names the layer.
                n.freq = noteFrequency(name);
            } catch (const SynthError& e) {
                fail(where, e.what());
            }
        }
        notes.push_back(n);
        beat += n.beats;
    }
    if (notes.empty()) fail(where, "\"notes\" holds no notes");
    return notes;
}

Layer parseLayer(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "not an object");
    Layer l;
    // l.freq holds a default curve, so the curve alone cannot tell whether "freq" was given.
    bool hasFreq = false;
    for (auto& [key, value] : v.items()) {
        if (key == "wave") l.wave = parseWave(value, where);
        else if (key == "at") l.at = number(value, where, key, 0, 600);
        else if (key == "length") l.length = number(value, where, key, 0.001, 600);
        else if (key == "freq") {
            l.freq = parseCurve(value, where, key);
            hasFreq = true;
        }
        else if (key == "duty") l.duty = static_cast<float>(number(value, where, key, 0.01, 0.99));
        else if (key == "gain") l.gain = static_cast<float>(number(value, where, key, 0, 4));
        else if (key == "env") {
            if (!value.is_array() || value.size() != 4) fail(where, "\"env\" is not [attack, decay, sustain, release]");
            l.attack = static_cast<float>(number(value[0], where, "env attack", 0, 60));
            l.decay = static_cast<float>(number(value[1], where, "env decay", 0, 60));
            l.sustain = static_cast<float>(number(value[2], where, "env sustain", 0, 1));
            l.release = static_cast<float>(number(value[3], where, "env release", 0, 60));
        } else if (key == "vibrato" || key == "tremolo") {
            if (!value.is_object() || !value.contains("rate") || !value.contains("depth")) {
                fail(where, "\"" + key + "\" is not {\"rate\": Hz, \"depth\": fraction}");
            }
            const float rate = static_cast<float>(number(value["rate"], where, key + " rate", 0, 200));
            const float depth = static_cast<float>(number(value["depth"], where, key + " depth", 0, 1));
            (key == "vibrato" ? l.vibRate : l.tremRate) = rate;
            (key == "vibrato" ? l.vibDepth : l.tremDepth) = depth;
        } else if (key == "filter") {
            if (value.is_array()) {
                for (const json& f : value) l.filters.push_back(parseFilter(f, where));
            } else {
                l.filters.push_back(parseFilter(value, where));
            }
        } else if (key == "repeat") {
            if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 1000) fail(where, "\"repeat\" is not a count 1 to 1000");
            l.repeat = value.get<int>();
        } else if (key == "every") l.every = number(value, where, key, 0, 600);
        else if (key == "density") l.density = static_cast<float>(number(value, where, key, 0, 20000));
        else if (key == "seed") {
            if (!value.is_number_unsigned()) fail(where, "\"seed\" is not a non-negative integer");
            // Only the low 32 bits count: a seed of 4294967297 acts as 1.
            l.seed = static_cast<std::uint32_t>(value.get<std::uint64_t>());
        } else if (key == "notes") l.notes = parseNotes(value, where);
        else if (key == "beat") l.beat = number(value, where, key, 0.01, 10);
        else if (key == "legato") l.legato = number(value, where, key, 0.05, 1.5);
        else fail(where, "unknown key \"" + key + "\"");
    }
    // Rules that join several keys wait until the loop is over, since the keys may come in any
    // order.
    const bool pitched = l.wave != Wave::Noise && l.wave != Wave::Crackle;
    if (pitched && !hasFreq && l.notes.empty()) fail(where, "a pitched wave needs \"freq\" or \"notes\"");
    // Notes set their own length through patternLength, so a second length would conflict.
    if (!l.notes.empty() && l.length >= 0) fail(where, "give either \"notes\" or \"length\", not both");
    // With "every" at 0 all repeats would start at the same moment and pile up.
    if (l.repeat > 1 && !(l.every > 0)) fail(where, "\"repeat\" needs \"every\" (seconds between repeats)");
    return l;
}

// --- rendering -------------------------------------------------------------------------

/// Attack ramp, exponential decay to the sustain level, release ramp at the end.
/// The decay is kept as a running product: no exp() per sample.
class Envelope {
public:
    // The decay step is chosen so that after `decay` seconds e^-5, about 0.7 percent, of the way
    // down to sustain is left. A decay of 0 gives a step of 0: one sample at full level, then
    // sustain.
    Envelope(const Layer& l, double length, float attack, float release, int rate)
        : sustain_(l.sustain), length_(length), attack_(attack), release_(release),
          decayStep_(l.decay > 0 ? static_cast<float>(std::exp(-5.0 / (l.decay * rate))) : 0.0f) {}
    // Must be called once per sample with `t` rising, because each call past the attack advances
    // the running decay.
    float next(double t) {
        float e;
        if (t < attack_) {
            e = static_cast<float>(t / attack_);
        } else {
            e = sustain_ + (1.0f - sustain_) * decay_;
            decay_ *= decayStep_;
        }
        const double untilEnd = length_ - t;
        // The release scales whatever level the sound has reached: with a release of 0.02 and
        // 0.005 seconds left, the factor is 0.25.
        if (untilEnd < release_) e *= static_cast<float>(std::max(untilEnd, 0.0) / release_);
        return e;
    }

private:
    float sustain_;
    double length_, attack_, release_;
    float decayStep_;
    float decay_ = 1;
};

/// A sine at a fixed rate by rotating a unit vector: no sin() per sample.
class Rotor {
public:
    // Starts at angle 0, so sin() is 0 and cos() is 1. A rate of 0 Hz turns by nothing and stays
    // there.
    Rotor(double hz, int rate) : dc_(std::cos(kTwoPi * hz / rate)), ds_(std::sin(kTwoPi * hz / rate)) {}
    double sin() const { return s_; }
    double cos() const { return c_; }
    void advance() {
        // Held in a local because the next line still needs the old c_.
        const double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
        if (++n_ % 4096 == 0) {  // keep it on the unit circle
            const double r = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= r;
            s_ *= r;
        }
    }

private:
    double dc_, ds_, c_ = 1, s_ = 0;
    unsigned n_ = 0;
};

/// Adds one sounding of a layer (one note, one repeat) into `out` from `start` seconds.
void renderInstance(const Layer& l, const Curve& freq, double start, double length, int rate, Noise& noise, std::vector<float>& out) {
    const std::size_t first = static_cast<std::size_t>(std::llround(start * rate));
    const std::size_t n = static_cast<std::size_t>(std::llround(length * rate));
    if (n == 0) return;
    // The buffer grows when a sounding runs past its end and keeps what is already mixed;
    // renderClip cuts it to length at the end.
    if (out.size() < first + n) out.resize(first + n, 0.0f);

    // Never start or end on a step: a floor under attack and release, scaled to fit.
    float attack = std::max(l.attack, 0.001f);
    float release = std::max(l.release, 0.004f);
    // For a 0.004 second sound with attack 0.005 and release 0.02 the scale is 0.004 / 0.025 =
    // 0.16, giving 0.0008 and 0.0032, which just fill it.
    if (attack + release > length) {
        const float s = static_cast<float>(length) / (attack + release);
        attack *= s;
        release *= s;
    }

    // New filters for each sounding, so no ringing carries over from the note before.
    std::vector<Svf> filters(l.filters.size());
    auto tuneFilters = [&](float u) {
        for (std::size_t k = 0; k < filters.size(); ++k) filters[k].set(l.filters[k].cutoff.at(u), l.filters[k].q, rate);
    };
    // Needed before the first sample; filters with a fixed cutoff are not tuned again unless
    // another filter of the layer sweeps.
    tuneFilters(0);
    const bool sweepFilters = std::any_of(l.filters.begin(), l.filters.end(), [](const FilterSpec& f) { return f.cutoff.varies(); });

    Envelope env(l, length, attack, release, rate);
    Rotor vibrato(l.vibRate, rate), tremolo(l.tremRate, rate);
    // The phase counts cycles from 0 to 1, not radians, and starts afresh for each sounding.
    double phase = 0;
    int burstLeft = 0;
    float curveFreq = freq.at(0);
    // The chance per sample that a grain starts while none is running: a density of 200 at 48000
    // Hz gives 1 in 240.
    const float crackleChance = l.density / static_cast<float>(rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 to just under 1 over this one sounding, so filter sweeps start again with
        // each note and repeat.
        const float u = static_cast<float>(t / length);
        if (sweepFilters && (i & 15) == 0) tuneFilters(u);

        // Curves move slowly next to the sample rate: evaluate them every 16 samples.
        if (freq.varies() && (i & 15) == 0) curveFreq = freq.at(u);
        float f = curveFreq;
        // Depth is a fraction of the pitch: 0.02 on 440 Hz swings between 431.2 and 448.8 Hz.
        if (l.vibDepth > 0) f *= 1.0f + l.vibDepth * static_cast<float>(vibrato.sin());
        // The cap keeps polyBlep's two zones, before and after the wrap, from overlapping, and
        // lets a single subtraction wrap the phase below.
        const float dt = std::min(f / static_cast<float>(rate), 0.49f);
        const float p = static_cast<float>(phase);

        float v = 0;
        switch (l.wave) {
            case Wave::Sine: v = static_cast<float>(std::sin(kTwoPi * phase)); break;
            case Wave::Saw: v = 2.0f * p - 1.0f - polyBlep(p, dt); break;
            case Wave::Square: {
                float q = p < l.duty ? 1.0f : -1.0f;
                // The square has two edges to soften: up at phase 0 and down at `duty`. This is
                // the phase measured from the falling edge: with duty 0.25, p = 0.25 gives 0 after
                // the wrap and p = 0.1 gives 0.85.
                float shifted = p + 1.0f - l.duty;
                if (shifted >= 1.0f) shifted -= 1.0f;
                v = q + polyBlep(p, dt) - polyBlep(shifted, dt);
                break;
            }
            // Goes from -1 at phase 0 to 1 at 0.5 and back. It has no jump, so it needs no step
            // correction.
            case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
            case Wave::Noise: v = noise.bipolar(); break;
            case Wave::Crackle:
                // Short grains of noise at random moments: crunch, crackle, riffle.
                if (burstLeft == 0 && noise.unit() < crackleChance) burstLeft = 10 + static_cast<int>(noise.next() % 50);
                // A grain lasts 10 to 59 samples and no other can start until it is used up.
                // Between grains v is 0, though the filters still run and may ring on.
                if (burstLeft > 0) {
                    v = noise.bipolar();
                    --burstLeft;
                }
                break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;

        // Filters work in series, in the order listed: each takes the output of the one before.
        for (std::size_t k = 0; k < filters.size(); ++k) v = filters[k].process(v, l.filters[k].type);
        float amp = l.gain * env.next(t);
        // Starts at full level because cos() starts at 1, and only ever lowers the sound: a depth
        // of 0.4 moves the factor between 1 and 0.6.
        if (l.tremDepth > 0) amp *= 1.0f - l.tremDepth * 0.5f * (1.0f - static_cast<float>(tremolo.cos()));
        vibrato.advance();
        tremolo.advance();
        // Added, not assigned: layers, repeats and notes may overlap in the buffer.
        out[first + i] += v * amp;
    }
}

void renderLayer(const Layer& l, int index, int rate, std::vector<float>& out) {
    // The layer's index is mixed in so that layers with the same seed still get different noise.
    // One generator serves the whole layer, so its repeats differ from each other while the clip
    // renders the same each time.
    Noise noise(l.seed * 2654435761u + static_cast<std::uint32_t>(index) * 40503u + 1u);
    for (int r = 0; r < l.repeat; ++r) {
        const double base = l.at + r * l.every;
        if (l.notes.empty()) {
            renderInstance(l, l.freq, base, l.length, rate, noise, out);
            continue;
        }
        for (const Note& note : l.notes) {
            if (note.freq <= 0) continue;
            // A single-point curve per note; the layer's own "freq" is not used when there are
            // notes.
            Curve pitch{{{0.0f, note.freq}}};
            // With beat 0.25 and legato 0.9, a one-beat note at beat 2 starts 0.5 seconds after
            // `base` and sounds for 0.225.
            renderInstance(l, pitch, base + note.startBeat * l.beat, note.beats * l.beat * l.legato, rate, noise, out);
        }
    }
}

}  // namespace

float noteFrequency(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::size_t i = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw SynthError("note \"" + name + "\" is not a note name like C5, F#4, Bb3");
    // Semitones above C, since the octave number changes at C and not at A.
    int semitone = kSemitones[name[0] - 'A'];
    ++i;
    // The i++ inside the comparison steps past the accidental. Cb gives -1, so Cb4 comes out as
    // the same pitch as B3.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one digit must be left, so octaves run from 0 to 9 and trailing characters are
    // refused.
    if (i >= name.size() || i + 1 < name.size() || name[i] < '0' || name[i] > '9') {
        throw SynthError("note \"" + name + "\" is not a note name like C5, F#4, Bb3");
    }
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, the reference at 440 Hz; C4 gives 60.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * static_cast<float>(std::pow(2.0, (midi - 69) / 12.0));
}

Rendered renderClip(const nlohmann::json& recipe, int sampleRate) {
    if (!recipe.is_object()) fail("", "the recipe is not an object");
    // "about" is accepted but not read, which leaves room for a note in the recipe.
    static const std::set<std::string> kClipKeys = {"layers", "gain", "loop", "duration", "crossfade", "about"};
    for (auto& [key, value] : recipe.items()) {
        if (!kClipKeys.count(key)) fail("", "unknown key \"" + key + "\"");
    }
    Rendered result;
    if (recipe.contains("loop")) {
        if (!recipe["loop"].is_boolean()) fail("", "\"loop\" is not true or false");
        result.loop = recipe["loop"].get<bool>();
    }
    const float gain = recipe.contains("gain") ? static_cast<float>(number(recipe["gain"], "", "gain", 0, 1)) : 1.0f;
    // -1 marks "not given"; the end of the longest layer then becomes the duration.
    double duration = recipe.contains("duration") ? number(recipe["duration"], "", "duration", 0.01, 600) : -1;
    if (result.loop && duration < 0) fail("", "a loop needs \"duration\" (its length in seconds)");
    double crossfade = 0;
    if (result.loop) {
        crossfade = recipe.contains("crossfade") ? number(recipe["crossfade"], "", "crossfade", 0.001, 10) : 0.05;
        // At most half the loop, so a short loop keeps a part that is not crossfaded.
        crossfade = std::min(crossfade, duration / 2);
    }

    // contains() comes first because [] on a const object requires the key to exist.
    const json* layersJson = recipe.contains("layers") ? &recipe["layers"] : nullptr;
    if (!layersJson || !layersJson->is_array() || layersJson->empty()) fail("", "\"layers\" is missing or empty");
    std::vector<Layer> layers;
    double end = 0;
    for (std::size_t i = 0; i < layersJson->size(); ++i) {
        const std::string where = "layer " + std::to_string(i + 1);
        Layer l = parseLayer((*layersJson)[i], where);
        if (l.notes.empty() && l.length < 0) {
            // Inside a fixed-length clip a layer may simply last to its end.
            if (duration < 0) fail(where, "no \"length\"");
            // The crossfade is included so that the layer still sounds in the tail to be folded
            // back. With duration 2, crossfade 0.05 and at 0.5 it lasts 1.55 seconds.
            l.length = duration + crossfade - l.at;
            if (l.length <= 0) fail(where, "starts after the end of the clip");
        }
        end = std::max(end, l.end());
        layers.push_back(std::move(l));
    }
    if (duration < 0) duration = end;

    std::vector<float>& out = result.samples;
    // A loop is rendered longer than it plays, by its crossfade; for other clips the crossfade is
    // 0.
    const std::size_t total = static_cast<std::size_t>(std::llround((duration + crossfade) * sampleRate));
    out.assign(total, 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i) renderLayer(layers[i], static_cast<int>(i), sampleRate, out);

    const std::size_t length = static_cast<std::size_t>(std::llround(duration * sampleRate));
    if (result.loop) {
        // Fold the rendered tail over the head with an equal-power crossfade: the loop
        // point then continues the sound instead of jumping.
        const std::size_t fade = std::min(static_cast<std::size_t>(std::llround(crossfade * sampleRate)), out.size() - length);
        for (std::size_t i = 0; i < fade; ++i) {
            // The weights' squares add up to 1, which keeps the loudness even. At the start the
            // tail has nearly full weight, so the first sample carries on from the last one of the
            // loop.
            const double w = (static_cast<double>(i) + 0.5) / fade * (kPi / 2);
            out[i] = static_cast<float>(out[i] * std::sin(w) + out[length + i] * std::cos(w));
        }
    } else if (end > duration + 1e-9) {
        // Cut short by "duration": fade the last few milliseconds instead of clicking.
        const std::size_t fade = std::min<std::size_t>(length, static_cast<std::size_t>(sampleRate / 200));
        // Counts back from the end: i = 0 is the last sample and becomes 0.
        for (std::size_t i = 0; i < fade; ++i) out[length - 1 - i] *= static_cast<float>(i) / fade;
    }
    // Must follow the fold above, which still reads the samples beyond `length`.
    out.resize(length);

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Peaks above 0.98 are brought down and quiet clips are not raised. Gain comes on top: a peak
    // of 1.96 with gain 0.5 gives 0.5 * 0.5 = 0.25, so the loudest sample ends at 0.49.
    const float scale = (peak > 0.98f ? 0.98f / peak : 1.0f) * gain;
    for (float& s : out) s = std::clamp(s * scale, -1.0f, 1.0f);
    return result;
}

}  // namespace paw::synth
