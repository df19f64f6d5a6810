// Sound in a run frame: a rotating pool of eight effect sources, one effect a
// frame over looping music, on the null backend; heap allocations per frame
// once warm. And what rendering the synthesised sounds costs at start-up.
#include <benchmark/benchmark.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

AudioClipPtr Silent(const char* name, float seconds) {
    return AudioClip::FromFloat(name, std::vector<float>(size_t(seconds * 44100), 0.0f), 1, 44100);
}

void BM_EffectPoolFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Time::Reset();
    Audio::UseNullBackend();
    Scene scene;
    GameObject* speaker = scene.CreateObject("MusicControl");
    AudioSource* pool[8];
    // Taken by reference to the pointer, so that each new source is stored in the array and not in
    // a loop copy.
    for (AudioSource*& s : pool) s = speaker->AddComponent<AudioSource>();
    AudioSource* music = speaker->AddComponent<AudioSource>();
    music->setClip(Silent("bgm", 4.0f));
    music->setLoop(true);
    music->Play();
    const AudioClipPtr jump = Silent("jump", 0.2f), coin = Silent("coin", 0.1f);

    int next = 0;
    auto frame = [&] {
        // The slot moves on before use, so the first frame takes slot 1, and slot 0 comes round
        // after slot 7.
        next = next == 7 ? 0 : next + 1;
        AudioSource* s = pool[next];
        // A slot comes round again after eight frames, about 0.133 s of game time: longer than the
        // 0.1 s coin but shorter than the 0.2 s jump, so a jump can still be sounding here.
        if (s->isPlaying()) s->Stop();
        // With an even number of slots, odd ones get the jump and even ones the coin on every
        // round.
        s->PlayOneShot(next % 2 ? jump : coin);
        scene.Step(1.0f / 60);
    };
    for (int i = 0; i < 600; ++i) frame();  // warm up
    // Read after the warm-up, so the allocations of building the scene and clips stay out of the
    // figure.
    const uint64_t allocs0 = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const uint64_t allocs = bench_support::AllocationCount() - allocs0;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
}
BENCHMARK(BM_EffectPoolFrame);

void BM_SynthRender(benchmark::State& state) {
    Debug::SetEcho(false);
    const char* xml =
        state.range(0) == 0
            ? "<sound name='jump' duration='0.25'>"
              "<voice wave='square' freq='320' slide='720' lowpass='5000'/>"
              "<voice wave='noise' duration='0.05' volume='0.3'/></sound>"
            : "<sound name='bgm' tempo='128'>"
              "<voice wave='triangle' notes='C5 8, E5 8, G5 8, C6 8, B5 8, G5 8, E5 4,"
              " F5 8, A5 8, C6 8, A5 8, G5 2'/>"
              "<voice wave='sine' volume='0.6' notes='C3 2, G2 2, F2 2, G2 2'/></sound>";
    // Parsed once ahead of the loop, so the timing covers rendering and not the reading of the
    // XML.
    const std::optional<SynthRecipe> recipe = SynthRecipe::Parse(xml);
    double seconds = 0;
    for (auto _ : state) {
        AudioClipPtr clip = Synth::Render(*recipe);
        seconds = clip->length();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["sound_seconds"] = seconds;
    state.SetLabel(state.range(0) == 0 ? "effect" : "tune");
}
BENCHMARK(BM_SynthRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
