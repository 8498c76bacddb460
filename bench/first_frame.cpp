/*
 * Times a program's start from outside, as an X client of the server it draws on. The connection
 * first selects window creation on the root, and only then is the process started, so no window
 * can slip by unseen. Each creation event leads to a damage object on the new window. Each damage
 * event is then tested for the owning process and for a pixel that is no longer black, and the
 * first to pass both gives the time and the peak memory.
 */
#include "first_frame.h"

#include <QElapsedTimer>
#include <QProcess>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply *reply)
{
    // XCB hands out replies from malloc, which the caller frees. A null reply is fine here, since
    // unique_ptr calls no deleter on null.
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    const auto reply =
        owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The process a window belongs to, as its _NET_WM_PID says; 0 when it says nothing.
std::uint32_t pidOf(xcb_connection_t *c, xcb_window_t window, xcb_atom_t pidAtom)
{
    // The length 1 counts 32-bit units, so a full answer is 4 bytes; a window without the property
    // answers with 0 bytes.
    const auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
}

// Whether the window's pixel near its top left corner is no longer the black of the root.
bool showsDrawing(xcb_connection_t *c, xcb_window_t window)
{
    // One pixel at (2, 2), all planes. The server answers with an error for a window that isn't
    // viewable, which arrives here as a null reply and counts as not drawn.
    const auto reply =
        owned(xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 2, 2, 1, 1, ~0u), nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) < 3)
        return false;
    const std::uint8_t *pixel = xcb_get_image_data(reply.get());
    return pixel[0] || pixel[1] || pixel[2];
}

double peakResidentKb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // A line such as "VmHWM:   51200 kB" gives 51200: stod skips the blanks after the six
    // characters of the label and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

} // namespace

std::optional<FirstFrame> timeFirstFrame(const QString &program, const QStringList &arguments, QProcessEnvironment env,
                                         const QString &display)
{
    const auto connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>(
        xcb_connect(display.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
    xcb_connection_t *c = connection.get();
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present)
        return std::nullopt;
    // The Damage extension wants the version negotiated before its other requests; the answer
    // itself isn't used.
    owned(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t pidAtom = atomNamed(c, "_NET_WM_PID"); // a round trip: the selection holds from here

    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process, so that the time includes creating and loading it.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return std::nullopt;
    const qint64 pid = process.processId();

    // Every top-level window made from now on is watched for its first drawing; the first
    // of the process's own windows to show one is the frame.
    std::optional<FirstFrame> frame;
    while (!frame && clock.elapsed() < 10000) {
        const auto event = owned(xcb_poll_for_event(c));
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            // Sleeps until the server sends something, but at most 100 ms, so that the ten-second
            // limit is still checked when no events come.
            pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
            ::poll(&readable, 1, 100);
            continue;
        }
        // Taken before the round trips of pidOf and showsDrawing, so that their cost isn't counted
        // in the frame's time.
        const double ms = clock.nsecsElapsed() / 1e6;
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event.get());
            // Override-redirect windows, such as menus and tooltips, are left out.
            if (!created->override_redirect) {
                xcb_damage_create(c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                // Polling for events doesn't send buffered requests; without the flush the watch
                // could begin too late.
                xcb_flush(c);
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto *drawn = reinterpret_cast<const xcb_damage_notify_event_t *>(event.get());
            // At this report level the server reports only when the damage goes from empty to
            // non-empty. Emptying it lets a later drawing be reported, should this one still show
            // black.
            xcb_damage_subtract(c, drawn->damage, XCB_NONE, XCB_NONE);
            if (pidOf(c, drawn->drawable, pidAtom) == std::uint32_t(pid) && showsDrawing(c, drawn->drawable))
                frame = FirstFrame{ms, peakResidentKb(pid)};
        }
    }
    ::kill(pid_t(pid), SIGTERM);
    process.waitForFinished();
    return frame;
}
