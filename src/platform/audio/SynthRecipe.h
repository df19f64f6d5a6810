#pragma once
// A sound described as data: layered voices, each an oscillator with a pitch
// (fixed, sliding, or a sequence of notes), an ADSR envelope, a volume and a
// simple low-pass. Kept as small XML texts under assets/ and rendered at start-up
// by Synth, so the game ships its sounds as recipes, not recordings.
//
//   <sound name="jump" volume="0.8">
//     <voice wave="square" freq="320" slide="720" duration="0.18" duty="0.3"
//            attack="0.004" decay="0.06" sustain="0.4" release="0.08" lowpass="5000"/>
//   </sound>
//   <sound name="bgm" tempo="128">
//     <voice wave="triangle" notes="C5 8, E5 8, G5 4, R 4" release="0.04"/>
//     <voice wave="sine" volume="0.5">C3 2, G2 2</voice>
//   </sound>
//
// Notes are a name (C to B, with # or b), an octave and a length as a fraction
// of a whole note (1, 2, 4, 8, 16, 32; a trailing "." makes it dotted); "R" is a
// rest. A quarter note lasts one beat of the tempo (beats per minute).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthEnvelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0.05f;    // seconds from full down to the sustain level
    float sustain = 0.7f;   // level held until the release
    float release = 0.05f;  // seconds down to silence, ending with the voice or note
};

struct SynthNote {
    float frequency = 0;  // Hz; 0 is a rest
    float beats = 1;      // quarter notes
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float frequency = 440;  // Hz; for noise, 0 is white noise, more is a coarser hiss
    float slideTo = 0;      // Hz reached at the voice's end; 0 keeps the pitch
    float duty = 0.5f;      // square only: share of the period spent high
    float start = 0;        // seconds after the sound begins
    float duration = 0;     // seconds; 0: to the end of the sound, or the notes' length
    SynthEnvelope envelope;
    float volume = 1;
    float lowpass = 0;             // cut-off in Hz; 0 is off
    float vibratoDepth = 0;        // semitones
    float vibratoRate = 5;         // Hz
    std::vector<SynthNote> notes;  // a tune: every note gets the envelope
};

struct SynthRecipe {
    std::string name;
    float duration = 0;   // seconds; 0: as long as the longest voice
    float volume = 0.8f;  // the peak the mix is normalised to
    float tempo = 120;    // beats per minute for notes
    std::vector<SynthVoice> voices;

    // Seconds the rendered sound lasts.
    float Length() const;
    // Seconds of one beat; a tempo set in code out of range is held to 20..400.
    double BeatSeconds() const;
    // Seconds of a voice on its own, before the sound's length cuts it.
    float VoiceLength(const SynthVoice& v) const;

    // One <sound> element (as the root, or the first under any root). Every
    // problem is written to the error log with the recipe's name; a bad value
    // keeps its default, a recipe without a playable voice gives nullopt.
    static std::optional<SynthRecipe> Parse(std::string_view xml);
    // Every <sound> under the root (a <sounds> list or a single <sound>).
    static std::vector<SynthRecipe> ParseAll(std::string_view xml);
    // "C5 8, E5 8, G5 4". Bad entries are logged (with context) and skipped.
    static std::vector<SynthNote> ParseNotes(std::string_view text, std::string_view context = {});

    // Limits that keep a typo from rendering an hour of sound.
    static constexpr float kMaxSeconds = 120.0f;
    static constexpr size_t kMaxVoices = 16;
    static constexpr size_t kMaxNotes = 4096;
};

}  // namespace platform
