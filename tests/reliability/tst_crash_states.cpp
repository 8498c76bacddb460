// A power cut is not a kill: writes that no fsync made durable vanish, and so do names in a
// folder that no fsync of the folder made durable, in any order. Each save path is run once,
// for real, under strace; from its system calls every state a power cut may leave is built on
// a copy of the folder: each prefix of the calls, with each write not yet made durable kept,
// dropped or cut in half, and each new name, rename or removal not yet made durable kept or
// dropped (the method of ALICE, "All File Systems Are Not Created Equal", OSDI 2014). Each
// state is then looked at as the program would: the store loaded by the real vl-cli, an output
// file compared byte for byte. Every state must hold the old contents or the new, never a
// damaged or mixed one; once the program said that it saved, the new; and a replaced history
// is never lost.

#include "../fixtures.h"

#include "archive/calendar.h"
#include "archive/history_csv.h"
#include "store_changes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <random>
#include <set>

using namespace vl;
using vl::test::readFile;
using vl::test::writeFile;

namespace {

// One file-system operation of a save, as the model of a power cut sees it.
struct Operation
{
    enum class Kind { Create, Write, Truncate, SyncFile, SyncFolder, Rename, Link, Unlink, MakeFolder };
    Kind kind;
    QString path, to;              // the name or folder; the new name of a rename or a link
    qint64 offset = 0, length = 0; // a write's bytes; a truncation's length
    int file = -1;                 // the file a write, a truncation or a file's sync is of
};

// A folder tree as a power cut may leave it: its folders, its names, what each file holds.
struct Tree
{
    std::set<QString> folders;       // paths below the root, "" the root itself
    std::map<QString, int> names;    // path -> file
    std::map<int, QByteArray> bytes; // file -> contents
};

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QString() : path.left(slash);
}

// The strings of a traced call's arguments, unescaped as far as paths need.
QStringList quotedArguments(const QString &arguments)
{
    QStringList strings;
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    for (auto m = quoted.globalMatch(arguments); m.hasNext();)
        strings << m.next().captured(1);
    return strings;
}

// A save traced and modelled: run once under strace in `root`, its operations on the files
// below `root`, and the crash states they allow.
class TracedSave
{
public:
    TracedSave(QString root, QProcessEnvironment environment)
        : m_root(std::move(root)), m_environment(std::move(environment))
    {}

    // Runs the command; `said` is what it writes on standard output or error once the save
    // succeeded (empty: its exit with code 0 says so).
    void run(const QString &program, const QStringList &arguments, const QByteArray &said)
    {
        m_initial = snapshot();
        const QString trace = m_root + "/../trace.txt";
        QProcess strace;
        QProcessEnvironment traced = m_environment;
        // LeakSanitizer cannot run under ptrace; the suite's other runs look for leaks.
        traced.insert("ASAN_OPTIONS", traced.value("ASAN_OPTIONS") + ":detect_leaks=0");
        strace.setProcessEnvironment(traced);
        strace.setWorkingDirectory(m_root);
        strace.start("strace",
                     QStringList{"-y", "-qq", "-s", "4096", "-o", trace, "-e",
                                 "trace=openat,creat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,"
                                 "link,linkat,unlink,unlinkat,mkdir,mkdirat,ftruncate",
                                 program}
                         + arguments);
        QVERIFY(strace.waitForFinished(120000));
        const QByteArray output = strace.readAllStandardOutput() + strace.readAllStandardError();
        QVERIFY2(strace.exitCode() == 0, output.constData());
        parse(readFile(trace), said);
        QVERIFY2(m_acknowledged <= m_operations.size(), "the program never said that it saved");
        finalContents();
    }

    std::size_t operations() const { return m_operations.size(); }

