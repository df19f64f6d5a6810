#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/files/Resources.h"

namespace platform {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The shortest fade in or out; anything quicker is heard as a click.
constexpr double kMinEdge = 0.0015;

// Gain of an ADSR envelope over a stretch of `length` seconds at time t. The
// release is placed so that the stretch ends at exactly zero.
class Envelope {
  public:
    Envelope(const SynthEnvelope& e, double length) : length_(length) {
        attack_ = std::max<double>(e.attack, kMinEdge);
        release_ = std::max<double>(e.release, kMinEdge);
        if (attack_ + release_ > length) {
            const double k = length / (attack_ + release_);
            attack_ *= k;
            release_ *= k;
        }
        decay_ = std::max<double>(e.decay, 0.0);
        sustain_ = std::clamp<double>(e.sustain, 0.0, 1.0);
        gateEnd_ = length - release_;
        gateLevel_ = Held(gateEnd_);
    }
    double operator()(double t) const {
        if (t >= gateEnd_)
            return release_ > 0 ? std::max(0.0, gateLevel_ * (length_ - t) / release_) : 0.0;
        return Held(t);
    }

  private:
    double Held(double t) const {
        if (t < attack_) return attack_ > 0 ? t / attack_ : 1.0;
        t -= attack_;
        if (t < decay_) return 1.0 - (1.0 - sustain_) * t / decay_;
        return sustain_;
    }
    double length_, attack_, decay_, sustain_, release_, gateEnd_, gateLevel_;
};

// The step correction that takes the worst aliasing off square and saw edges.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double p) {
    return p - std::floor(p);
}

// One voice's oscillator, filter and noise, carried across its notes so a tune
// is one continuous sound.
class Oscillator {
  public:
    Oscillator(const SynthVoice& v, uint32_t seed, int sampleRate)
        : v_(v), rate_(sampleRate), rng_(seed ? seed : 0x2545F491u) {
        if (v.lowpass > 0) alpha_ = 1.0 - std::exp(-kTwoPi * v.lowpass / sampleRate);
        noise_ = Random();
    }
    // Next sample at frequency f (Hz).
    double Next(double f) {
        const double dt = std::clamp(f / rate_, 0.0, 0.5);
        double x = 0;
        switch (v_.wave) {
            case Waveform::Sine:
                x = std::sin(kTwoPi * phase_);
                break;
            case Waveform::Square: {
                const double duty = v_.duty;
                x = phase_ < duty ? 1.0 : -1.0;
                x += PolyBlep(phase_, dt) - PolyBlep(Wrap(phase_ - duty + 1.0), dt);
                break;
            }
            case Waveform::Triangle:
                x = phase_ < 0.25 ? 4 * phase_ : (phase_ < 0.75 ? 2 - 4 * phase_ : 4 * phase_ - 4);
                break;
            case Waveform::Saw: {
                // Starts at zero like the others: the ramp's jump sits mid-period.
                const double p = Wrap(phase_ + 0.5);
                x = 2 * p - 1 - PolyBlep(p, dt);
                break;
            }
            case Waveform::Noise:
                if (f <= 0) {
                    x = Random();
                } else {
                    // A new value sixteen times a period: higher is finer hiss.
                    noisePhase_ += 16 * f / rate_;
                    if (noisePhase_ >= 1) {
                        noisePhase_ -= std::floor(noisePhase_);
                        noise_ = Random();
                    }
                    x = noise_;
                }
                break;
        }
        phase_ = Wrap(phase_ + f / rate_);
        if (alpha_ > 0) {
            // Two poles: a gentle 12 dB per octave, enough to round a square off.
            lp1_ += alpha_ * (x - lp1_);
            lp2_ += alpha_ * (lp1_ - lp2_);
            x = lp2_;
        }
        return x;
    }

  private:
    double Random() {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return double(rng_) / 2147483648.0 - 1.0;
    }
    const SynthVoice& v_;
    double rate_;
    uint32_t rng_;
    double phase_ = 0, noisePhase_ = 0, noise_ = 0;
    double alpha_ = 0, lp1_ = 0, lp2_ = 0;
};

