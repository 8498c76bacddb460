#include "platform/front_door.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <xcb/xcb.h>

#include <cstring>

namespace vl::platform {
namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kRequest = "come to the front\n", kAnswer = "coming\n";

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
    : m_server(new QLocalServer(this)), m_comeToTheFront(std::move(comeToTheFront))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(path); // left by a copy that was killed
        m_server->listen(path);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *visitor = m_server->nextPendingConnection()) {
            connect(visitor, &QLocalSocket::disconnected, visitor, &QObject::deleteLater);
            connect(visitor, &QLocalSocket::readyRead, visitor, [this, visitor] {
                if (!visitor->canReadLine())
                    return;
                if (visitor->readLine() == kRequest) {
                    m_comeToTheFront();
                    visitor->write(kAnswer);
                }
                visitor->disconnectFromServer();
            });
        }
    });
}

FrontDoor::~FrontDoor()
{
    m_server->close(); // and the socket file with it
}

bool askToComeToTheFront(const QString &path)
{
    endStartupNotification();
    QLocalSocket door;
    door.connectToServer(path);
    if (!door.waitForConnected(kAnswerMs))
        return false;
    door.write(kRequest);
    if (!door.waitForBytesWritten(kAnswerMs))
        return false;
    while (!door.canReadLine())
        if (!door.waitForReadyRead(kAnswerMs))
            return false;
    return door.readLine() == kAnswer;
}

} // namespace vl::platform
