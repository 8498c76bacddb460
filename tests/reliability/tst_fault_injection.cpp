// Every step of a save made to fail in turn, through the program's store transaction: the
// file keeps its bytes, memory keeps its draws, and the reason comes back for the user.

#include "../fixtures.h"

#include "archive/builtin_history.h"
#include "shell/program.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vl;
using vl::test::readFile;
using vl::test::writeFile;

Q_DECLARE_METATYPE(FileStep)

namespace {

int g_tried = 0, g_lost = 0;

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void failedStepChangesNothing_data();
    void failedStepChangesNothing();
    void cleanupTestCase() { qInfo("fault injection: %d cases tried, %d lost data", g_tried, g_lost); }
};

void TestFaultInjection::failedStepChangesNothing_data()
{
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("entryPosition");
    const std::pair<const char *, FileStep> steps[] = {
        {"directory", FileStep::CreateFolder}, {"open", FileStep::OpenTemporary}, {"write", FileStep::Write},
        {"flush", FileStep::Sync}, {"rename", FileStep::Rename}};
    for (const auto &[name, step] : steps) {
        QTest::addRow("%s, new draw", name) << step << 183;
        QTest::addRow("%s, changed draw", name) << step << 90;
    }
}

void TestFaultInjection::failedStepChangesNothing()
{
    QFETCH(FileStep, step);
    QFETCH(int, entryPosition);
    QTemporaryDir folder;
    Program program(builtinHistory(), DrawStore(folder.filePath("draws.vla")));
    LoadEntryBuffer(program.state.archive, program.state.entryBuffer);
    QCOMPARE(program.storeDraw(183, test::run20(11)), std::nullopt); // a file to keep
    const QByteArray file = readFile(program.store.path());
    const DrawArchive archive = program.state.archive;
    const EntryBuffer buffer = program.state.entryBuffer;

    program.store.setFaultInjector([step](FileStep s) { return s == step ? ENOSPC : 0; });
    const auto error = program.storeDraw(entryPosition, test::run20(33));
    ++g_tried;
    const bool unchanged = readFile(program.store.path()) == file && program.state.archive == archive
                           && program.state.entryBuffer == buffer;
    g_lost += !unchanged;
    QVERIFY(error);
    QVERIFY2(error->contains(QStringLiteral("(%1)").arg(systemReason(ENOSPC))), qPrintable(*error));
    QVERIFY(unchanged);

    program.store.setFaultInjector({});
    QCOMPARE(program.storeDraw(entryPosition, test::run20(33)), std::nullopt);
    QVERIFY(readFile(program.store.path()) != file);
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_fault_injection.moc"