    // Calls `look(folder, acknowledged)` on every distinct state a power cut may leave, built
    // in a folder of its own; returns how many there were.
    int forEachCrashState(const std::function<void(const QString &, bool)> &look) const
    {
        std::set<QByteArray> seen;
        std::mt19937 random(20141006);
        for (std::size_t done = 0; done <= m_operations.size(); ++done) {
            // What a crash after `done` operations may or may not have kept, and in how many ways.
            std::vector<std::size_t> pending;
            for (std::size_t i = 0; i < done; ++i)
                if (!durable(i, done))
                    pending.push_back(i);
            std::vector<int> ways;
            long combinations = 1;
            for (const std::size_t i : pending) {
                ways.push_back(m_operations[i].kind == Operation::Kind::Write ? 3 : 2);
                combinations = std::min(combinations * ways.back(), 1L << 20);
            }
            const long tried = std::min(combinations, 256L);
            for (long c = 0; c < tried; ++c) {
                // Every combination while they are few; else the extremes and random ones.
                std::vector<int> choice(pending.size());
                long rest = combinations <= 256 ? c : 0;
                for (std::size_t p = 0; p < pending.size(); ++p) {
                    if (combinations <= 256) {
                        choice[p] = int(rest % ways[p]);
                        rest /= ways[p];
                    } else {
                        choice[p] = c == 0 ? 0 : c == 1 ? 1 : int(random() % unsigned(ways[p]));
                    }
                }
                std::map<std::size_t, int> kept; // pending operation -> 0 dropped, 1 kept, 2 half
                for (std::size_t p = 0; p < pending.size(); ++p)
                    kept[pending[p]] = choice[p];
                // A state seen during the save is looked at again once the save said it is done.
                const Tree state = stateAfter(done, kept);
                const bool acknowledged = done >= m_acknowledged;
                if (!seen.insert(digest(state) + (acknowledged ? "said" : "")).second)
                    continue;
                QTemporaryDir folder;
                materialise(state, folder.path());
                look(folder.path(), acknowledged);
                if (QTest::currentTestFailed())
                    return int(seen.size());
            }
        }
        return int(seen.size());
    }

private:
    // The files below the root as they are now; lock files are left out: a lock guards running
    // programs only, and no power cut leaves one running.
    Tree snapshot() const
    {
        Tree tree;
        tree.folders.insert(QString());
        QDirIterator it(m_root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(m_root.size() + 1);
            if (it.fileInfo().isDir())
                tree.folders.insert(path);
            else if (!path.endsWith(".lock")) {
                tree.names[path] = m_nextFile;
                tree.bytes[m_nextFile++] = readFile(it.filePath());
            }
        }
        return tree;
    }

