// The benchmarks: the start-up of the real program to its first frame on an X server, and its
// memory, against a minimal Qt program in the same run; every window's paint as it reaches the
// screen and into its image alone; the store's load and save; the importer; the companion
// program's commands. With the built-in history and with the largest archive a signed 16-bit
// draw index allows. Prints a table of medians.
//
//   vl_bench [--quick] [--json FILE]
//   vl_bench --paints-on-screen [--quick]   (run by the bench itself, on the X server)

#include "archive/builtin_history.h"
#include "archive/crc32c.h"
#include "archive/draw_record.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"
#include "first_frame.h"
#include "import/draw_import.h"
#include "platform/font.h"
#include "session/qt_messages.h"
#include "shell/ids.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
    double goal; // the ratio to stay under for a baseline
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

// Ours and a baseline run in turn, so that a machine getting busier or quieter meanwhile weighs
// on both alike: the median of ours, and the median and spread of the ratios pair by pair.
struct Paired
{
    double ours = 0, ratio = 0, lowest = 0, highest = 0;
};

Paired paired(const std::vector<double> &ours, const std::vector<double> &baseline)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / baseline[i]);
    if (ratios.empty())
        return {};
    return {median(ours), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end())};
}

// The row of a paired figure: the ratios' spread in its name, the baseline's median as its
// reference (none when no pair was taken), held to `goal`.
Row pairedRow(const QString &figure, const Paired &p, double goal, const QString &unit)
{
    return {figure + QStringLiteral(" (paired ratios %1..%2)").arg(p.lowest, 0, 'f', 2).arg(p.highest, 0, 'f', 2),
            p.ours,
            p.ratio > 0 ? p.ours / p.ratio : 0,
            Row::Goal::RatioAtMost,
            goal,
            unit};
}

// Against the minimal program, and below it against the same program with a backing image of
// its client area, which every window of ours keeps (its picture's memory made and erased,
// and copied by each paint): the part of the start that the window model itself asks for.
void measureStartUps(std::vector<Row> &rows, const QString &ours, const QString &baseline, int reps,
                     const QProcessEnvironment &env, const QString &display, const QString &label)
{
    const QStringList withImage{QStringLiteral("--backing-image")};
    std::vector<double> times[3], peaks[2];
    for (int i = 0; i < reps; ++i) {
        const std::optional<FirstFrame> a = timeFirstFrame(ours, {}, env, display);
        const std::optional<FirstFrame> b = timeFirstFrame(baseline, {}, env, display);
        const std::optional<FirstFrame> c = timeFirstFrame(baseline, withImage, env, display);
        if (!a || !b || !c) {
            std::fprintf(stderr, "vl_bench: no first frame of %s%s\n", qPrintable(!a ? ours : baseline),
                         !a || !b ? "" : " --backing-image");
            continue;
        }
        times[0].push_back(a->ms);
        times[1].push_back(b->ms);
        times[2].push_back(c->ms);
        peaks[0].push_back(a->peakKb / 1024);
        peaks[1].push_back(b->peakKb / 1024);
    }
    const auto add = [&](const QString &figure, const Paired &p, double goal, const char *unit) {
        rows.push_back(pairedRow(figure + QStringLiteral(", ") + label, p, goal, QString::fromLatin1(unit)));
    };
    add(QStringLiteral("vl start to first frame on Xvfb"), paired(times[0], times[1]), 1.05, "ms");
    add(QStringLiteral("  the same start, against the minimal program with a backing image"),
        paired(times[0], times[2]), 1.05, "ms");
    add(QStringLiteral("vl peak memory at it"), paired(peaks[0], peaks[1]), 1.2, "MiB");
}

