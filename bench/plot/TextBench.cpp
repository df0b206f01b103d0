// Text at 16 bits against the same text at 32 bits (argument: bits per pixel), so that
// the ratio of the two cases reads off directly; target: 16 bits at most 1.3 times 32:
// - 2000 text labels, each in a colour of its own, painted as the label worker paints them
//   on an 800 x 600 picture;
// - the 2D axes of an 800 x 800 graph with ticks every 0.2 units: 228 tick labels.
#include "labels/DrawObjs.h"
#include "model/RecordValues.h"
#include "plot/PtGr2d.h"
#include "plot/PtLabel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace {

constexpr int kLabels = 2000;

TPixelFormat depthOf(const benchmark::State& state) {
    return state.range(0) == 16 ? pf16bit : pf32bit;
}

void BM_TextLabels2000(benchmark::State& state) {
    const TPixelFormat depth = depthOf(state);
    constexpr int width = 800, height = 600;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> x(0, width - 60), y(0, height - 20), colour(0, 0xFFFFFF);
    TSequenceList<TDrawBaseClass> master;
    for (int i = 0; i < kLabels; ++i) {
        auto t = std::make_unique<TDrawText>();
        t->Font.Color = TColor(colour(rng));
        t->SetText({x(rng), y(rng)}, "Label " + std::to_string(i), nullptr);
        master.push_back(std::move(t));
    }
    TPlotLabelsBuffer labels;
    labels.SetBitmapAttributes(depth, width, height);
    labels.SetLabels(master, -1);
    const TIsTerminatedEvent never = [](bool& v) { v = false; };
    std::lock_guard lock(labels.LabelBitmap());
    for (auto _ : state) {
        labels.PaintDrawLables(never);
        benchmark::DoNotOptimize(labels.LabelBitmap().ScanLine(height / 2));
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_TextLabels2000)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_DenseAxes2D(benchmark::State& state) {
    constexpr int size = 800;
    TPlotGraph2D graph;
    graph.SetBitmapAttributes(depthOf(state), size, size);
    for (TSetting2DAxis* axis : {&graph.Settings().X, &graph.Settings().Y}) {
        axis->TickIncStr = "0.2";
        axis->TickInc = FloatMathValue(0.2L);
    }
    std::string error;
    graph.DrawGraph(error);
    for (auto _ : state) {
        graph.DrawGraph(error);
        benchmark::DoNotOptimize(graph.PlotBitmap().ScanLine(size / 2));
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_DenseAxes2D)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