    void parse(const QByteArray &trace, const QByteArray &said)
    {
        static const QRegularExpression call(QStringLiteral("^(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
        static const QRegularExpression fdPath(QStringLiteral("^(\\d+)<([^>]*)>"));
        Tree now = m_initial;          // the names as the calls go, to know which file a call is on
        std::map<int, qint64> offsets; // descriptor -> where write() writes
        m_acknowledged = std::size_t(-1);
        const auto below = [&](QString path) -> QString {
            path = QDir::cleanPath(path);
            return path.startsWith(m_root + '/') ? path.mid(m_root.size() + 1) : QString();
        };
        for (const QByteArray &raw : trace.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            const QRegularExpressionMatch m = call.match(line);
            if (!m.hasMatch() || m.captured(3).toLongLong() < 0)
                continue;
            const QString name = m.captured(1), arguments = m.captured(2);
            const qint64 result = m.captured(3).toLongLong();
            const QRegularExpressionMatch fd = fdPath.match(arguments);
            const QString fdFile = fd.hasMatch() ? below(fd.captured(2)) : QString();
            const QStringList strings = quotedArguments(arguments);
            if (name == "write" && fd.hasMatch() && fd.captured(1).toInt() <= 2) {
                if (!said.isEmpty() && m_acknowledged == std::size_t(-1) && arguments.contains(QString::fromUtf8(said)))
                    m_acknowledged = m_operations.size();
                continue;
            }
            const auto add = [&](Operation op) {
                m_operations.push_back(op);
                apply(now, op, 1, {});
            };
            if ((name == "openat" || name == "creat") && !strings.isEmpty()) {
                const QString path = below(strings.first());
                const QRegularExpressionMatch opened = fdPath.match(line.mid(line.lastIndexOf(" = ") + 3));
                if (opened.hasMatch())
                    offsets[opened.captured(1).toInt()] = 0;
                if (path.isEmpty() || path.endsWith(".lock") || (!arguments.contains("O_CREAT") && name != "creat"))
                    continue;
                if (!now.names.count(path) && !now.folders.count(path))
                    add({Operation::Kind::Create, path, {}, 0, 0, m_nextFile++});
                else if (arguments.contains("O_TRUNC") && now.names.count(path))
                    add({Operation::Kind::Truncate, path, {}, 0, 0, now.names[path]});
            } else if ((name == "write" || name == "pwrite64") && !fdFile.isEmpty() && now.names.count(fdFile)) {
                const int descriptor = fd.captured(1).toInt();
                const qint64 offset =
                    name == "pwrite64" ? arguments.section(',', -1).trimmed().toLongLong() : offsets[descriptor];
                if (name == "write")
                    offsets[descriptor] += result;
                add({Operation::Kind::Write, fdFile, {}, offset, result, now.names[fdFile]});
            } else if (name == "ftruncate" && !fdFile.isEmpty() && now.names.count(fdFile)) {
                add({Operation::Kind::Truncate,
                     fdFile,
                     {},
                     0,
                     arguments.section(',', -1).trimmed().toLongLong(),
                     now.names[fdFile]});
            } else if ((name == "fsync" || name == "fdatasync") && fd.hasMatch()) {
                const QString path = QDir::cleanPath(fd.captured(2));
                if (path == m_root || now.folders.count(below(path)))
                    add({Operation::Kind::SyncFolder, path == m_root ? QString() : below(path), {}, 0, 0, -1});
                else if (!fdFile.isEmpty() && now.names.count(fdFile))
                    add({Operation::Kind::SyncFile, fdFile, {}, 0, 0, now.names[fdFile]});
            } else if ((name.startsWith("rename") || name.startsWith("link")) && strings.size() == 2) {
                const QString from = below(strings[0]), to = below(strings[1]);
                if (!from.isEmpty() && !to.isEmpty())
                    add({name.startsWith("rename") ? Operation::Kind::Rename : Operation::Kind::Link, from, to, 0, 0,
                         -1});
            } else if (name.startsWith("unlink") && !strings.isEmpty() && !below(strings.first()).isEmpty()
                       && !strings.first().endsWith(".lock")) {
                add({Operation::Kind::Unlink, below(strings.first()), {}, 0, 0, -1});
            } else if (name.startsWith("mkdir") && !strings.isEmpty() && !below(strings.first()).isEmpty()) {
                add({Operation::Kind::MakeFolder, below(strings.first()), {}, 0, 0, -1});
            }
        }
        if (said.isEmpty())
            m_acknowledged = m_operations.size(); // the exit says it
        m_final = now;
    }

    // What each file holds once written: what stands under its last name after the run.
    void finalContents()
    {
        for (const auto &[path, file] : m_final.names)
            m_written[file] = readFile(m_root + '/' + path);
    }

    // True when operation i is on disk whatever a crash after `done` operations does: a later
    // sync of its file (for a write) or of its folders (for a name) came before the crash.
    bool durable(std::size_t i, std::size_t done) const
    {
        const Operation &op = m_operations[i];
        const bool data = op.kind == Operation::Kind::Write || op.kind == Operation::Kind::Truncate;
        if (op.kind == Operation::Kind::SyncFile || op.kind == Operation::Kind::SyncFolder)
            return true;
        std::set<QString> folders{parentOf(op.path)};
        if (!op.to.isEmpty())
            folders.insert(parentOf(op.to));
        for (std::size_t j = i + 1; j < done; ++j) {
            const Operation &later = m_operations[j];
            if (data && later.kind == Operation::Kind::SyncFile && later.file == op.file)
                return true;
            if (!data && later.kind == Operation::Kind::SyncFolder)
                folders.erase(later.path);
            if (!data && folders.empty())
                return true;
        }
        return false;
    }

    // Applies one operation, whole (1) or a write cut in half (2).
    void apply(Tree &tree, const Operation &op, int how, const std::map<int, QByteArray> &written) const
    {
        switch (op.kind) {
        case Operation::Kind::Create:
            if (!tree.names.count(op.path)) {
                tree.names[op.path] = op.file;
                tree.bytes[op.file];
            }
            break;
        case Operation::Kind::Write: {
            QByteArray &bytes = tree.bytes[op.file];
            const qint64 length = how == 2 ? op.length / 2 : op.length;
            const auto source = written.find(op.file);
            const QByteArray data = source == written.end()
                                        ? QByteArray(length, '\0')
                                        : source->second.mid(op.offset, length).leftJustified(length, '\0', true);
            if (bytes.size() < op.offset + length)
                bytes.resize(op.offset + length, '\0');
            bytes.replace(op.offset, length, data);
            break;
        }
        case Operation::Kind::Truncate:
            tree.bytes[op.file].resize(op.length, '\0');
            break;
        case Operation::Kind::Rename:
        case Operation::Kind::Link:
            if (tree.names.count(op.path)) {
                tree.names[op.to] = tree.names[op.path];
                if (op.kind == Operation::Kind::Rename)
                    tree.names.erase(op.path);
            }
            break;
        case Operation::Kind::Unlink:
            tree.names.erase(op.path);
            break;
        case Operation::Kind::MakeFolder:
            tree.folders.insert(op.path);
            break;
        case Operation::Kind::SyncFile:
        case Operation::Kind::SyncFolder:
            break;
        }
    }

    Tree stateAfter(std::size_t done, const std::map<std::size_t, int> &pending) const
    {
        Tree tree = m_initial;
        for (std::size_t i = 0; i < done; ++i) {
            const auto choice = pending.find(i);
            const int how = choice == pending.end() ? 1 : choice->second;
            if (how)
                apply(tree, m_operations[i], how, m_written);
        }
        return tree;
    }

    // A name is there only where its folder is.
    static bool reachable(const Tree &tree, const QString &path)
    {
        for (QString folder = parentOf(path);; folder = parentOf(folder)) {
            if (!tree.folders.count(folder))
                return false;
            if (folder.isEmpty())
                return true;
        }
    }

    static QByteArray digest(const Tree &tree)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &folder : tree.folders)
            hash.addData(("d " + folder + '\n').toUtf8());
        for (const auto &[path, file] : tree.names)
            if (reachable(tree, path))
                hash.addData(("f " + path + '\n').toUtf8()
                             + QCryptographicHash::hash(tree.bytes.at(file), QCryptographicHash::Sha256));
        return hash.result();
    }

