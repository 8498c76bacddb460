// The door a second start knocks at: a request brings the copy to the front and is answered;
// a socket left by a killed copy is taken over; whatever else stands at the path, a path too
// long for a socket, and visitors that say nothing or something else change nothing.

#include "platform/front_door.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using vl::platform::askToComeToTheFront;
using vl::platform::FrontDoor;

namespace {

// Knocks from another thread, as a second start does from another process, while this one
// runs its event loop; true when the copy answered.
bool knock(const QString &path)
{
    auto answered = std::async(std::launch::async, [path] { return askToComeToTheFront(path); });
    while (answered.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answered.get();
}

// A connection that sends `bytes` (and stays open a moment), as a stranger might.
void sayOnly(const QString &path, const QByteArray &bytes)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    QVERIFY(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    QCOMPARE(::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL), ssize_t(bytes.size()));
    QTest::qWait(50);
    ::close(fd);
}

} // namespace

class TestFrontDoor : public QObject
{
    Q_OBJECT

private slots:
    void knockBringsTheCopyToTheFront();
    void socketOfAKilledCopyIsTakenOver();
    void otherFileAtThePathIsLeftAlone();
    void pathTooLongForASocket();
    void strangersChangeNothing();
};

void TestFrontDoor::knockBringsTheCopyToTheFront()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla.socket");
    int called = 0;
    {
        const FrontDoor door(path, [&called] { ++called; });
        QVERIFY(door.isOpen());
        struct stat there
        {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &there) == 0);
        QCOMPARE(there.st_mode & 0777, 0600u); // only the user may knock
        QVERIFY(knock(path));
        QVERIFY(knock(path));
        QCOMPARE(called, 2);
    }
    QVERIFY(!QFile::exists(path)); // gone with the door
    QVERIFY(!knock(path));         // nobody at home: the start just ends
}

void TestFrontDoor::socketOfAKilledCopyIsTakenOver()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla.socket");
    {
        // What a killed copy leaves: the socket file, no listener.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        QVERIFY(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        ::close(fd);
    }
    QVERIFY(QFile::exists(path));
    int called = 0;
    const FrontDoor door(path, [&called] { ++called; });
    QVERIFY(door.isOpen());
    QVERIFY(knock(path));
    QCOMPARE(called, 1);
}

void TestFrontDoor::otherFileAtThePathIsLeftAlone()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla.socket");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a user's own file");
    file.close();
    int called = 0;
    {
        const FrontDoor door(path, [&called] { ++called; });
        QVERIFY(!door.isOpen());
        QVERIFY(!knock(path));
    }
    QCOMPARE(called, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a user's own file"));
}

void TestFrontDoor::pathTooLongForASocket()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString(120, 'd') + ".socket");
    const FrontDoor door(path, [] {});
    QVERIFY(!door.isOpen());
    QVERIFY(!knock(path));
}

void TestFrontDoor::strangersChangeNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla.socket");
    int called = 0;
    const FrontDoor door(path, [&called] { ++called; });
    sayOnly(path, "");                              // says nothing and leaves
    sayOnly(path, "come to the front");             // no line's end
    sayOnly(path, "come to the front\nand more\n"); // more than the request
    sayOnly(path, QByteArray(4096, 'x'));           // far too much
    QTest::qWait(50);
    QCOMPARE(called, 0);
    QVERIFY(knock(path)); // the door still answers the next start
    QCOMPARE(called, 1);
}

QTEST_MAIN(TestFrontDoor)
#include "tst_front_door.moc"
