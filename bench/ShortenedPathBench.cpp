// Times shortening a path to the width of the "Comparison with:" label (265 pixels, Calibri
// 8 pt), for a usual path and for a path of 1,990 folders (about 4,000 bytes), beside the
// straightforward form that builds and measures every shorter form.
#include "PathShorteningByEveryForm.h"

#include "rtl/ShortenedPath.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>

#include <string>

namespace {

constexpr int LabelWidth = 265;

QFont LabelFont()
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(8);
    return font;
}

std::string PathOfDepth(int folders)
{
    std::string path;
    for (int folder = 0; folder < folders; ++folder) {
        path += "/d" + std::to_string(folder % 10);
    }
    return path + "/holiday picture.bmp";
}

template <class Shortening> void TimeShortening(benchmark::State& state, Shortening shorten)
{
    const std::string path = PathOfDepth(static_cast<int>(state.range(0)));
    const QFont font = LabelFont();
    if (shorten(path, font, LabelWidth) != ShortenPathToWidth(path, font, LabelWidth)) {
        state.SkipWithError("the two forms give different texts");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(shorten(path, font, LabelWidth));
}

void ShortenPath(benchmark::State& state)
{
    TimeShortening(state, ShortenPathToWidth);
}
BENCHMARK(ShortenPath)->Arg(12)->Arg(1990)->Unit(benchmark::kMicrosecond);

void ShortenPathByEveryForm(benchmark::State& state)
{
    TimeShortening(state, TestSupport::ShortenPathByEveryForm);
}
BENCHMARK(ShortenPathByEveryForm)->Arg(12)->Arg(1990)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
