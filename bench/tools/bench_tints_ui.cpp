// The Tints and Shades window repainting a changed ramp: the base colour
// changes and the window rebuilds its ramp and paints the strip (target
// within 0.1 of a 60 Hz frame, 1.67 ms), for the default 11 steps, for 25,
// and for a contrast ramp of five targets.
#include "SettingsStore.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "TfrmTints.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct NoViews : TStudioViews {
    void showFavoritesEnd() override {}
    void repaintFavorites() override {}
    int favoritesScrollMaximum() const override { return 0; }
    void setFavoritesScrollPosition(int) override {}
};

void BM_TintsRepaintAfterBaseChange(benchmark::State& state)
{
    QTemporaryDir dir;
    TStudioSession session;
    NoViews views;
    TfrmTints window(session, views, SettingsStore(dir.filePath(QStringLiteral("tvstudio.ini"))));
    if (state.range(0) == 0) {
        window.findChild<QComboBox*>(QStringLiteral("cboMode"))->setCurrentIndex(1);
        window.findChild<QLineEdit*>(QStringLiteral("txtTargets"))->setText(QStringLiteral("1.5,3,4.5,7,10"));
    } else {
        window.findChild<QSpinBox*>(QStringLiteral("txtSteps"))->setValue(int(state.range(0)));
    }
    std::uint32_t i = 0;
    for (auto _ : state) {
        session.SetBaseColor(ColorFromValue((++i * 0x9E3779u) & 0xFFFFFFu));
        benchmark::DoNotOptimize(window.ramp().constData());
    }
    // The time of one change as a share of a 60 Hz frame.
    state.counters["frame_share"] = benchmark::Counter(double(state.iterations()) / 60,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TintsRepaintAfterBaseChange)->Arg(11)->Arg(25)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
