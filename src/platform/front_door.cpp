#include "platform/front_door.h"

#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vl::platform {
namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kRequest = "come to the front\n", kAnswer = "coming\n";
constexpr qsizetype kLongestLine = 64; // more than either line: a visitor that sends more is shown out

// The socket address of `path`; none when the path is too long for one.
std::optional<sockaddr_un> addressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// One later start at the door: its line read as it arrives, without ever blocking, then
// answered; one that says nothing, or too much, is shown out.
class Visitor final : public QObject
{
public:
    Visitor(int fd, const std::function<void()> &comeToTheFront, QObject *parent)
        : QObject(parent), m_fd(fd), m_heard(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
          m_comeToTheFront(comeToTheFront)
    {
        connect(m_heard, &QSocketNotifier::activated, this, &Visitor::listen);
        QTimer::singleShot(kAnswerMs, this, &QObject::deleteLater);
    }
    ~Visitor() override { ::close(m_fd); }
    Visitor(const Visitor &) = delete;
    Visitor &operator=(const Visitor &) = delete;

private:
    void listen()
    {
        char bytes[kLongestLine];
        const ssize_t n = ::recv(m_fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0)
            return showOut();
        m_line.append(bytes, n);
        if (!m_line.contains('\n') && m_line.size() < kLongestLine)
            return;
        if (m_line == kRequest) {
            m_comeToTheFront();
            // The answer is a hint for the visitor, which ends either way: a failed send is no fault.
            const ssize_t sent =
                ::send(m_fd, kAnswer.constData(), std::size_t(kAnswer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            Q_UNUSED(sent)
        }
        showOut();
    }
    void showOut()
    {
        m_heard->setEnabled(false);
        deleteLater();
    }

    int m_fd;
    QSocketNotifier *m_heard;
    const std::function<void()> &m_comeToTheFront;
    QByteArray m_line;
};

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The freedesktop startup notification's "remove" message for DESKTOP_STARTUP_ID, sent to the
// root window in pieces of 20 bytes, as a program sends it once its start is over.
void endStartupNotification()
{
    const QByteArray id = qgetenv("DESKTOP_STARTUP_ID");
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (id.isEmpty() || !x11)
        return;
    xcb_connection_t *connection = x11->connection();
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t begin = atomNamed(connection, "_NET_STARTUP_INFO_BEGIN"),
                     more = atomNamed(connection, "_NET_STARTUP_INFO");
    QByteArray message = "remove: ID=" + id;
    message.append('\0');
    for (qsizetype at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = screen->root;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + at,
                    std::size_t(std::min<qsizetype>(20, message.size() - at)));
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}

} // namespace

FrontDoor::FrontDoor(const QString &path, std::function<void()> comeToTheFront)
    : m_path(QFile::encodeName(path)), m_comeToTheFront(std::move(comeToTheFront))
{
    const std::optional<sockaddr_un> address = addressOf(m_path);
    const int fd = address ? newSocket() : -1;
    if (fd < 0)
        return;
    const auto bound = [&] { return ::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0; };
    bool open = bound();
    struct stat there
    {};
    // A socket left by a copy that was killed is taken over (the caller holds the store's lock);
    // anything else at the path is left alone, and later starts just end.
    if (!open && errno == EADDRINUSE && ::lstat(m_path.constData(), &there) == 0 && S_ISSOCK(there.st_mode)
        && ::unlink(m_path.constData()) == 0)
        open = bound();
    // Only the user may knock; the moment before the mode is set lets nothing but a request in.
    if (open && (::chmod(m_path.constData(), 0600) != 0 || ::listen(fd, 8) != 0)) {
        ::unlink(m_path.constData());
        open = false;
    }
    if (!open) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_knock = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_knock, &QSocketNotifier::activated, this, &FrontDoor::admitVisitors);
}

FrontDoor::~FrontDoor()
{
    if (m_listener < 0)
        return;
    ::close(m_listener);
    ::unlink(m_path.constData());
}

void FrontDoor::admitVisitors()
{
    for (;;) {
        const int visitor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (visitor < 0)
            return; // none waiting (EAGAIN), or one that left already
        new Visitor(visitor, m_comeToTheFront, this);
    }
}

bool askToComeToTheFront(const QString &path)
{
    endStartupNotification();
    const std::optional<sockaddr_un> address = addressOf(QFile::encodeName(path));
    const int fd = address ? newSocket() : -1;
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    // Whether something came to read before the deadline.
    const auto answerWaits = [&] {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wanted{fd, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, int(std::max<long long>(0, left.count())));
            if (ready >= 0 || errno != EINTR)
                return ready > 0 && (wanted.revents & POLLIN);
        }
    };
    QByteArray answer;
    // A full backlog (EAGAIN) means a copy too busy to answer: this start ends all the same.
    bool talked = ::connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0
                  && ::send(fd, kRequest.constData(), std::size_t(kRequest.size()), MSG_NOSIGNAL) == kRequest.size();
    while (talked && !answer.contains('\n') && answer.size() < kLongestLine && answerWaits()) {
        char bytes[kLongestLine];
        const ssize_t n = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        talked = n > 0;
        if (talked)
            answer.append(bytes, n);
    }
    ::close(fd);
    return answer == kAnswer;
}

} // namespace vl::platform
