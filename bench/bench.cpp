// The benchmarks: start-up and memory against a minimal Qt program measured in the same run,
// every window's paint, and the store's load and save, with the built-in history and with the
// largest archive a signed 16-bit draw index allows. Prints a table of medians.
//
//   vl_bench [--quick] [--json FILE]

#include "archive/builtin_history.h"
#include "archive/draw_import.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"
#include "platform/font.h"
#include "platform/qt_messages.h"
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
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <random>
#include <unistd.h>

namespace {

// A figure, and what it is held against: a baseline measured in the same run (the ratio must
// stay under `goal`), or a goal of our own that it must stay under or reach.
struct Row
{
    enum class Goal { RatioAtMost, AtMost, AtLeast, None };
    QString figure;
    double ours;
    double reference; // the baseline's figure, or the goal
    Goal kind;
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

// A virtual X server for the start-ups under a real window system, or nothing. It takes a
// free display and names it, and it ends with the bench, even when a signal ends the bench.
struct Xvfb
{
    QProcess process;
    QString display;
    bool start()
    {
        const QString binary = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (binary.isEmpty())
            return false;
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process.start(binary, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        if (!process.waitForStarted() || !process.waitForReadyRead(10000))
            return false;
        display = QStringLiteral(":") + QString::fromLatin1(process.readLine().trimmed());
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
    vl::Program program(std::move(archive), vl::DrawStore(storePath), vl::windowRegistry());
    for (const vl::WindowPath &path : vl::windowPaths()) {
        auto *main = new vl::MainWindow(program);
        main->open();
        for (int id : path.buttons)
            vl::platform::Window::focusWindow()->button(id)->click();
        vl::platform::Window *top = vl::platform::Window::focusWindow();
        top->repaintAll(); // warm up
        rows.push_back({QStringLiteral("paint %1, %2").arg(QString::fromLatin1(path.name), label), medianMs(reps, [&] { top->repaintAll(); }),
                        limitMs, Row::Goal::AtMost, 0, "ms"});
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
    // Load and check beside a plain read and copy of the same file, in turn.
    std::vector<double> load, plain;
    for (int i = 0; i < reps; ++i) {
        load.push_back(medianMs(1, [&] { vl::DrawStore(path).read(); }));
        plain.push_back(medianMs(1, [&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                std::vector<char> copy(bytes.begin(), bytes.end());
                volatile char sink = copy.empty() ? 0 : copy[copy.size() / 2];
                (void)sink;
            }
        }));
    }
    rows.push_back({QStringLiteral("store load and check, %1, against a read and copy").arg(label), median(load),
                    median(plain), Row::Goal::RatioAtMost, 2, "ms"});
    const double save = medianMs(reps, [&] { store.save(archive); });
    const double flush = flushMs(path + ".flush", qint64(vl::storeImage(archive).size()), reps);
    rows.push_back({QStringLiteral("store save with flush, %1").arg(label), save, 5 + flush, Row::Goal::AtMost, 0, "ms"});
    rows.push_back({QStringLiteral("  a plain write and flush of as many bytes, %1").arg(label), flush, 0,
                    Row::Goal::None, 0, "ms"});
}

// The importer's speed on a file of every draw in the export's layout, and Python's csv module
// reading the same file, where Python is there.
void measureImport(std::vector<Row> &rows, const vl::DrawArchive &archive, int reps, const QString &folder)
{
    const std::string csv = vl::formatHistoryCsv(archive);
    const double megabytes = double(csv.size()) / 1e6;
    const double ms = medianMs(reps, [&] { vl::importDraws(csv); });
    rows.push_back({QStringLiteral("CSV import, %1 draws (%2 MB, export layout)").arg(archive.DrawCount()).arg(megabytes, 0, 'f', 1),
                    megabytes / (ms / 1000), 300, Row::Goal::AtLeast, 0, "MB/s"});
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("bench.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), qint64(csv.size())) != qint64(csv.size()))
        return;
    file.close();
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv,sys,time\nt=time.perf_counter()\nrows=list(csv.reader(open(sys.argv[1])))\n"
                                    "print((time.perf_counter()-t)*1000)"),
                     path});
    if (p.waitForFinished(60000) && p.exitCode() == 0)
        rows.push_back({QStringLiteral("  Python's csv module reading the same file"),
                        megabytes / (p.readAllStandardOutput().trimmed().toDouble() / 1000), 0, Row::Goal::None, 0, "MB/s"});
}

// A command of the companion program against `vl-cli --version`, started in turn, the ratio
// taken pair by pair.
void measureCliCommands(std::vector<Row> &rows, const QString &cli, int reps, const QProcessEnvironment &env)
{
    const auto once = [&](const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(cli, arguments);
        p.waitForFinished(30000);
        return t.nsecsElapsed() / 1e6;
    };
    for (const QStringList &command : {QStringList{"report", "frequency"}, QStringList{"stats"}, QStringList{"odds"},
                                       QStringList{"export"}}) {
        std::vector<double> ratios, times;
        for (int i = 0; i < reps; ++i) {
            const double ours = once(command), version = once({QStringLiteral("--version")});
            times.push_back(ours);
            ratios.push_back(ours / version);
        }
        const double ratio = median(ratios), ms = median(times);
        rows.push_back({QStringLiteral("vl-cli %1 against vl-cli --version (paired)").arg(command.join(' ')), ms,
                        ms / ratio, Row::Goal::RatioAtMost, 1.3, "ms"});
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vl::platform::installQtMessageFilter("vl_bench");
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
        rows.push_back({QStringLiteral("start-up to first frame, %1").arg(platform), ours.ms, minimal.ms, Row::Goal::RatioAtMost, 1.15, "ms"});
        rows.push_back({QStringLiteral("peak memory after start-up, %1").arg(platform), ours.peakKb / 1024,
                        minimal.peakKb / 1024, Row::Goal::RatioAtMost, 1.2, "MiB"});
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
    measureImport(rows, largest, quick ? 3 : 30, home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    measureCliCommands(rows, QDir(folder).filePath(QStringLiteral("../src/vl-cli")), quick ? 3 : 20, env);

    std::printf("%-66s %12s %14s %8s\n", "figure", "ours", "base or goal", "ratio");
    QJsonArray json;
    static const char *const kKinds[] = {"baseline", "goal at most", "goal at least", "none"};
    for (const Row &r : rows) {
        const double ratio = r.reference > 0 ? r.ours / r.reference : 0;
        const bool met = r.kind == Row::Goal::None || (r.kind == Row::Goal::AtMost && r.ours <= r.reference)
                         || (r.kind == Row::Goal::AtLeast && r.ours >= r.reference)
                         || (r.kind == Row::Goal::RatioAtMost && ratio <= r.goal);
        const char *mark = r.kind == Row::Goal::AtMost ? " max" : r.kind == Row::Goal::AtLeast ? " min" : "    ";
        std::printf("%-66s %8.3f %-4s %9.3f%s %7.2f%s\n", qPrintable(r.figure), r.ours, qPrintable(r.unit), r.reference,
                    mark, ratio, met ? "" : "  (goal missed)");
        json.append(QJsonObject{{"figure", r.figure}, {"ours", r.ours}, {"reference", r.reference},
                                {"referenceKind", kKinds[int(r.kind)]}, {"goalRatio", r.goal}, {"unit", r.unit}, {"met", met}});
    }
    if (jsonAt > 0 && jsonAt + 1 < args.size()) {
        QFile out(args[jsonAt + 1]);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(json).toJson()) < 0)
            return 1;
    }
    return 0;
}
