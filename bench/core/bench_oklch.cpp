// Perceptual colour: OKLCH of all 16,777,216 colours (target under 1 s on
// one core), the oklch() text, the CSS Color 4 gamut mapping of colours
// sRGB cannot show, and the ramps (an 11-step ramp under 20 us).
//
//   bench_oklch --benchmark_filter=AllColours
#include "OkColor.h"
#include "Ramp.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kAllColors = 1u << 24;

TColor sampleColor(std::uint32_t i) { return ColorFromValue((i * 0x9E3779u) & 0xFFFFFFu); }

void BM_AllColoursToOklch(benchmark::State& state)
{
    for (auto _ : state) {
        double acc = 0;
        for (std::uint32_t v = 0; v < kAllColors; ++v) {
            const OkColor::Lch lch = OkColor::ToLch(ColorFromValue(v));
            acc += lch.L + lch.C + lch.H;
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kAllColors);
}
BENCHMARK(BM_AllColoursToOklch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CssOklchText(benchmark::State& state)
{
    std::uint32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(OkColor::CssOklch(sampleColor(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CssOklchText);

// Colours outside sRGB over the whole lightness and hue range.
void BM_GamutMapOutOfGamut(benchmark::State& state)
{
    std::vector<OkColor::Lch> candidates;
    for (int l = 1; l < 20; ++l)
        for (int h = 0; h < 360; h += 10)
            if (!OkColor::InGamut(OkColor::ToRgb(OkColor::Lch{l / 20.0, 0.35, double(h)})))
                candidates.push_back({l / 20.0, 0.35, double(h)});
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OkColor::GamutMap(candidates[i]));
        i = (i + 1) % candidates.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GamutMapOutOfGamut);

void BM_TintRamp11(benchmark::State& state)
{
    std::uint32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Tools::TintRamp(sampleColor(i++), {}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TintRamp11)->Unit(benchmark::kMicrosecond);

void BM_TintRamp25(benchmark::State& state)
{
    std::uint32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Tools::TintRamp(sampleColor(i++), {25, 0.98, 0.1, 30}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TintRamp25)->Unit(benchmark::kMicrosecond);

// Five targets against white, as the window's default.
void BM_ContrastRamp5(benchmark::State& state)
{
    std::uint32_t i = 0;
    const QList<double> targets{1.5, 3, 4.5, 7, 10};
    for (auto _ : state)
        benchmark::DoNotOptimize(Tools::ContrastRamp(sampleColor(i++), clWhite, targets));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContrastRamp5)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