// A virtual X server for what the user sees: the start-ups and the paints on screen. It takes a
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
        // A black root, so that a window shows black until its program draws into it; and no
        // reset when the last client leaves, which would refuse the next one for a moment.
        process.start(binary, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1400x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-br"), QStringLiteral("-noreset")});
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

// A round trip to the X server: every request before it, the paint's image among them, has
// been carried out when it returns.
void roundTrip()
{
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
}

// The floor of a window's paint on screen: a bare widget of the window's client area's size
// with the same buttons, shown beside it, repainted and flushed with a round trip after it.
// What a paint takes above it is the program's own.
class PaintFloor
{
public:
    explicit PaintFloor(const QWidget &client)
    {
        m_widget.setAutoFillBackground(true);
        // Clicked without taking the focus, so that our window stays the active one: a user's
        // clicks in one window change no activation, which would have both windows repaint
        // their buttons at every click.
        m_widget.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        m_widget.resize(client.size());
        for (const QPushButton *button : client.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
            auto *copy = new QPushButton(button->text(), &m_widget);
            copy->setGeometry(button->geometry());
        }
        m_widget.show();
        QElapsedTimer waited;
        waited.start();
        while (!(m_widget.windowHandle() && m_widget.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void paint()
    {
        m_widget.repaint();
        roundTrip();
    }
    // The copy of the window's button `original`.
    QPushButton *copyOf(const QPushButton *original) const
    {
        for (QPushButton *copy : m_widget.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            if (copy->geometry() == original->geometry() && copy->text() == original->text())
                return copy;
        return nullptr;
    }
    // Beside `window`, so that neither covers the other's buttons.
    void placeBeside(const QWidget &window) { m_widget.move(window.frameGeometry().right() + 20, 0); }
    // From now on a click of `button` also has `area` of the widget repainted, as a window's
    // click repaints what it changes: the least a program can do to show a changed view.
    void repaintOnClick(QPushButton *button, const QRegion &area)
    {
        m_repaint = QObject::connect(button, &QPushButton::clicked, &m_widget, [this, area] { m_widget.update(area); });
    }
    void stopRepainting() { QObject::disconnect(m_repaint); }

private:
    QWidget m_widget;
    QMetaObject::Connection m_repaint;
};

// The union of the areas a widget paints while it is armed: what a click has repainted.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget &widget) { widget.installEventFilter(this); }
    void arm() { m_area = QRegion(); }
    QRegion area() const { return m_area; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_area |= static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion m_area;
};

// A click as the user makes it: the pointer is moved onto a button and left until the window
// is still, then XTest presses and releases the first button there; the time runs from the
// press to the last drawing the X server reports on the button's window (DAMAGE), once nothing
// more has come for 40 ms. Qt's event loop runs meanwhile, as it does in the program.
class ClickWatch
{
public:
    ClickWatch() : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        xcb_connection_t *c = m_connection.get();
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c, &xcb_test_id);
        m_ready = !xcb_connection_has_error(c) && damage && damage->present && xtest && xtest->present;
        if (!m_ready)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    bool ready() const { return m_ready; }

    // Milliseconds from the press to the last drawing it caused; nothing when none came.
    std::optional<double> click(QPushButton &button)
    {
        xcb_connection_t *c = m_connection.get();
        const xcb_window_t window = xcb_window_t(button.window()->winId());
        const xcb_damage_damage_t damage = xcb_generate_id(c);
        xcb_damage_create(c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        const QPoint at = button.mapToGlobal(button.rect().center());
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(at.x()),
                            std::int16_t(at.y()), 0);
        xcb_flush(c);
        settle(damage, nullptr); // the hover's own drawing
        QElapsedTimer clock;
        clock.start();
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        double last = -1;
        settle(damage, [&] { last = clock.nsecsElapsed() / 1e6; });
        xcb_damage_destroy(c, damage);
        xcb_flush(c);
        return last >= 0 ? std::optional<double>(last) : std::nullopt;
    }

private:
    // Runs Qt's events and reads the server's until 40 ms pass without drawing (two seconds at
    // most), calling `drawn` at each drawing.
    void settle(xcb_damage_damage_t damage, const std::function<void()> &drawn)
    {
        xcb_connection_t *c = m_connection.get();
        QElapsedTimer quiet, overall;
        quiet.start();
        overall.start();
        while (quiet.elapsed() < 40 && overall.elapsed() < 2000) {
            QCoreApplication::processEvents();
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                if ((event->response_type & 0x7f) == m_damageEvent) {
                    xcb_damage_subtract(c, damage, XCB_NONE, XCB_NONE);
                    xcb_flush(c);
                    if (drawn)
                        drawn();
                    quiet.restart();
                }
                std::free(event);
            }
            // No sleep: a wait of even a millisecond would blur figures of a few.
            QThread::yieldCurrentThread();
        }
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    bool m_ready = false;
    int m_damageEvent = 0;
    xcb_window_t m_root = 0;
};

// The button of each window that a user presses to change what it shows, for the click rows.
std::optional<vl::ButtonId> buttonToClick(const char *window)
{
    static const std::map<std::string, vl::ButtonId> kButtons{{"frequency", vl::button::period(2)},
                                                              {"regression", vl::button::kNumberUp},
                                                              {"chart-select", vl::button::kDrawBack},
                                                              {"random", vl::button::kGenerate}};
    const auto it = kButtons.find(window);
    return it == kButtons.end() ? std::nullopt : std::optional(it->second);
}

// Every window's paint request: on the offscreen platform into the window's image alone, or on
// the X server as the user sees it, the widgets painted and flushed to the server and a round
// trip after it, rep by rep in turn with its floor (see PaintFloor).
void measurePaints(std::vector<Row> &rows, vl::DrawArchive archive, const QString &label, int reps, int clicks,
                   const QString &storePath, bool onScreen)
{
    ClickWatch watch;
    vl::Program program(std::move(archive), vl::DrawStore(storePath), vl::windowRegistry());
    for (const vl::WindowPath &path : vl::windowPaths()) {
        auto *main = new vl::MainWindow(program);
        main->open();
        for (const vl::ButtonId id : path.buttons)
            static_cast<vl::AnalyzerWindow *>(vl::platform::Window::focusWindow())->button(id)->click();
        auto *top = static_cast<vl::AnalyzerWindow *>(vl::platform::Window::focusWindow());
        QElapsedTimer waited;
        waited.start();
        while (onScreen && !top->windowHandle()->isExposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto paint = [&] {
            top->repaintAll();
            if (onScreen) {
                top->clientArea()->repaint();
                roundTrip();
            }
        };
        paint(); // warm up
        if (onScreen) {
            PaintFloor floor(*top->clientArea());
            floor.paint();
            std::vector<double> ours, floors;
            for (int i = 0; i < reps; ++i) {
                ours.push_back(medianMs(1, paint));
                floors.push_back(medianMs(1, [&] { floor.paint(); }));
            }
            rows.push_back(pairedRow(
                QStringLiteral("paint %1 on screen, %2, against its floor").arg(QString::fromLatin1(path.name), label),
                paired(ours, floors), 1.25, QStringLiteral("ms")));
            if (const std::optional<vl::ButtonId> id = buttonToClick(path.name); id && watch.ready()) {
                floor.placeBeside(*top);
                QPushButton *ourButton = top->button(*id), *floorButton = floor.copyOf(ourButton);
                PaintedArea painted(*top->clientArea());
                // Each click of ours beside the floor's bare click, and beside its click that
                // repaints the same area as ours just did.
                std::vector<double> ourClicks, floorClicks, ourAgain, areaClicks;
                for (int i = 0; i < clicks && floorButton; ++i) {
                    const std::optional<double> a = watch.click(*ourButton), b = watch.click(*floorButton);
                    if (a && b) {
                        ourClicks.push_back(*a);
                        floorClicks.push_back(*b);
                    }
                    painted.arm();
                    const std::optional<double> c = watch.click(*ourButton);
                    floor.repaintOnClick(floorButton, painted.area());
                    const std::optional<double> d = watch.click(*floorButton);
                    floor.stopRepainting();
                    if (c && d) {
                        ourAgain.push_back(*c);
                        areaClicks.push_back(*d);
                    }
                }
                const QString clicked = QStringLiteral("click \"%1\" of %2, %3, against its floor")
                                            .arg(ourButton->text(), QString::fromLatin1(path.name), label);
                rows.push_back(pairedRow(clicked, paired(ourClicks, floorClicks), 1.1, QStringLiteral("ms")));
                rows.push_back(
                    pairedRow(QStringLiteral("  the same click, against the floor's that repaints the same area"),
                              paired(ourAgain, areaClicks), 1.1, QStringLiteral("ms")));
            }
        } else {
            rows.push_back(
                {QStringLiteral("  paint %1 into its image alone, %2").arg(QString::fromLatin1(path.name), label),
                 medianMs(reps, paint), 0, Row::Goal::None, 0, "ms"});
        }
        main->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QJsonObject toJson(const Row &r)
{
    return {{"figure", r.figure},  {"ours", r.ours},      {"reference", r.reference},
            {"kind", int(r.kind)}, {"goalRatio", r.goal}, {"unit", r.unit}};
}

Row fromJson(const QJsonObject &o)
{
    return {o["figure"].toString(),       o["ours"].toDouble(),      o["reference"].toDouble(),
            Row::Goal(o["kind"].toInt()), o["goalRatio"].toDouble(), o["unit"].toString()};
}

// The paints on screen, run by this program itself as a process on the X server; their rows
// come back as JSON.
void measurePaintsOnScreen(std::vector<Row> &rows, QProcessEnvironment env, const QString &display, bool quick)
{
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    QProcess p;
    p.setProcessEnvironment(env);
    QStringList arguments{QStringLiteral("--paints-on-screen")};
    if (quick)
        arguments << QStringLiteral("--quick");
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "vl_bench: the paints on screen failed: %s\n", p.readAllStandardError().constData());
        return;
    }
    for (const QJsonValue row : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        rows.push_back(fromJson(row.toObject()));
}

// The plainest safe save of the same bytes: a temporary file beside the target, written and
// flushed, renamed over it, and the folder flushed.
void plainAtomicReplace(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path), temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.constData(), target.constData()) != 0)
        return;
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void measureStore(std::vector<Row> &rows, const vl::DrawArchive &archive, const QString &label, int reps,
                  const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("bench-%1.vla").arg(archive.DrawCount()));
    vl::DrawStore store(path);
    if (const vl::Result<void> saved = store.save(archive); saved.failed()) {
        std::fprintf(stderr, "vl_bench: no store to measure: %s\n", qPrintable(saved.failure().text()));
        return;
    }
    // Load and check beside a plain read and copy of the same file, and beside the same with
    // only the checksum and the check of each draw that the load adds, in turn.
    std::vector<double> load, plain, checked;
    bool sound = true; // a load that failed early would flatter the figure
    const auto readAndCopy = [&](bool check) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            std::vector<char> copy(bytes.begin(), bytes.end());
            volatile long sink = copy.empty() ? 0 : copy[copy.size() / 2];
            if (check)
                sink = vl::crc32c(bytes.constData(), std::size_t(bytes.size()))
                       + vl::firstIncompleteDraw(reinterpret_cast<const vl::DrawRecord *>(copy.data())
                                                     + vl::DrawArchive::kFirstArchiveRecord,
                                                 archive.DrawCount());
            (void)sink;
        }
    };
    // A load takes a tenth of a millisecond: twenty times as many of them as of the saves, so
    // that a few interruptions on a shared machine do not move the median.
    for (int i = 0; i < 20 * reps; ++i) {
        load.push_back(medianMs(1, [&] { sound = vl::DrawStore(path).read().ok() && sound; }));
        plain.push_back(medianMs(1, [&] { readAndCopy(false); }));
        checked.push_back(medianMs(1, [&] { readAndCopy(true); }));
    }
    if (!sound) {
        std::fprintf(stderr, "vl_bench: the store %s did not load\n", qPrintable(path));
        return;
    }
    rows.push_back(pairedRow(QStringLiteral("store load and check, %1, against a read and copy").arg(label),
                             paired(load, plain), 2, QStringLiteral("ms")));
    rows.push_back(
        pairedRow(QStringLiteral("  the same, against a read and copy with the checksum and the check of each draw"),
                  paired(load, checked), 1.3, QStringLiteral("ms")));
    // A save beside a plain atomic replace of the same bytes, in turn.
    const QByteArray image = vl::storeImage(archive);
    const QString plainPath = path + ".plain";
    std::vector<double> saves, replaces;
    int failedSaves = 0;
    for (int i = 0; i < reps; ++i) {
        saves.push_back(medianMs(1, [&] { failedSaves += store.save(archive).failed(); }));
        replaces.push_back(medianMs(1, [&] { plainAtomicReplace(plainPath, image); }));
    }
    if (failedSaves)
        std::fprintf(stderr, "vl_bench: %d of the timed saves failed\n", failedSaves);
    rows.push_back(pairedRow(QStringLiteral("store save, %1, against a plain atomic replace").arg(label),
                             paired(saves, replaces), 1.3, QStringLiteral("ms")));
}

// The importer's speed on a file of every draw in the export's layout, and two readers of the
// same file as yardsticks, where they are installed: Python's csv module, and pandas' read_csv
// (Debian's python3-pandas; its parser is C), each timed inside Python around the reading
// alone.
void measureImport(std::vector<Row> &rows, const vl::DrawArchive &archive, int reps, const QString &folder)
{
    const std::string csv = vl::formatHistoryCsv(archive);
    const double megabytes = double(csv.size()) / 1e6;
    const double ms = medianMs(reps, [&] { vl::importDraws(csv); });
    rows.push_back({QStringLiteral("CSV import, %1 draws (%2 MB, export layout)")
                        .arg(archive.DrawCount())
                        .arg(megabytes, 0, 'f', 1),
                    megabytes / (ms / 1000), 300, Row::Goal::AtLeast, 0, "MB/s"});
    // Debian's own Python first, which Debian's pandas belongs to, then whichever is on the path.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("bench.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), qint64(csv.size())) != qint64(csv.size()))
        return;
    file.close();
    const auto yardstick = [&](const QString &figure, const QString &setUp, const QString &read) {
        QProcess p;
        p.start(python,
                {QStringLiteral("-c"),
                 setUp
                     + QStringLiteral("\nimport sys,time\nbest=[]\nfor _ in range(%1):\n t=time.perf_counter()\n ")
                           .arg(std::max(3, reps / 3))
                     + read
                     + QStringLiteral("\n best.append((time.perf_counter()-t)*1000)\nbest.sort()\n"
                                      "print(best[len(best)//2])"),
                 path});
        if (p.waitForFinished(120000) && p.exitCode() == 0)
            rows.push_back({figure, megabytes / (p.readAllStandardOutput().trimmed().toDouble() / 1000), 0,
                            Row::Goal::None, 0, "MB/s"});
        else
            rows.push_back({figure + QStringLiteral(" (not installed)"), 0, 0, Row::Goal::None, 0, "MB/s"});
    };
    yardstick(QStringLiteral("  Python's csv module reading the same file into lists"), QStringLiteral("import csv"),
              QStringLiteral("rows=list(csv.reader(open(sys.argv[1])))"));
    yardstick(QStringLiteral("  pandas read_csv of the same file into a data frame"), QStringLiteral("import pandas"),
              QStringLiteral("frame=pandas.read_csv(sys.argv[1])"));
}

// Every command of the companion program against `vl-cli --version`, started in turn, the
// ratio taken pair by pair, on the store of `env`'s data folder; the imports read that store's
// own export, so that the store stays what it was.
void measureCliCommands(std::vector<Row> &rows, const QString &cli, const QString &minimalQt, int reps,
                        const QProcessEnvironment &env, const QString &folder, const QString &label)
{
    const auto once = [&](const QString &program, const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(program, arguments);
        p.waitForFinished(30000);
        return t.nsecsElapsed() / 1e6;
    };
    const QString exported = QDir(folder).filePath(QStringLiteral("export.csv"));
    const QString picture = QDir(folder).filePath(QStringLiteral("frequency.png"));
    once(cli, {QStringLiteral("export"), exported});
    // Each row's figure and its two runs, the command's and its floor's.
    struct Pair
    {
        QString figure;
        std::function<double()> ours, floor;
        std::vector<double> oursMs = {}, floorMs = {};
    };
    std::vector<Pair> pairs;
    QList<QStringList> commands;
    for (const char *view :
         {"frequency", "regression", "conjunction", "overdue", "skipping", "chart", "trend", "patterns", "calendar"})
        commands.append({QStringLiteral("report"), QString::fromLatin1(view)});
    commands.append({{"stats"},
                     {"odds"},
                     {"check", "3,17,42,66"},
                     {"export", "-"},
                     {"export", exported},
                     {"render", "frequency", "--out", picture},
                     {"import", "--replace", exported},
                     {"import", "--dry-run", exported}});
    for (const QStringList &command : commands) {
        QStringList shown = command;
        shown.replaceInStrings(folder + '/', QString());
        pairs.push_back({QStringLiteral("vl-cli %1, %2, against --version").arg(shown.join(' '), label),
                         [&, command] { return once(cli, command); },
                         [&] { return once(cli, {QStringLiteral("--version")}); }});
    }
    // export FILE and import --replace save a file safely, which --version does not: beside the
    // same command writing to standard output, or only checking, followed by a plain atomic
    // replace of the bytes the command saves (the export, the new store).
    const QString plainPath = QDir(folder).filePath(QStringLiteral("plain-save"));
    const auto besideItsSave = [&](const QStringList &command, const QStringList &unsaved, const QString &saved,
                                   const QString &figure) {
        QFile file(saved);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        pairs.push_back({figure, [&, command] { return once(cli, command); },
                         [&, unsaved, bytes] {
                             return once(cli, unsaved) + medianMs(1, [&] { plainAtomicReplace(plainPath, bytes); });
                         }});
    };
    besideItsSave({QStringLiteral("export"), exported}, {QStringLiteral("export"), QStringLiteral("-")}, exported,
                  QStringLiteral("  export FILE, against export - and a plain atomic replace of the same bytes"));
    besideItsSave({QStringLiteral("import"), QStringLiteral("--replace"), exported},
                  {QStringLiteral("import"), QStringLiteral("--dry-run"), exported},
                  QDir(env.value(QStringLiteral("XDG_DATA_HOME"))).filePath(QStringLiteral("VL/draws.vla")),
                  QStringLiteral("  import --replace, against import --dry-run and a plain atomic replace of the new "
                                 "store's bytes"));
    // render starts Qt's GUI and encodes a PNG, which --version does neither of: beside the
    // least program that does both.
    pairs.push_back({QStringLiteral("  the same render, against a minimal Qt program that draws its window into a PNG"),
                     [&] {
                         return once(cli, {QStringLiteral("render"), QStringLiteral("frequency"),
                                           QStringLiteral("--out"), picture});
                     },
                     [&] {
                         return once(minimalQt, {QStringLiteral("--png"), picture});
                     }});

    // Every pair once first, untimed, so that none pays for a first run; then all of them in
    // turn, rep by rep, so that a few seconds of other work on this shared machine fall on a
    // few pairs of every row alike, not on most of one row's.
    for (Pair &pair : pairs) {
        pair.ours();
        pair.floor();
    }
    for (int i = 0; i < reps; ++i)
        for (Pair &pair : pairs) {
            pair.oursMs.push_back(pair.ours());
            pair.floorMs.push_back(pair.floor());
        }
    for (const Pair &pair : pairs)
        rows.push_back(pairedRow(pair.figure, paired(pair.oursMs, pair.floorMs), 1.3, QStringLiteral("ms")));
}

} // namespace

