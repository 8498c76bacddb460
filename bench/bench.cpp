// The benchmarks: start-up and memory against a minimal Qt program measured in the same run,
// every window's paint, and the store's load and save, with the built-in history and with the
// largest archive a signed 16-bit draw index allows. Prints a table of medians.
//
//   vl_bench [--quick] [--json FILE]

#include "archive/builtin_history.h"
#include "archive/draw_store.h"
#include "platform/font.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

struct Row
{
    QString figure;
    double ours;
    double reference; // the baseline's figure, or the limit
    bool isLimit;     // reference is a limit, not a baseline
    double goal;      // the ratio to stay under for a baseline
    QString unit;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <typename F>
double medianMs(int reps, F run)
{
    std::vector<double> times;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

struct StartUp
{
    double ms = 0;
    double peakKb = 0;
};

StartUp startOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(30000))
        return {};
    const double ms = t.nsecsElapsed() / 1e6;
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.indexOf("peak-rss-kb ");
    return {ms, at >= 0 ? out.mid(at + 12).trimmed().toDouble() : 0};
}

// Both programs started in turn, so that a machine getting busier or quieter meanwhile
// weighs on both alike.
std::pair<StartUp, StartUp> measureStartUps(const QString &ours, const QString &baseline, int reps,
                                            const QProcessEnvironment &env)
{
    std::vector<double> times[2], peaks[2];
    for (int i = 0; i < reps; ++i) {
        for (int which = 0; which < 2; ++which) {
            const StartUp s = startOnce(which == 0 ? ours : baseline, env);
            times[which].push_back(s.ms);
            peaks[which].push_back(s.peakKb);
        }
    }
    return {{median(times[0]), median(peaks[0])}, {median(times[1]), median(peaks[1])}};
}

// A virtual X server for the start-ups under a real window system, or nothing.
struct Xvfb
{
    QProcess process;
    QString display;
    bool start()
    {
        const QString binary = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (binary.isEmpty())
            return false;
        process.start(binary, {QStringLiteral(":97"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!process.waitForStarted())
            return false;
        QThread::msleep(800);
        display = QStringLiteral(":97");
        return process.state() == QProcess::Running;
    }
    ~Xvfb()
    {
        process.kill();
        process.waitForFinished();
    }
};

vl::DrawArchive largestArchive()
{
    std::mt19937 random(32767);
    std::vector<vl::DrawRecord> draws(vl::kMaxDrawCount);
    std::array<std::uint8_t, 80> pool;
    for (auto &draw : draws) {
        for (int i = 0; i < 80; ++i)
            pool[i] = std::uint8_t(i + 1);
        std::shuffle(pool.begin(), pool.end(), random);
        std::copy_n(pool.begin(), 20, draw.begin());
        std::sort(draw.begin(), draw.end());
    }
    return *vl::DrawArchive::fromDraws(draws);
}

void measurePaints(std::vector<Row> &rows, vl::DrawArchive archive, const QString &label, double limitMs, int reps,
                   const QString &storePath)
{
    vl::Program program(std::move(archive), vl::DrawStore(storePath));
    for (const vl::WindowPath &path : vl::windowPaths()) {
        auto *main = new vl::MainWindow(program);
        main->open();
        for (int id : path.buttons)
            vl::platform::Window::focusWindow()->button(id)->click();
        vl::platform::Window *top = vl::platform::Window::focusWindow();
        top->repaintAll(); // warm up
        rows.push_back({QStringLiteral("paint %1, %2").arg(QString::fromLatin1(path.name), label), medianMs(reps, [&] { top->repaintAll(); }),
                        limitMs, true, 0, "ms"});
        main->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double flushMs(const QString &path, qint64 bytes, int reps)
{
    const QByteArray data(bytes, '\x01');
    return medianMs(reps, [&] {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        if (::write(fd, data.constData(), size_t(data.size())) == data.size())
            ::fdatasync(fd);
        ::close(fd);
    });
}

void measureStore(std::vector<Row> &rows, const vl::DrawArchive &archive, const QString &label, int reps,
                  const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("bench-%1.vla").arg(archive.DrawCount()));
    vl::DrawStore store(path);
    store.save(archive);
    rows.push_back({QStringLiteral("store load and check, %1").arg(label),
                    medianMs(reps, [&] { vl::DrawStore(path).load(); }), 2, true, 0, "ms"});
    const double save = medianMs(reps, [&] { store.save(archive); });
    const double flush = flushMs(path + ".flush", qint64(archive.image().size()), reps);
    rows.push_back({QStringLiteral("store save with flush, %1").arg(label), save, 5 + flush, true, 0, "ms"});
    rows.push_back({QStringLiteral("  of which the disk's flush, %1").arg(label), flush, 0, true, 0, "ms"});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));
    QApplication::setFont(vl::platform::windowFont());
    const QStringList args = QApplication::arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int jsonAt = int(args.indexOf(QStringLiteral("--json")));
    const int starts = quick ? 3 : 20, paints = quick ? 5 : 200, saves = quick ? 3 : 50;

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QString folder = QCoreApplication::applicationDirPath();
    std::vector<Row> rows;

    const auto startUps = [&](const QString &platform, QProcessEnvironment e) {
        const auto [ours, minimal] = measureStartUps(folder + "/startup_ours", folder + "/startup_minimal", starts, e);
        rows.push_back({QStringLiteral("start-up to first frame, %1").arg(platform), ours.ms, minimal.ms, false, 1.15, "ms"});
        rows.push_back({QStringLiteral("peak memory after start-up, %1").arg(platform), ours.peakKb / 1024,
                        minimal.peakKb / 1024, false, 1.2, "MiB"});
    };
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    startUps(QStringLiteral("offscreen"), env);
    Xvfb xvfb;
    if (xvfb.start()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), xvfb.display);
        startUps(QStringLiteral("Xvfb"), env);
    }

    const vl::DrawArchive builtin = vl::builtinHistory();
    const vl::DrawArchive largest = largestArchive();
    const QString storePath = home.filePath(QStringLiteral("unused.vla"));
    measurePaints(rows, builtin, QStringLiteral("1538 draws"), 1, paints, storePath);
    measurePaints(rows, largest, QStringLiteral("32767 draws"), 3, paints, storePath);
    measureStore(rows, builtin, QStringLiteral("1538 draws"), saves, home.path());
    measureStore(rows, largest, QStringLiteral("32767 draws"), saves, home.path());

    std::printf("%-58s %10s %12s %8s\n", "figure", "ours", "base/limit", "ratio");
    QJsonArray json;
    for (const Row &r : rows) {
        const double ratio = r.reference > 0 ? r.ours / r.reference : 0;
        const bool met = r.reference <= 0 || (r.isLimit ? r.ours <= r.reference : ratio <= r.goal);
        std::printf("%-58s %7.3f %-3s %8.3f%s %7.2f%s\n", qPrintable(r.figure), r.ours, qPrintable(r.unit), r.reference,
                    r.isLimit ? " max" : " ", ratio, met ? "" : "  (goal missed)");
        json.append(QJsonObject{{"figure", r.figure}, {"ours", r.ours}, {"reference", r.reference},
                                {"referenceIsLimit", r.isLimit}, {"goalRatio", r.goal}, {"unit", r.unit}, {"met", met}});
    }
    if (jsonAt > 0 && jsonAt + 1 < args.size()) {
        QFile out(args[jsonAt + 1]);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(json).toJson()) < 0)
            return 1;
    }
    return 0;
}
