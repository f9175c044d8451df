// The longest stall of the interface thread while the picture palette tool
// works on 24-megapixel pictures (6000 x 4000: a JPEG, a PNG and a BMP of a
// rendered scene with grain). A stall is the time the thread spends away
// from its event loop at one stretch: each pass through the dispatcher
// (awake to aboutToBlock) and each call the benchmark makes itself, as a
// key press or a resize would. Target: the counter longest_stall_ms under
// 16 in each on an idle machine; longest_stall_cpu_ms is the same stretch in
// the thread's own processor time, which other processes do not lengthen.
//  - BM_BrowseStall: the open dialog's preview moved over the three files
//    every 30 ms (as the arrow key would), then left to finish;
//  - BM_ResizeStall: the window with a picture open resized in 40-pixel
//    steps every 16 ms up and down, the re-decodes after it included;
//  - BM_OpenStall: opening each picture, from the request to the composed
//    frame.
#include "PictureBench.h"
#include "SettingsStore.h"
#include "TStudioSession.h"
#include "TStudioViews.h"
#include "TfrmPicScheme.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

SettingsStore settings() { return SettingsStore(dir().filePath(QStringLiteral("tvstudio.ini"))); }

// The three pictures, written once per run.
QStringList pictures()
{
    static const QStringList files = [] {
        const QImage img = PictureBench::Scene24Mp();
        QStringList out;
        for (const char* format : {"jpeg", "png", "bmp"}) {
            const QString file = dir().filePath(QStringLiteral("photo24mp.") + QLatin1String(format == QByteArray("jpeg") ? "jpg" : format));
            QImageWriter writer(file, format);
            writer.setQuality(90);
            writer.write(img);
            out << file;
        }
        return out;
    }();
    return files;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest stretch the thread spends away from its event loop, in wall
// time and in the thread's own processor time (which a busy machine's other
// processes do not lengthen).
class StallMeter {
public:
    StallMeter()
    {
        auto* d = QAbstractEventDispatcher::instance();
        m_awake = QObject::connect(d, &QAbstractEventDispatcher::awake, [this] {
            m_since.start();
            m_cpuSince = threadCpuMs();
        });
        m_block = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { close(); });
    }
    ~StallMeter()
    {
        QObject::disconnect(m_awake);
        QObject::disconnect(m_block);
    }
    // A call made by the benchmark itself, as the user's input would be.
    template <class F> void call(F&& f)
    {
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpuMs();
        f();
        m_longest = std::max(m_longest, t.nsecsElapsed() / 1e6);
        m_longestCpu = std::max(m_longestCpu, threadCpuMs() - cpu);
    }
    // Runs the event loop for `ms`.
    void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    double longest() const { return m_longest; }
    double longestCpu() const { return m_longestCpu; }

private:
    void close()
    {
        if (m_since.isValid()) {
            m_longest = std::max(m_longest, m_since.nsecsElapsed() / 1e6);
            m_longestCpu = std::max(m_longestCpu, threadCpuMs() - m_cpuSince);
            m_since.invalidate();
        }
    }
    QElapsedTimer m_since;
    double m_cpuSince = 0;
    double m_longest = 0;
    double m_longestCpu = 0;
    QMetaObject::Connection m_awake, m_block;
};

void BM_BrowseStall(benchmark::State& state)
{
    const QStringList files = pictures();
    double longest = 0, cpu = 0;
    for (auto _ : state) {
        TPictureOpenDialog dialog(nullptr);
        dialog.show();
        StallMeter meter;
        for (int round = 0; round < 3; ++round)
            for (const QString& file : files) {
                meter.call([&] { dialog.showPreview(file); });
                meter.spin(30);
            }
        meter.call([&] { dialog.showPreview(files.first()); });
        while (dialog.loader().busy())
            meter.spin(10);
        longest = std::max(longest, meter.longest());
        cpu = std::max(cpu, meter.longestCpu());
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_stall_cpu_ms"] = cpu;
}
BENCHMARK(BM_BrowseStall)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ResizeStall(benchmark::State& state)
{
    const QStringList files = pictures();
    TStudioSession session;
    PictureBench::NoViews views;
    double longest = 0, cpu = 0;
    for (auto _ : state) {
        for (const QString& file : files) {
            TfrmPicScheme w(session, views, settings());
            w.resize(600, 450);
            w.show();
            w.openPicture(file);
            StallMeter meter;
            for (int step = 0; step <= 40; ++step) {
                const int grow = step <= 20 ? step : 40 - step;
                meter.call([&] { w.resize(600 + 40 * grow, 450 + 27 * grow); });
                meter.spin(16);
            }
            meter.spin(300); // the re-decode after the last step
            while (w.sharpLoader().busy())
                meter.spin(10);
            longest = std::max(longest, meter.longest());
            cpu = std::max(cpu, meter.longestCpu());
            state.counters["cpu_ms_" + QFileInfo(file).suffix().toStdString()] = meter.longestCpu();
        }
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_stall_cpu_ms"] = cpu;
}
BENCHMARK(BM_ResizeStall)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenStall(benchmark::State& state)
{
    const QStringList files = pictures();
    TStudioSession session;
    PictureBench::NoViews views;
    double longest = 0, cpu = 0;
    for (auto _ : state) {
        TfrmPicScheme w(session, views, settings());
        w.show();
        for (const QString& file : files) {
            StallMeter meter;
            // Started from the event loop, as the open dialog's answer is:
            // the open runs the loop while it waits, so its start (up to
            // the first wait) and its end (from the answer to the frame)
            // are the stretches measured.
            bool done = false;
            QTimer::singleShot(0, &w, [&] {
                w.openPicture(file);
                done = true;
            });
            while (!done)
                meter.spin(10);
            meter.spin(50);
            longest = std::max(longest, meter.longest());
            cpu = std::max(cpu, meter.longestCpu());
        }
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_stall_cpu_ms"] = cpu;
}
BENCHMARK(BM_OpenStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