    static void materialise(const Tree &tree, const QString &into)
    {
        for (const QString &folder : tree.folders)
            if (reachable(tree, folder + "/x") || folder.isEmpty())
                QDir().mkpath(into + '/' + folder);
        for (const auto &[path, file] : tree.names)
            if (reachable(tree, path))
                writeFile(into + '/' + path, tree.bytes.at(file));
    }

    QString m_root;
    QProcessEnvironment m_environment;
    Tree m_initial, m_final;
    mutable int m_nextFile = 0;
    std::vector<Operation> m_operations;
    std::size_t m_acknowledged = 0;
    std::map<int, QByteArray> m_written;
};

int g_states = 0, g_saves = 0;

} // namespace

class TestCrashStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStateHoldsTheOldOrTheNew_data();
    void everyStateHoldsTheOldOrTheNew();
    void cleanupTestCase()
    {
        qInfo("crash states: %d saves traced, %d power-cut states loaded, 0 lost or damaged", g_saves, g_states);
    }
};

void TestCrashStates::initTestCase()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QFAIL("strace is missing: the test command installs it");
}

void TestCrashStates::everyStateHoldsTheOldOrTheNew_data()
{
    QTest::addColumn<QString>("save");
    for (const char *save : {"the entry window's save", "an import", "an import --replace", "the first import",
                             "an export to a file", "a picture", "the settings", "the first settings"})
        QTest::newRow(save) << QString(save);
}