int main(int argc, char **argv)
{
    const bool onScreen =
        std::find_if(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--paints-on-screen") == 0; })
        != argv + argc;
    if (!onScreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vl::installQtMessageFilter("vl_bench");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));
    QApplication::setFont(vl::platform::windowFont());
    const QStringList args = QApplication::arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int jsonAt = int(args.indexOf(QStringLiteral("--json")));
    const int starts = quick ? 3 : 40, paints = quick ? 5 : 200, clicks = quick ? 3 : 40, saves = quick ? 3 : 50,
              commandRuns = quick ? 3 : 40;

    QTemporaryDir home;
    const vl::DrawArchive builtin = vl::builtinHistory();
    const vl::DrawArchive largest = largestArchive();
    const QString storePath = home.filePath(QStringLiteral("unused.vla"));
    std::vector<Row> rows;
    const auto paintRows = [&](bool screen) {
        measurePaints(rows, builtin, QStringLiteral("1538 draws"), paints, clicks, storePath, screen);
        measurePaints(rows, largest, QStringLiteral("32767 draws"), paints, clicks, storePath, screen);
    };
    if (onScreen) {
        paintRows(true);
        QJsonArray json;
        for (const Row &r : rows)
            json.append(toJson(r));
        const QByteArray out = QJsonDocument(json).toJson(QJsonDocument::Compact);
        return std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout) == std::size_t(out.size())
                       && std::fflush(stdout) == 0
                   ? 0
                   : 1;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QString folder = QCoreApplication::applicationDirPath();
    // A full store, in a data folder of its own.
    QProcessEnvironment full = env;
    full.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("full")));
    QDir().mkpath(home.filePath(QStringLiteral("full/VL")));
    if (const vl::Result<void> saved = vl::DrawStore(home.filePath(QStringLiteral("full/VL/draws.vla"))).save(largest);
        saved.failed())
        std::fprintf(stderr, "vl_bench: %s\n", qPrintable(saved.failure().text()));
    const QString minimal = QDir(folder).filePath(QStringLiteral("startup_minimal"));
    Xvfb xvfb;
    if (xvfb.start()) {
        const QString vl = QDir(folder).filePath(QStringLiteral("../src/vl"));
        measureStartUps(rows, vl, minimal, starts, env, xvfb.display, QStringLiteral("built-in history"));
        measureStartUps(rows, vl, minimal, starts, full, xvfb.display, QStringLiteral("32767 stored draws"));
        measurePaintsOnScreen(rows, env, xvfb.display, quick);
    } else {
        std::fprintf(stderr, "vl_bench: no Xvfb, so no start-up and no paint on screen is measured\n");
    }
    paintRows(false);
    measureStore(rows, builtin, QStringLiteral("1538 draws"), saves, home.path());
    measureStore(rows, largest, QStringLiteral("32767 draws"), saves, home.path());
    measureImport(rows, largest, quick ? 3 : 30, home.path());
    const QString cli = QDir(folder).filePath(QStringLiteral("../src/vl-cli"));
    for (QProcessEnvironment *commandEnv : {&env, &full})
        commandEnv->insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    measureCliCommands(rows, cli, minimal, commandRuns, env, home.path(), QStringLiteral("1538 draws"));
    measureCliCommands(rows, cli, minimal, commandRuns, full, home.path(), QStringLiteral("32767 draws"));

    std::printf("%-100s %12s %14s %8s\n", "figure", "ours", "base or goal", "ratio");
    QJsonArray json;
    static const char *const kKinds[] = {"baseline", "goal at most", "goal at least", "none"};
    for (const Row &r : rows) {
        const double ratio = r.reference > 0 ? r.ours / r.reference : 0;
        const bool met = r.kind == Row::Goal::None || (r.kind == Row::Goal::AtMost && r.ours <= r.reference)
                         || (r.kind == Row::Goal::AtLeast && r.ours >= r.reference)
                         || (r.kind == Row::Goal::RatioAtMost && ratio <= r.goal);
        const char *mark = r.kind == Row::Goal::AtMost ? " max" : r.kind == Row::Goal::AtLeast ? " min" : "    ";
        std::printf("%-100s %8.3f %-4s %9.3f%s %7.2f%s\n", qPrintable(r.figure), r.ours, qPrintable(r.unit),
                    r.reference, mark, ratio, met ? "" : "  (goal missed)");
        QJsonObject row = toJson(r);
        row.insert(QStringLiteral("referenceKind"), kKinds[int(r.kind)]);
        row.insert(QStringLiteral("met"), met);
        json.append(row);
    }
    if (jsonAt > 0 && jsonAt + 1 < args.size()) {
        QFile out(args[jsonAt + 1]);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(json).toJson()) < 0)
            return 1;
    }
    return 0;
}
