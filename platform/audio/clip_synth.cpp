#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/core/log.h"

namespace fw {

namespace {

constexpr float kRate = float(ClipSynth::kSampleRate);
constexpr float kPiF = 3.14159265358979f;
constexpr double kTwoPi = 6.283185307179586;

// ------------------------------------------------------------------ building blocks

// Our own generator (xorshift), so the same clip comes out on every platform and standard library.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float White() { return float(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    float Range(float a, float b) { return a + (b - a) * (float(Next() >> 8) / 16777216.0f); }

private:
    uint32_t state_;
};

uint32_t SeedOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// A sine table: generation calls sine millions of times, and a lookup is far cheaper than sinf.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = float(std::sin(kTwoPi * i / kSize));
    }
    // Phase in cycles, in [0, 1).
    float operator()(float phase) const {
        float x = phase * kSize;
        int i = int(x);
        float f = x - float(i);
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

private:
    float values_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Phases are never negative, so truncating is floor; it also avoids a library call per sample.
inline float Wrap(float phase) { return phase - float(int(phase)); }

float MidiToHz(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// Samples being built. A wrapping track folds what runs past its end back onto its start, so a
// loopable clip joins seamlessly.
class Track {
public:
    explicit Track(float seconds, bool wrap = false) : samples_(size_t(std::lround(seconds * kRate))), wrap_(wrap) {}
    long size() const { return long(samples_.size()); }
    void Add(long i, float v) {
        const long n = size();
        if (wrap_) {
            // Writes run at most a few lengths past the end: subtracting beats a division per sample.
            while (i >= n) i -= n;
            while (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        samples_[size_t(i)] += v;
    }
    std::vector<float>& samples() { return samples_; }
    void Truncate(float seconds) { samples_.resize(std::min(samples_.size(), size_t(std::lround(seconds * kRate)))); }

private:
    std::vector<float> samples_;
    bool wrap_;
};

long At(float seconds) { return long(std::lround(seconds * kRate)); }

// Chamberlin state-variable filter; `q` is 1/Q.
struct Svf {
    float low = 0, band = 0, high = 0;
    static float Coefficient(float hz) { return 2.0f * std::sin(kPiF * std::min(hz, kRate / 6.5f) / kRate); }
    void Process(float x, float f, float q) {
        low += f * band;
        high = x - low - q * band;
        band += f * high;
    }
};

struct OnePole {
    float y = 0, a = 0;
    explicit OnePole(float hz) : a(1.0f - std::exp(-float(kTwoPi) * hz / kRate)) {}
    float Low(float x) { return y += a * (x - y); }
    float High(float x) { return x - Low(x); }
};

struct Partial {
    float ratio = 1;
    float amplitude = 1;
    float decay = 0.1f;  // seconds for the partial to fall to 1/e
};

// How many decay times a struck partial is rendered for: down to about -43 dB, lost under the rest.
constexpr float kDecaysHeard = 5.0f;

// Four damped resonators, y = 2r cos(w) y1 - r^2 y2, stepped together. Kept in a fixed-size group so
// the compiler holds them in registers and their recursions overlap instead of waiting on each other.
struct ResonatorGroup {
    double c1[4] = {}, c2[4] = {}, y1[4] = {}, y2[4] = {};
    // Rings at `hz` from phase `phaseCycles` with amplitude `a`, losing 1/e every `decay` seconds
    // (no decay when it is 0).
    void Set(int k, double hz, double a, double decay, double phaseCycles = 0) {
        double w = kTwoPi * hz / kRate, r = decay > 0 ? std::exp(-1.0 / (decay * kRate)) : 1.0;
        double p = kTwoPi * phaseCycles;
        c1[k] = 2 * r * std::cos(w);
        c2[k] = r * r;
        // The two samples before the first, so the first comes out as a * sin(p).
        y1[k] = a / r * std::sin(p - w);
        y2[k] = a / (r * r) * std::sin(p - 2 * w);
    }
    double Next() {
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            double y = c1[k] * y1[k] - c2[k] * y2[k];
            y2[k] = y1[k];
            y1[k] = y;
            v += y;
        }
        return v;
    }
};

// A struck tone at a fixed pitch: each partial a damped resonator, rendered until the longest has died
// away; `maxSeconds` cuts a long ring short with a fade.
void StrikeFixed(Track& t, long begin, long attackN, float hz, float amplitude, std::initializer_list<Partial> partials,
                 float maxSeconds) {
    const long cap = maxSeconds > 0 ? At(maxSeconds) : std::numeric_limits<long>::max();
    const long fade = maxSeconds > 0 ? std::max(1L, cap / 5) : 1;
    auto it = partials.begin();
    while (it != partials.end()) {
        ResonatorGroup group;
        float longest = 0;
        for (int k = 0; k < 4 && it != partials.end(); ++k, ++it) {
            group.Set(k, double(hz) * it->ratio, double(amplitude) * it->amplitude, it->decay);
            longest = std::max(longest, it->decay);
        }
        const long n = std::min(cap, long(longest * kDecaysHeard * kRate));
        for (long i = 0; i < n; ++i) {
            float gain = i < attackN ? float(i) / float(attackN) : 1.0f;
            if (i > cap - fade) gain *= float(cap - i) / float(fade);
            t.Add(begin + i, float(group.Next()) * gain);
        }
    }
}

// A struck tone: partials of a base frequency, each dying away at its own rate (bells, wood, tines).
// With a glide the pitch slides to glide times the start over the partial's life (a drum's drop).
void Strike(Track& t, float start, float hz, float amplitude, std::initializer_list<Partial> partials,
            float attack = 0.002f, float glide = 1.0f, float maxSeconds = 0) {
    const SineTable& sine = Sine();
    const long begin = At(start), attackN = std::max(1L, At(attack));
    if (glide == 1.0f) {
        StrikeFixed(t, begin, attackN, hz, amplitude, partials, maxSeconds);
        return;
    }
    for (const Partial& p : partials) {
        const long n = long(p.decay * kDecaysHeard * kRate);
        const float fall = std::exp(-1.0f / (p.decay * kRate));
        float env = amplitude * p.amplitude;
        float phase = 0;
        const float inc = hz * p.ratio / kRate, incStep = inc * (glide - 1.0f) / float(std::max(1L, n));
        for (long i = 0; i < n; ++i) {
            float rise = i < attackN ? float(i) / float(attackN) : 1.0f;
            t.Add(begin + i, sine(phase) * env * rise);
            phase += inc + incStep * float(i);
            if (phase >= 1) phase -= 1;
            env *= fall;
        }
    }
}

// Held, softly rising and fading chord tones: per note two slightly detuned sines, which beat slowly
// against each other like a chorus. Up to three notes; they are rendered together.
void Pad(Track& t, float start, float seconds, std::initializer_list<float> notesHz, float amplitude, float attack,
         float release) {
    const SineTable& sine = Sine();
    const long begin = At(start), n = At(seconds + release), a = std::max(1L, At(attack)), holdEnd = At(seconds);
    const long r = std::max(1L, n - holdEnd);
    ResonatorGroup low, high;  // the first two notes, and the third
    int k = 0;
    for (float hz : notesHz) {
        if (k == 3) break;
        ResonatorGroup& g = k < 2 ? low : high;
        int slot = (k % 2) * 2;
        g.Set(slot, hz * 1.0015, 0.5 * amplitude, 0);
        g.Set(slot + 1, hz * 0.9985, 0.5 * amplitude, 0, 0.25);
        ++k;
    }
    const float perAttack = 0.5f / float(a), perRelease = 0.5f / float(r);
    for (long i = 0; i < n; ++i) {
        // Raised-cosine swells, read from the sine table a quarter turn on.
        float env = 1;
        if (i < a) env = 0.5f - 0.5f * sine(0.25f + float(i) * perAttack);
        if (i >= holdEnd) env *= 0.5f + 0.5f * sine(Wrap(0.25f + float(i - holdEnd) * perRelease));
        float v = float(low.Next() + (k > 2 ? high.Next() : 0.0));
        t.Add(begin + i, v * env);
    }
}

// A brassy held note: six harmonics, a short swell, an optional vibrato and a "wah" that closes it.
void Brass(Track& t, float start, float seconds, float hz, float amplitude, float vibrato = 0, float wah = 0) {
    const SineTable& sine = Sine();
    const long begin = At(start), n = At(seconds), a = std::max(1L, At(0.035f)), rel = std::max(1L, At(0.08f));
    float phase = 0, vibPhase = 0;
    const float vibInc = 5.5f / kRate, baseInc = hz / kRate;
    const float perSample = 1.0f / float(std::max(1L, n)), perAttack = 1.0f / float(a), perRelease = 1.0f / float(rel);
    float weights[6];
    for (int k = 1; k <= 6; ++k) weights[k - 1] = amplitude / std::pow(float(k), 1.3f);
    for (long i = 0; i < n; ++i) {
        float env = i < a ? float(i) * perAttack : 1.0f;
        if (i > n - rel) env *= float(n - i) * perRelease;
        const float progress = float(i) * perSample;
        // Upper harmonics fade as the note goes on (and faster with a wah), which sounds like a mute closing.
        const float bright = 1.0f - wah * progress;
        // Harmonics by the recursion sin(k x) = 2 cos(x) sin((k-1) x) - sin((k-2) x): two lookups, not six.
        float quarter = phase + 0.25f;
        if (quarter >= 1) quarter -= 1;
        const float s1 = sine(phase), twoCos = 2.0f * sine(quarter);
        float prev = 0, cur = s1, upper = 0;
        for (int k = 2; k <= 6; ++k) {
            float next = twoCos * cur - prev;
            prev = cur;
            cur = next;
            upper += cur * weights[k - 1];
        }
        t.Add(begin + i, (s1 * weights[0] + upper * bright) * env);
        // Phases step by less than a cycle, so one subtraction keeps them in [0, 1).
        phase += baseInc * (1.0f + vibrato * sine(vibPhase) * std::min(1.0f, progress * 3.0f));
        if (phase >= 1) phase -= 1;
        vibPhase += vibInc;
        if (vibPhase >= 1) vibPhase -= 1;
    }
}

// A burst of band-passed noise with an exponential fall (clicks, scuffs, rattles).
void NoiseBurst(Track& t, Noise& rng, float start, float seconds, float hz, float q, float amplitude, float decay) {
    long begin = At(start), n = At(seconds);
    Svf svf;
    float f = Svf::Coefficient(hz);
    float env = amplitude, fall = std::exp(-1.0f / (decay * kRate));
    for (long i = 0; i < n; ++i) {
        svf.Process(rng.White(), f, q);
        t.Add(begin + i, svf.band * env);
        env *= fall;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float max = 0;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max < 1e-9f) return;
    float k = peak / max;
    for (float& v : s) v *= k;
}

// Short fades at both ends, so a one-shot never starts or stops with a click.
void FadeEdges(std::vector<float>& s, float inSeconds = 0.001f, float outSeconds = 0.006f) {
    long n = long(s.size()), in = std::min(n, At(inSeconds)), out = std::min(n, At(outSeconds));
    for (long i = 0; i < in; ++i) s[size_t(i)] *= float(i) / float(in);
    for (long i = 0; i < out; ++i) s[size_t(n - 1 - i)] *= float(i) / float(out);
}

std::vector<float> Finish(Track& t, float peak, bool fade = true) {
    std::vector<float> s = std::move(t.samples());
    Normalize(s, peak);
    if (fade) FadeEdges(s);
    return s;
}

// ------------------------------------------------------------------ the clips

std::vector<float> Click(Noise& rng) {
    Track t(0.04f);
    Strike(t, 0, 2100, 0.8f, {{1, 1, 0.004f}, {1.51f, 0.4f, 0.003f}}, 0.0005f);
    Strike(t, 0, 1050, 0.5f, {{1, 1, 0.007f}}, 0.0005f);
    NoiseBurst(t, rng, 0, 0.01f, 4000, 0.8f, 0.5f, 0.0015f);
    return Finish(t, 0.6f);
}

std::vector<float> Woosh(Noise& rng) {
    const float seconds = 0.45f;
    Track t(seconds);
    Svf svf;
    long n = t.size();
    for (long i = 0; i < n; ++i) {
        float p = float(i) / float(n);
        float shape = std::sin(kPiF * p);
        float hz = 350.0f + 2300.0f * shape * shape;
        svf.Process(rng.White(), Svf::Coefficient(hz), 0.9f);
        t.Add(i, svf.band * std::pow(shape, 1.5f));
    }
    return Finish(t, 0.55f);
}

std::vector<float> Murmur(Noise& rng) {
    // Formants (F1, F2) of a handful of vowels: the syllables are nonsense, the voice is not.
    static const float kVowels[][2] = {{730, 1090}, {530, 1840}, {300, 2250}, {570, 840}, {320, 900}, {660, 1700}};
    Track t(1.4f);
    const SineTable& sine = Sine();
    float position = 0.03f;
    const float voice = 160.0f;
    const int syllables = 5;
    for (int s = 0; s < syllables; ++s) {
        const float seconds = rng.Range(0.10f, 0.16f);
        const auto& vowel = kVowels[rng.Next() % 6];
        const float pitchStart = voice * rng.Range(0.97f, 1.15f);
        const float pitchEnd = pitchStart * (s == syllables - 1 ? 0.8f : rng.Range(0.88f, 1.02f));
        if (rng.Next() % 2) {
            // A consonant: a breath of hiss just before the vowel.
            NoiseBurst(t, rng, position, 0.025f, rng.Range(2500, 4200), 0.6f, 0.12f, 0.008f);
            position += 0.015f;
        }
        long begin = At(position), n = At(seconds), attack = At(0.012f), release = At(0.04f);
        Svf f1, f2;
        float c1 = Svf::Coefficient(vowel[0]), c2 = Svf::Coefficient(vowel[1]);
        float phase = 0, vib = 0;
        for (long i = 0; i < n; ++i) {
            float p = float(i) / float(n);
            float hz = pitchStart + (pitchEnd - pitchStart) * p;
            hz *= 1.0f + 0.01f * sine(vib);
            phase = Wrap(phase + hz / kRate);
            vib = Wrap(vib + 6.0f / kRate);
            // A sawtooth stands in for the vocal folds; a breath of noise keeps it human.
            float source = 2.0f * phase - 1.0f + 0.08f * rng.White();
            f1.Process(source, c1, 0.16f);
            f2.Process(source, c2, 0.12f);
            float env = 1;
            if (i < attack) env = float(i) / float(attack);
            if (i > n - release) env *= float(n - i) / float(release);
            t.Add(begin + i, (f1.band + 0.55f * f2.band) * env);
        }
        position += seconds + rng.Range(0.03f, 0.07f);
    }
    t.Truncate(position + 0.02f);
    return Finish(t, 0.6f);
}

const std::initializer_list<Partial> kBell = {{1, 1, 0.5f}, {2.0f, 0.35f, 0.25f}, {3.0f, 0.15f, 0.12f}, {4.2f, 0.06f, 0.06f}};

std::vector<float> ObjectiveStart(Noise&) {
    Track t(0.9f);
    Strike(t, 0.0f, MidiToHz(79), 0.6f, kBell);   // G5
    Strike(t, 0.12f, MidiToHz(84), 0.7f, kBell);  // C6
    return Finish(t, 0.6f);
}

std::vector<float> ObjectiveComplete(Noise&) {
    Track t(1.6f);
    const int notes[] = {72, 76, 79, 84};  // C E G C: a major arpeggio up to the octave
    for (int i = 0; i < 4; ++i) Strike(t, 0.1f * float(i), MidiToHz(notes[i]), i == 3 ? 0.8f : 0.55f, kBell);
    Pad(t, 0.3f, 0.5f, {MidiToHz(60), MidiToHz(64), MidiToHz(67)}, 0.22f, 0.05f, 0.7f);
    return Finish(t, 0.65f);
}

std::vector<float> UtilityBought(Noise&) {
    Track t(0.7f);
    // The "ka-ching" of a coin: a short low note, then a ringing higher one.
    const std::initializer_list<Partial> coin = {{1, 1, 0.25f}, {3, 0.3f, 0.12f}, {5, 0.1f, 0.06f}};
    Strike(t, 0.0f, MidiToHz(83), 0.5f, {{1, 1, 0.04f}, {3, 0.3f, 0.03f}});  // B5
    Strike(t, 0.075f, MidiToHz(88), 0.7f, coin);                              // E6
    return Finish(t, 0.6f);
}

std::vector<float> Bolt(Noise& rng) {
    Track t(0.65f);
    // A ratchet: a run of pawl clicks with a metallic ring, ending on a firmer clunk as it seats.
    float at = 0.01f;
    for (int i = 0; i < 7; ++i) {
        float amp = 0.6f + 0.2f * rng.Range(0, 1);
        NoiseBurst(t, rng, at, 0.02f, 3500, 0.5f, amp, 0.003f);
        Strike(t, at, 2400 * rng.Range(0.98f, 1.02f), amp * 0.25f, {{1, 1, 0.015f}, {1.53f, 0.6f, 0.01f}});
        at += 0.065f + rng.Range(-0.006f, 0.006f);
    }
    Strike(t, at, 180, 0.8f, {{1, 1, 0.03f}, {2.7f, 0.5f, 0.02f}});
    NoiseBurst(t, rng, at, 0.04f, 1500, 0.7f, 0.8f, 0.006f);
    return Finish(t, 0.6f);
}

std::vector<float> Spray(Noise& rng) {
    const float seconds = 1.2f;
    Track t(seconds);
    OnePole hiss(2800), body(7000);
    long n = t.size(), attack = At(0.04f), release = At(0.18f);
    const SineTable& sine = Sine();
    float flutter = 0;
    for (long i = 0; i < n; ++i) {
        float x = rng.White();
        float v = body.Low(hiss.High(x));
        float env = 1;
        if (i < attack) env = float(i) / float(attack);
        if (i > n - release) env *= float(n - i) / float(release);
        // The can's valve fluttering a little.
        env *= 0.9f + 0.1f * sine(flutter);
        flutter = Wrap(flutter + 9.0f / kRate);
        t.Add(i, v * env);
    }
    return Finish(t, 0.5f);
}

std::vector<float> Scraping(Noise& rng) {
    const float seconds = 1.2f;
    Track t(seconds);
    Svf svf;
    OnePole grit(40);
    long n = t.size();
    const float f = Svf::Coefficient(1300);
    const int strokes = 3;
    for (long i = 0; i < n; ++i) {
        float p = float(i) / float(n) * strokes;
        float inStroke = p - std::floor(p);
        // Each stroke rises and falls; the grit makes its loudness jitter like a blade on rust.
        float stroke = std::sin(kPiF * inStroke);
        float rough = 0.6f + 3.0f * std::fabs(grit.Low(rng.White()));
        svf.Process(rng.White(), f, 0.7f);
        t.Add(i, svf.band * stroke * rough);
    }
    return Finish(t, 0.5f);
}

std::vector<float> Polishing(Noise& rng) {
    const float seconds = 1.4f;
    Track t(seconds);
    OnePole soft(1600), cut(150);
    long n = t.size();
    for (long i = 0; i < n; ++i) {
        float time = float(i) / kRate;
        // Circles of a cloth: a soft swish two and a half times a second.
        float swish = 0.5f + 0.5f * std::sin(float(kTwoPi) * 2.5f * time);
        float v = cut.High(soft.Low(rng.White()));
        float env = std::min(1.0f, time / 0.08f) * std::min(1.0f, (seconds - time) / 0.15f);
        t.Add(i, v * swish * swish * env);
    }
    return Finish(t, 0.45f);
}

std::vector<float> EngineIdle(Noise& rng) {
    // Two seconds that loop: 60 cylinder firings and a crank hum at multiples of 15 Hz, all of which
    // fit the loop a whole number of times; tails that run past the end wrap onto the start.
    const float seconds = 2.0f;
    Track t(seconds, true);
    const int firings = 60;
    for (int j = 0; j < firings; ++j) {
        float at = seconds * float(j) / float(firings);
        float amp = rng.Range(0.8f, 1.0f);
        Strike(t, at, 68, amp, {{1, 1, 0.02f}, {2, 0.35f, 0.012f}}, 0.001f, 0.85f);
        NoiseBurst(t, rng, at, 0.06f, 350, 1.0f, amp * 0.6f, 0.01f);
    }
    const SineTable& sine = Sine();
    const float hum[][2] = {{30, 0.22f}, {45, 0.1f}, {90, 0.06f}};
    for (long i = 0; i < t.size(); ++i) {
        float v = 0;
        for (const auto& h : hum) {
            double phase = double(i) * h[0] / kRate;
            v += sine(float(phase - double(long(phase)))) * h[1];
        }
        t.Add(i, v);
    }
    // A low-pass run twice round the loop, so its state at the start is the one the end leaves.
    auto& s = t.samples();
    OnePole lp(900);
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : s) {
            float y = lp.Low(v);
            if (pass == 1) v = y;
        }
    return Finish(t, 0.5f, false);
}

std::vector<float> Footstep(Noise& rng) {
    Track t(0.2f);
    Strike(t, 0, 85, 0.9f, {{1, 1, 0.03f}}, 0.002f, 0.8f);
    NoiseBurst(t, rng, 0, 0.1f, 500, 1.2f, 0.7f, 0.02f);
    NoiseBurst(t, rng, 0.012f, 0.05f, 3200, 0.9f, 0.18f, 0.01f);
    return Finish(t, 0.6f);
}

// Willow on leather: a hollow wooden knock.
void Knock(Track& t, Noise& rng, float at, float hz, float amp) {
    Strike(t, at, hz, amp, {{1, 1, 0.03f}, {1.58f, 0.5f, 0.018f}, {0.5f, 0.35f, 0.04f}}, 0.0008f, 0.97f);
    NoiseBurst(t, rng, at, 0.01f, 2500, 0.7f, amp * 0.7f, 0.002f);
}

std::vector<float> Bat(Noise& rng) {
    Track t(0.3f);
    Knock(t, rng, 0, 1050, 1.0f);
    return Finish(t, 0.7f);
}

std::vector<float> Bowled(Noise& rng) {
    Track t(0.8f);
    // Ball into the stumps, then the stumps and bails clattering down.
    const float hits[][3] = {{0.0f, 900, 1.0f}, {0.05f, 1250, 0.7f}, {0.11f, 780, 0.55f}, {0.2f, 1400, 0.4f}, {0.33f, 1000, 0.3f}};
    for (const auto& h : hits) Knock(t, rng, h[0], h[1] * rng.Range(0.97f, 1.03f), h[2]);
    for (int i = 0; i < 5; ++i)
        NoiseBurst(t, rng, 0.06f + 0.07f * float(i) + rng.Range(0, 0.02f), 0.015f, 5000, 0.6f, 0.2f, 0.003f);
    return Finish(t, 0.7f);
}

std::vector<float> MatchWon(Noise&) {
    Track t(2.6f);
    // "Ta-ta-ta-taaa" on brass, landing on a bright major chord with bells over it.
    Brass(t, 0.00f, 0.14f, MidiToHz(67), 0.5f);
    Brass(t, 0.16f, 0.14f, MidiToHz(67), 0.5f);
    Brass(t, 0.32f, 0.14f, MidiToHz(67), 0.5f);
    Brass(t, 0.48f, 0.6f, MidiToHz(72), 0.6f, 0.006f);
    for (int note : {60, 64, 67, 72}) Brass(t, 1.1f, 1.3f, MidiToHz(note), 0.3f, 0.004f);
    Strike(t, 1.1f, MidiToHz(84), 0.35f, kBell);
    Strike(t, 1.25f, MidiToHz(88), 0.3f, kBell);
    Strike(t, 1.4f, MidiToHz(91), 0.3f, kBell);
    return Finish(t, 0.65f);
}

std::vector<float> MatchLost(Noise&) {
    Track t(2.3f);
    // The falling "wah, wah, wah, waaah".
    Brass(t, 0.00f, 0.38f, MidiToHz(67), 0.5f, 0, 0.7f);  // G4
    Brass(t, 0.42f, 0.38f, MidiToHz(66), 0.5f, 0, 0.7f);  // F#4
    Brass(t, 0.84f, 0.38f, MidiToHz(65), 0.5f, 0, 0.7f);  // F4
    Brass(t, 1.26f, 1.0f, MidiToHz(64), 0.55f, 0.02f, 0.8f);  // E4, wobbling
    return Finish(t, 0.6f);
}

std::vector<float> Music(Noise& rng) {
    // Four bars at 80 beats a minute (twelve seconds) that loop: C, Am, F, G under a music-box tune.
    // Everything is written onto a wrapping track, so notes ringing past the end ring on at the start.
    const float beat = 0.75f, bar = 4 * beat, eighth = beat / 2;
    const int bars = 4;
    Track t(bar * bars, true);
    const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    const int bass[4] = {36, 33, 29, 31};
    const int melody[4][8] = {{76, -1, 79, -1, 81, 79, 76, -1},
                              {72, -1, 76, -1, 74, 72, 69, -1},
                              {69, -1, 72, -1, 74, -1, 72, 69},
                              {67, -1, 71, -1, 74, -1, 67, -1}};
    const std::initializer_list<Partial> tine = {{1, 1, 0.5f}, {2, 0.3f, 0.3f}, {3, 0.1f, 0.12f}, {4, 0.04f, 0.07f}};
    for (int b = 0; b < bars; ++b) {
        float start = bar * float(b);
        const int* chord = chords[b];
        Pad(t, start, bar - 0.2f, {MidiToHz(chord[0] + 12), MidiToHz(chord[1] + 12), MidiToHz(chord[2] + 12)}, 0.12f,
            0.35f, 0.6f);
        Strike(t, start, MidiToHz(bass[b]), 0.5f, {{1, 1, 0.5f}, {2, 0.3f, 0.2f}}, 0.01f);
        Strike(t, start + 2 * beat, MidiToHz(bass[b] + 7), 0.35f, {{1, 1, 0.4f}, {2, 0.3f, 0.15f}}, 0.01f);
        for (int e = 0; e < 8; ++e) {
            if (melody[b][e] >= 0)
                Strike(t, start + eighth * float(e), MidiToHz(melody[b][e]), 0.32f, tine, 0.004f, 1.0f, 1.5f);
            // A soft shaker on the off-beats keeps it moving.
            if (e % 2 == 1) NoiseBurst(t, rng, start + eighth * float(e), 0.05f, 6000, 1.0f, 0.05f, 0.012f);
        }
    }
    return Finish(t, 0.45f, false);
}

using Maker = std::vector<float> (*)(Noise&);

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"click", Click},
        {"woosh", Woosh},
        {"murmur", Murmur},
        {"objective_start", ObjectiveStart},
        {"objective_complete", ObjectiveComplete},
        {"utility_bought", UtilityBought},
        {"bolt", Bolt},
        {"spray", Spray},
        {"scraping", Scraping},
        {"polishing", Polishing},
        {"engine", EngineIdle},
        {"footstep", Footstep},
        {"bat", Bat},
        {"bowled", Bowled},
        {"match_won", MatchWon},
        {"match_lost", MatchLost},
        {"music", Music},
    };
    return makers;
}

}  // namespace

const std::vector<std::string>& ClipSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, maker] : Makers()) out.push_back(name);
        return out;
    }();
    return names;
}

size_t ClipSynth::SampleCount(const std::string& name) {
    // Each maker's output length (a test checks every entry against Generate).
    static const std::unordered_map<std::string, size_t> counts = {
        {"bat", 13230},
        {"bolt", 28665},
        {"bowled", 35280},
        {"click", 1764},
        {"engine", 88200},
        {"footstep", 8820},
        {"match_lost", 101430},
        {"match_won", 114660},
        {"murmur", 43122},
        {"music", 529200},
        {"objective_complete", 70560},
        {"objective_start", 39690},
        {"polishing", 61740},
        {"scraping", 52920},
        {"spray", 52920},
        {"utility_bought", 30870},
        {"woosh", 19845},
    };
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

bool ClipSynth::IsLoopable(const std::string& name) { return name == "engine" || name == "music"; }

AudioClip ClipSynth::Generate(const std::string& name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) {
        Log::Warning("ClipSynth has no sound called '" + name + "'; an empty clip stands in");
        return AudioClip::Silent(name, 0);
    }
    Noise rng(SeedOf(name));
    return AudioClip(name, it->second(rng), kSampleRate);
}

}  // namespace fw