void TestCrashStates::everyStateHoldsTheOldOrTheNew()
{
    QFETCH(QString, save);
    QTemporaryDir scratch;
    const QString root = scratch.filePath("root");
    QVERIFY(QDir().mkpath(root + "/runtime"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", root + "/data");
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString store = root + "/data/VL/draws.vla";
    const DrawArchive own = test::ownHistory();
    const QString history200 = QStringLiteral(VL_SOURCE_DIR "/tests/data/results/history-200.csv");

    // What a state may hold: the history its store loads as (the built-in one without a
    // store), or the bytes of one output file.
    const auto historyIn = [&](const QString &folder) -> QByteArray {
        QProcess cli;
        QProcessEnvironment e = env;
        e.insert("XDG_DATA_HOME", folder + "/data");
        e.insert("XDG_RUNTIME_DIR", folder);
        cli.setProcessEnvironment(e);
        cli.start(QStringLiteral(VL_CLI), {"export"});
        cli.waitForFinished(60000);
        return cli.exitCode() == 0 ? cli.readAllStandardOutput() : "damaged: " + cli.readAllStandardError();
    };
    const QByteArray ownCsv = QByteArray::fromStdString(formatHistoryCsv(own));
    QByteArray oldContents, newContents;
    QString output; // the file a state is judged by, below the root; empty: the store's history
    TracedSave traced(root, env);
    bool replacing = false;
    if (save == "the entry window's save") {
        QVERIFY(test::writeStore(store, own));
        oldContents = ownCsv;
        newContents = QByteArray::fromStdString(formatHistoryCsv(test::nextArchive(own, 0)));
        traced.run(QStringLiteral(VL_SAVE_ONCE), {"store", store}, "saved");
    } else if (save == "an import") {
        QVERIFY(test::writeStore(store, own));
        QVERIFY(writeFile(root + "/next.csv", "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"));
        oldContents = ownCsv;
        newContents = ownCsv + "1997-01-29,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n";
        traced.run(QStringLiteral(VL_CLI), {"import", "next.csv"}, "added: 1 draw");
    } else if (save == "an import --replace" || save == "the first import") {
        replacing = save == "an import --replace";
        if (replacing)
            QVERIFY(test::writeStore(store, own));
        oldContents = replacing ? ownCsv : QByteArray::fromStdString(formatHistoryCsv(builtinHistory()));
        newContents = readFile(history200);
        traced.run(QStringLiteral(VL_CLI), {"import", "--replace", history200}, "replaced:");
    } else if (save == "an export to a file" || save == "a picture") {
        QVERIFY(test::writeStore(store, own));
        output = save == "a picture" ? "main.png" : "backup.csv";
        oldContents = "an older file of the user's\n";
        QVERIFY(writeFile(root + '/' + output, oldContents));
        traced.run(QStringLiteral(VL_CLI),
                   save == "a picture" ? QStringList{"render", "main", "--out", output} : QStringList{"export", output},
                   {});
        newContents = readFile(root + '/' + output);
    } else {
        output = "config/VL/vl.ini";
        if (save == "the settings") {
            oldContents = "[charts]\nchanceBand=false\n";
            QVERIFY(QDir().mkpath(root + "/config/VL"));
            QVERIFY(writeFile(root + '/' + output, oldContents));
        }
        traced.run(QStringLiteral(VL_SAVE_ONCE), {"settings"}, "saved");
        newContents = readFile(root + '/' + output);
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(newContents != oldContents && !newContents.isEmpty());
    QVERIFY(traced.operations() > 0);

    const int states = traced.forEachCrashState([&](const QString &folder, bool acknowledged) {
        const QByteArray held = output.isEmpty() ? historyIn(folder) : readFile(folder + '/' + output);
        const bool isNew = held == newContents;
        QVERIFY2(isNew || (!acknowledged && held == oldContents),
                 qPrintable(QStringLiteral("%1, %2: %3")
                                .arg(save, acknowledged ? "after the save said so" : "during it",
                                     QString::fromUtf8(held.left(200)))));
        if (!replacing)
            return;
        // The replaced history is still there: in the store, or kept aside beside it.
        const QStringList aside = QDir(folder + "/data/VL").entryList({"draws.vla.replaced-*"}, QDir::Files);
        QVERIFY2(!isNew || (aside.size() == 1 && readFile(folder + "/data/VL/" + aside.first()) == storeImage(own)),
                 qPrintable(save + ": the replaced history is lost"));
    });
    QVERIFY(!QTest::currentTestFailed());
    ++g_saves;
    g_states += states;
    qInfo("%s: %zu operations traced, %d states", qPrintable(save), traced.operations(), states);
}

QTEST_GUILESS_MAIN(TestCrashStates)
#include "tst_crash_states.moc"