uint32_t Seed(const std::string& name, size_t voice) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h ^ uint32_t((voice + 1) * 0x9E3779B9u);
}

double Vibrato(const SynthVoice& v, double t) {
    if (v.vibratoDepth <= 0 || v.vibratoRate <= 0) return 1.0;
    return std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0);
}

// Adds `count` samples of a stretch (a whole voice, or one note) at out.
// Pitch goes from f0 to f1 exponentially; the envelope ends the stretch at zero.
void RenderStretch(Oscillator& osc, const SynthVoice& v, double f0, double f1, double voiceT0,
                   float* out, size_t count, int rate) {
    if (count == 0) return;
    const double length = double(count) / rate;
    const Envelope env(v.envelope, length);
    const bool slide = f1 > 0 && f0 > 0 && f1 != f0;
    const double ratio = slide ? f1 / f0 : 1.0;
    // Time runs so that the last sample falls on the envelope's end.
    const double step = count > 1 ? length / double(count - 1) : 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) * step;
        double f = slide ? f0 * std::pow(ratio, t / length) : f0;
        f *= Vibrato(v, voiceT0 + t);
        out[i] += float(osc.Next(f) * env(t) * v.volume);
    }
}

}  // namespace

std::vector<float> Synth::RenderSamples(const SynthRecipe& recipe, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    const double total = recipe.Length();
    const size_t frames = size_t(std::llround(total * sampleRate));
    std::vector<float> mix(frames, 0.0f);

    for (size_t vi = 0; vi < recipe.voices.size(); ++vi) {
        const SynthVoice& v = recipe.voices[vi];
        const size_t begin = std::min(frames, size_t(std::llround(double(v.start) * sampleRate)));
        // A voice running past the sound's end is cut there, envelope and all.
        const size_t length = std::min(
            frames - begin, size_t(std::llround(double(recipe.VoiceLength(v)) * sampleRate)));
        Oscillator osc(v, Seed(recipe.name, vi), sampleRate);
        if (v.notes.empty()) {
            RenderStretch(osc, v, v.frequency, v.slideTo, 0.0, mix.data() + begin, length,
                          sampleRate);
            continue;
        }
        const double secondsPerBeat = recipe.BeatSeconds();
        double beat = 0;
        for (const SynthNote& n : v.notes) {
            // Note edges on whole samples from the running beat count, so long
            // tunes do not drift.
            const size_t a =
                std::min(length, size_t(std::llround(beat * secondsPerBeat * sampleRate)));
            beat += n.beats;
            const size_t b =
                std::min(length, size_t(std::llround(beat * secondsPerBeat * sampleRate)));
            if (n.frequency > 0)
                RenderStretch(osc, v, n.frequency, 0, double(a) / sampleRate,
                              mix.data() + begin + a, b - a, sampleRate);
        }
    }

    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        const float gain = std::clamp(recipe.volume, 0.0f, 1.0f) / peak;
        for (float& s : mix) s *= gain;
    }
    return mix;
}

AudioClipPtr Synth::Render(const SynthRecipe& recipe, int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    return AudioClip::FromFloat(recipe.name, RenderSamples(recipe, sampleRate), 1, sampleRate);
}

std::vector<AudioClipPtr> Synth::RenderAll(std::string_view xml) {
    std::vector<AudioClipPtr> clips;
    for (const SynthRecipe& r : SynthRecipe::ParseAll(xml))
        if (AudioClipPtr c = Render(r)) clips.push_back(std::move(c));
    return clips;
}

std::vector<AudioClipPtr> Synth::LoadBank(std::string_view resourceName) {
    const std::optional<std::string> text = Resources::LoadText(resourceName);
    if (!text) {
        Debug::LogError("Sound recipes \"" + std::string(resourceName) + "\" not found");
        return {};
    }
    return RenderAll(*text);
}

}  // namespace platform
