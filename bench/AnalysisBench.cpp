// Times the image operations on 100 x 100 thumbnails, the size every picture of a search has,
// and one preparation of a candidate for the "Similar" strength.
#include "BrightnessContrastSaturation.h"
#include "ColorBGR.h"
#include "GrayValue.h"
#include "HistAutoEqualize.h"
#include "IEBitmap.h"
#include "ImageEnProc.h"
#include "MeanColor.h"
#include "Similarity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int Side = 100;

// A thumbnail of repeatable noise around a base level, so that every gray level is in use.
TIEBitmap Thumbnail(std::uint32_t seed, int base)
{
    TIEBitmap bitmap(Side, Side, ie24RGB);
    std::uint32_t state = seed;
    for (int y = 0; y < Side; ++y) {
        std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = 0; x < 3 * Side; ++x) {
            state = state * 1664525U + 1013904223U;
            row[x] = static_cast<std::uint8_t>(base + static_cast<int>(state >> 24) % 96);
        }
    }
    return bitmap;
}

int MeanBrightness(TImageEnProc& proc)
{
    TColorBGR mean;
    proc.MeanColor(mean);
    return (mean.b + mean.g + mean.r) / 3;
}

// Times the straightforward form of an operation, once it has given exactly what ours gives.
template <class Result, class Peer>
void TimePeer(benchmark::State& state, const Result& ours, Peer peer)
{
    if (!(peer() == ours)) {
        state.SkipWithError("the straightforward form gives another result");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(peer());
}

void CompareImages(benchmark::State& state)
{
    TIEBitmap reference = Thumbnail(1, 60);
    const TIEBitmap candidate = Thumbnail(2, 80);
    TImageEnProc proc(&reference);
    for (auto _ : state)
        benchmark::DoNotOptimize(proc.CompareImages(candidate));
}
BENCHMARK(CompareImages);

// The peer of CompareImages: each pixel's share divided out as it is added.
double SimilarityDividing(const TIEBitmap& first, const TIEBitmap& second)
{
    double sum = 0.0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            sum += std::abs(GrayValue(first.RowPointer(y) + 3 * x) -
                            GrayValue(second.RowPointer(y) + 3 * x)) /
                   255.0;
    return 1.0 - sum / (Side * Side);
}

void CompareImagesDividing(benchmark::State& state)
{
    const TIEBitmap reference = Thumbnail(1, 60);
    const TIEBitmap candidate = Thumbnail(2, 80);
    TimePeer(state, GraySimilarity(reference, candidate, nullptr),
             [&] { return SimilarityDividing(reference, candidate); });
}
BENCHMARK(CompareImagesDividing);

void MeanColor(benchmark::State& state)
{
    TIEBitmap picture = Thumbnail(3, 70);
    TImageEnProc proc(&picture);
    for (auto _ : state) {
        TColorBGR mean;
        proc.MeanColor(mean);
        benchmark::DoNotOptimize(mean);
    }
}
BENCHMARK(MeanColor);

// The peer of MeanColor: each channel summed in a double, pixel by pixel.
TColorBGR MeanInDoubles(const TIEBitmap& picture)
{
    double sums[3] = {0.0, 0.0, 0.0};
    for (int y = 0; y < Side; ++y) {
        const std::uint8_t* row = picture.RowPointer(y);
        for (int x = 0; x < 3 * Side; ++x)
            sums[x % 3] += row[x];
    }
    const auto channel = [](double sum) { return static_cast<std::uint8_t>(sum / (Side * Side)); };
    return TColorBGR{channel(sums[0]), channel(sums[1]), channel(sums[2])};
}

void MeanColorInDoubles(benchmark::State& state)
{
    const TIEBitmap picture = Thumbnail(3, 70);
    TColorBGR measured;
    MeanColorOfRect(picture, nullptr, 0, 0, Side, Side, measured);
    TimePeer(state, measured, [&] { return MeanInDoubles(picture); });
}
BENCHMARK(MeanColorInDoubles);

void AdjustBrightnessContrastSaturation(benchmark::State& state)
{
    TIEBitmap picture = Thumbnail(4, 90);
    TImageEnProc proc(&picture);
    int step = 0;
    for (auto _ : state) {
        // Alternating darker and lighter keeps the picture from running into black.
        proc.AdjustBrightnessContrastSaturation(step % 2 == 0 ? -4 : 4, 0, 0);
        ++step;
    }
}
BENCHMARK(AdjustBrightnessContrastSaturation);

void HistAutoEqualize(benchmark::State& state)
{
    const TIEBitmap original = Thumbnail(5, 40);
    TIEBitmap picture = original;
    TImageEnProc proc(&picture);
    for (auto _ : state) {
        state.PauseTiming();
        picture = original;
        state.ResumeTiming();
        proc.HistAutoEqualize();
    }
}
BENCHMARK(HistAutoEqualize);

// The references of the "Similar" preparation: a noisy picture as most are, and two of one
// colour that no candidate can cross, so that the darker or the lighter pass runs all its steps:
// 0 noisy, 1 black, 2 white.
TIEBitmap Reference(std::int64_t kind)
{
    if (kind == 0)
        return Thumbnail(6, 60);
    TIEBitmap flat(Side, Side, ie24RGB);
    for (int y = 0; y < Side; ++y)
        std::fill_n(flat.RowPointer(y), 3 * Side, kind == 1 ? 0 : 255);
    return flat;
}

// One candidate as the "Similar" strength prepares it: equalized, then made darker in steps
// of 4 * j percent while it is brighter than the reference and lighter while it is darker,
// measured after every step, and compared.
void SimilarPreparation(benchmark::State& state)
{
    TIEBitmap reference = Reference(state.range(0));
    TImageEnProc referenceProc(&reference);
    referenceProc.HistAutoEqualize();
    const int referenceBrightness = MeanBrightness(referenceProc);
    const TIEBitmap loaded = Thumbnail(7, 150);

    std::int64_t steps = 0;
    for (auto _ : state) {
        TIEBitmap candidate = loaded;
        TImageEnProc proc(&candidate);
        proc.HistAutoEqualize();
        int brightness = MeanBrightness(proc);
        if (brightness > referenceBrightness) {
            for (int j = 0; j <= 30; ++j, ++steps) {
                proc.AdjustBrightnessContrastSaturation(-4 * j, 0, 0);
                brightness = MeanBrightness(proc);
                if (brightness < referenceBrightness)
                    break;
            }
        }
        if (brightness < referenceBrightness) {
            for (int j = 0; j <= 30; ++j, ++steps) {
                proc.AdjustBrightnessContrastSaturation(4 * j, 0, 0);
                brightness = MeanBrightness(proc);
                if (brightness > referenceBrightness)
                    break;
            }
        }
        benchmark::DoNotOptimize(referenceProc.CompareImages(candidate));
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SimilarPreparation)->ArgName("reference")->DenseRange(0, 2);

} // namespace

BENCHMARK_MAIN();
