/*
 * Drives the draw entry window through the shell by button and mouse clicks, then compares the
 * selection, the recorded painting, the archive, the entry buffer and the store file with expected
 * values. Tests that need a shell build their own ShellFixture, reach the window through
 * openEntry, toggle numbers with clickBoard and save with kSaveEntry. The expected numbers rest on
 * a history of 1538 draws: the newest is archive draw 1537 and buffer position 182, and position
 * 183 is the slot for a new draw. Messages to the user land in m_messages through a sink that init
 * installs and cleanup removes.
 */
#include "recording_fixtures.h"
#include "shell_fixture.h"

#include "archive/builtin_history.h"
#include "layout/palette.h"
#include "platform/message_box.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
#include "views/calendar_panel.h"
#include "views/draw_entry_window.h"
#include "views/frequency_analyzer.h"
#include "views/window_catalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vl;
using namespace vl::test;

namespace {

// Numbers run down columns of ten, so 10 is at the foot of the first column and 11 heads the
// second. Cells are 39 by 37 pixels from (25, 42): number 1 gives (44, 60), and 80, with c = 7 and
// r = 9, gives (317, 393).
QPoint cellCentre(int n)
{
    const int c = (n - 1) / 10, r = (n - 1) % 10;
    return {39 * c + 44, 37 * r + 60};
}

// The draw entry window opened from the entry selector on the newest draw or the next one.
DrawEntryWindow &openEntry(ShellFixture &run, bool newDraw)
{
    run.click(button::kEnterData);
    if (newDraw)
        run.click(button::kDrawAhead);
    run.click(button::kOpenView);
    // The cast is unchecked, so the clicks above must leave a draw entry window on top; a changed
    // route through the selector would make this undefined behaviour instead of a failed check.
    return static_cast<DrawEntryWindow &>(run.top());
}

void clickBoard(DrawEntryWindow &window, QPoint at)
{
    QTest::mouseClick(window.clientArea(), Qt::LeftButton, {}, at);
}

// Counts the recorded paths whose pen matches exactly in style, width and colour; each match adds
// 1 through the bool. A change to the pen of the board's frames has to be repeated here, or the
// count falls to 0.
int redFrames(const platform::RecordingSurface &s)
{
    int frames = 0;
    for (const auto &p : s.paths())
        frames += p.pen == platform::Pen{platform::PenStyle::Solid, 4, palette::red};
    return frames;
}

} // namespace

class TestDrawEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Runs after each test and each data row, so no sink that captured this object stays
    // installed.
    void cleanup() { platform::setMessageSink({}); }
    void opensOnTheNewDrawSlot();
    void opensOnAnArchivedDraw();
    void fullArchiveOffersNoNewDrawSlot_data();
    void fullArchiveOffersNoNewDrawSlot();
    void twentyFirstNumberAndDeselection();
    void clickRightOfTheLastColumnTogglesNothing();
    void repaintTogglesNothing();
    void savingANewDraw();
    void savingAChangedDrawIsSeenEverywhere();
    void savedDrawsAreThereAtTheNextStart();
    void failedSaveChangesNothingAndCanBeRetried();
    void damagedStoreAtStartIsReported();

private:
    QStringList m_messages;
};

void TestDrawEntry::init()
{
    // Qt Test uses one object for all the tests, so without this the message counts would include
    // those of earlier tests.
    m_messages.clear();
    platform::setMessageSink([this](const QString &, const QString &text) { m_messages << text; });
}

void TestDrawEntry::opensOnTheNewDrawSlot()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, true);
    QCOMPARE(run.state().AppMode, Mode::DrawEntry);
    // The selector starts at 182, the newest draw, and the one step ahead in openEntry leads to
    // the new slot.
    QCOMPARE(run.state().EntryPosition, 183);
    // An empty slot has the value 0, so an untouched selection is twenty zeros.
    QCOMPARE(entry.selection().slotValues(), (std::array<int, 20>{}));
    platform::RecordingSurface s;
    PaintEntryBoard(s, entry.selection(), run.state().SelectedDateText);
    // The day after the newest draw, which is dated January 28, 1997.
    QCOMPARE(s.textsAt(385, 100), std::vector<std::string>{"Wednesday January 29, 1997"});
    QCOMPARE(redFrames(s), 0);
    QCOMPARE(s.textsAt(63, 418), std::vector<std::string>{"Data is INVALID and CAN'T be Saved"});
    for (const auto &t : s.texts())
        if (t.at.y >= 140 && t.at.x >= 405 && t.text == "  0 ")
            QCOMPARE(t.colour, palette::green);
    // Save does nothing with fewer than 20 numbers.
    run.click(button::kSaveEntry);
    // The window staying open and the absence of a store file together show that the click neither
    // saved nor closed anything.
    QCOMPARE(run.state().AppMode, Mode::DrawEntry);
    QVERIFY(!QFile::exists(run.storePath()));
}

void TestDrawEntry::fullArchiveOffersNoNewDrawSlot_data()
{
    // A store that can take no next draw: full, or its newest draw on the last date a store
    // holds (the slot would be dated in 2200).
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("said");
    QTest::newRow("32767 draws") << kMaxDrawCount
                                 << "The archive holds 32767 draws, the most it can hold, so no new draw";
    QTest::newRow("the newest on December 31, 2199")
        << 200
        << "The next draw would be dated after December 31, 2199, the last date the archive can hold, so no new draw";
}

void TestDrawEntry::fullArchiveOffersNoNewDrawSlot()
{
    QFETCH(int, draws);
    QFETCH(QString, said);
    ShellFixture run;
    std::vector<DrawRecord> records(std::size_t(draws), test::run20(5));
    std::vector<std::int32_t> days;
    // The 200 draws get consecutive days ending exactly on kLatestDrawDay: d = 0 gives that day
    // minus 199, d = 199 the day itself. In the row of 32767 draws the loop does not run and days
    // stays empty.
    for (int d = 0; draws < kMaxDrawCount && d < draws; ++d)
        days.push_back(std::int32_t(kLatestDrawDay - (draws - 1 - d)));
    run.state().archive = *DrawArchive::fromDraws(records, days);
    // Replacing the archive does not touch the entry buffer, which has to be refilled by hand to
    // agree with it.
    LoadEntryBuffer(run.state().archive, run.state().entryBuffer);
    run.click(button::kEnterData);
    // Tries to pass the newest draw by one and by eight, then goes eight back and eight ahead,
    // which must end on the newest draw again and not beyond it.
    for (const ButtonId step :
         {button::kDrawAhead, button::kEightAhead, button::kDrawAhead, button::kEightBack, button::kEightAhead})
        run.click(step);
    QCOMPARE(run.state().EntryPosition, 182); // the steps stop at the newest draw
    QCOMPARE(run.state().SelectedDraw, draws - 1);
    QCOMPARE(m_messages.size(), 1); // said once, plainly
    QVERIFY2(m_messages.first().startsWith(said), qPrintable(m_messages.first()));
    // The same refusal must come from storeDraw itself and not just from the selector's buttons.
    // Its text begins in lower case, hence toLower; the cut at 30 characters ends before
    // "December", whose capital toLower would otherwise spoil.
    QVERIFY(test::failureText(run.program().storeDraw(kEntrySlot, test::run20(9))).startsWith(said.left(30).toLower()));
    // Correcting the newest draw still works.
    run.click(button::kOpenView);
    QCOMPARE(run.state().AppMode, Mode::DrawEntry);
    QCOMPARE(run.state().EntryPosition, 182);
}

void TestDrawEntry::opensOnAnArchivedDraw()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, false);
    const DrawRecord newest = run.state().archive.draw(1537);
    // Draw 1537 is the last of 1538, as draws are counted from 0.
    QCOMPARE(entry.selection().record(), newest);
    platform::RecordingSurface s;
    PaintEntryBoard(s, entry.selection(), run.state().SelectedDateText);
    QCOMPARE(redFrames(s), 20);
    QCOMPARE(s.textsAt(405, 140), std::vector<std::string>{"  1 "});
    QCOMPARE(s.texts().back().text, std::string("   Data is VALID and CAN be Saved    "));
    const DrawArchive before = run.state().archive;
    // Saving an unchanged draw closes the window and leaves the archive equal, but still writes
    // the store file.
    run.click(button::kSaveEntry);
    QCOMPARE(run.state().AppMode, Mode::EntrySelector);
    QVERIFY(run.state().archive == before);
    // 20 bytes for each of 183 + 1538 records and 16 more make 34436; one more draw adds 20.
    QCOMPARE(readFile(run.storePath()).size(), qsizetype(20 * (183 + 1538) + 16));
}

void TestDrawEntry::twentyFirstNumberAndDeselection()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, false);
    // A copy, so the later clicks cannot change what they are compared with.
    const auto full = entry.selection().slotValues();
    QVERIFY(!entry.selection().contains(80));
    // With twenty numbers chosen, a click on another one is ignored: it neither replaces a number
    // nor reorders the slots.
    clickBoard(entry, cellCentre(80));
    QCOMPARE(entry.selection().slotValues(), full);
    clickBoard(entry, cellCentre(24));
    // Slot values are kept in ascending order with empty slots first. Taking out 24 therefore puts
    // the 0 in slot 0, although the draw also holds the smaller number 1.
    QCOMPARE(entry.selection().slotValues()[0], 0);
    QVERIFY(!entry.selection().complete());
    clickBoard(entry, cellCentre(80));
    QVERIFY(entry.selection().contains(80));
    QVERIFY(entry.selection().complete());
    // 80 is the largest number, so it sorts into the last slot.
    QCOMPARE(entry.selection().slotValues()[19], 80);
}

void TestDrawEntry::clickRightOfTheLastColumnTogglesNothing()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, true);
    // Eight columns of 39 pixels from x = 25 end before x = 337. Dividing alone would put x = 340
    // in a ninth column, as number 82, and x = 20 in the first column, since -5 / 39 is 0 in C++;
    // both clicks must be refused by range.
    clickBoard(entry, QPoint(340, 100));
    clickBoard(entry, QPoint(20, 100)); // outside the band
    QCOMPARE(entry.selection().slotValues(), (std::array<int, 20>{}));
    clickBoard(entry, cellCentre(1));
    // x = 25 is the first pixel column of the cell and y = 411 its last row, so this catches a
    // bound that is off by one at either edge.
    clickBoard(entry, QPoint(25, 42 + 37 * 9 + 36)); // the last pixel of number 10's cell
    QVERIFY(entry.selection().contains(1) && entry.selection().contains(10));
}

void TestDrawEntry::repaintTogglesNothing()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, true);
    for (int n : {5, 17, 33})
        clickBoard(entry, cellCentre(n));
    // The QImage copy shares its pixels until one side is painted on, so it keeps the picture from
    // before the repaint.
    const QImage shown = entry.backingImage();
    const auto selected = entry.selection().slotValues();
    entry.repaintAll();
    QCOMPARE(entry.selection().slotValues(), selected);
    QCOMPARE(entry.backingImage(), shown);
}

void TestDrawEntry::savingANewDraw()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, true);
    for (int n = 41; n <= 60; ++n)
        clickBoard(entry, cellCentre(n));
    QVERIFY(entry.selection().complete());
    run.click(button::kSaveEntry);
    const SharedState &s = run.state();
    QCOMPARE(s.AppMode, Mode::EntrySelector);
    QCOMPARE(s.archive.DrawCount(), 1539);
    QCOMPARE(s.archive.draw(1538), run20(41));
    QCOMPARE(s.SelectedDraw, 1538);
    // Saving moves the window of the buffer on by one draw: the draw entered at position 183
    // becomes the newest, at 182, and 183 is free for the next day.
    QCOMPARE(s.EntryPosition, 182);
    QCOMPARE(s.entryBuffer.record(182), run20(41));
    QCOMPARE(analyseCalendarPanel(s).numbers[0], 41);
    // The new slot must be empty again and dated one day later, with nothing left of the numbers
    // just saved.
    run.click(button::kDrawAhead);
    QCOMPARE(run.state().SelectedDateText, std::string("Thursday January 30, 1997"));
    QCOMPARE(analyseCalendarPanel(run.state()).numbers, (std::array<int, 20>{}));
}

void TestDrawEntry::savingAChangedDrawIsSeenEverywhere()
{
    ShellFixture run;
    DrawEntryWindow &entry = openEntry(run, false);
    // Read before the save, as the same buffer is analysed again afterwards. Period 5 is the last
    // week, which includes the newest draw, so adding 80 to that draw raises its count by exactly
    // one.
    const int before = analyseFrequency(run.state().entryBuffer, 5).count[80];
    // The order matters: 80 would be ignored while twenty numbers are still selected.
    clickBoard(entry, cellCentre(1)); // 1 out, 80 in
    clickBoard(entry, cellCentre(80));
    run.click(button::kSaveEntry);
    // The count stays at 1538 because the draw is replaced in place, not appended.
    QCOMPARE(run.state().archive.DrawCount(), 1538);
    QVERIFY(containsNumber(run.state().archive.draw(1537), 80));
    QVERIFY(containsNumber(run.state().entryBuffer.record(182), 80));
    QCOMPARE(analyseCalendarPanel(run.state()).numbers[19], 80);
    QCOMPARE(analyseFrequency(run.state().entryBuffer, 5).count[80], before + 1);
}

void TestDrawEntry::savedDrawsAreThereAtTheNextStart()
{
    QTemporaryDir later; // outlives the first run's folder
    const QString nextStart = later.filePath("draws.vla");
    // Declared outside the block so that the first run's archive can be compared after that run
    // has ended; the initial value is overwritten.
    DrawArchive saved = builtinHistory();
    {
        ShellFixture run;
        DrawEntryWindow &changed = openEntry(run, false);
        clickBoard(changed, cellCentre(1));
        clickBoard(changed, cellCentre(80));
        run.click(button::kSaveEntry);
        run.click(button::kDrawAhead);
        run.click(button::kOpenView);
        // The first save closed the earlier window, so the new one has to be fetched from the
        // shell again.
        DrawEntryWindow &added = static_cast<DrawEntryWindow &>(run.top());
        for (int n = 61; n <= 80; ++n)
            clickBoard(added, cellCentre(n));
        run.click(button::kSaveEntry);
        saved = run.state().archive;
        // The next start, as the program makes it, from the file that run left.
        QVERIFY(QFile::copy(run.storePath(), nextStart));
    }
    const StartUp next = startProgram(readStartFiles(DrawStore(nextStart)), windowRegistry());
    QVERIFY(next.notice.isEmpty());
    const DrawArchive &loaded = next.program->state.archive;
    QVERIFY(loaded == saved);
    QCOMPARE(loaded.DrawCount(), 1539);
    QCOMPARE(loaded.draw(1538), run20(61));
    QVERIFY(containsNumber(loaded.draw(1537), 80));
    // RingPosition names the slot of the newest draw, not the next one to be written: slot 83
    // holds the draw just added.
    QCOMPARE(loaded.RingPosition(), 83);
    QCOMPARE(loaded.ringSlot(83), run20(61));
    EntryBuffer buffer;
    LoadEntryBuffer(loaded, buffer);
    QCOMPARE(buffer.record(182), run20(61));
    QCOMPARE(buffer.record(181), loaded.draw(1537));
}

void TestDrawEntry::failedSaveChangesNothingAndCanBeRetried()
{
    ShellFixture run;
    QDir folder = QFileInfo(run.storePath()).dir();
    // The path is kept as text because the folder itself is removed next and a file takes its
    // name.
    const QString blocker = folder.absolutePath();
    // The store's folder is taken by a plain file: a real failure, also for root.
    QVERIFY(folder.removeRecursively());
    {
        QFile plain(blocker);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("in the way");
    }
    DrawEntryWindow &entry = openEntry(run, true);
    for (int n = 1; n <= 20; ++n)
        clickBoard(entry, cellCentre(n));
    const DrawArchive before = run.state().archive;
    run.click(button::kSaveEntry);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].contains("not saved"), qPrintable(m_messages[0]));
    QCOMPARE(run.state().AppMode, Mode::DrawEntry); // still open, with the user's numbers
    // Compares addresses, so a window closed and opened anew would not pass. The cast gives both
    // pointers the same type, which QCOMPARE needs.
    QCOMPARE(&run.top(), static_cast<AnalyzerWindow *>(&entry));
    QVERIFY(entry.selection().complete());
    QVERIFY(run.state().archive == before);
    QCOMPARE(run.state().EntryPosition, 183);
    QCOMPARE(readFile(blocker), QByteArray("in the way"));

    QVERIFY(QFile::remove(blocker));
    // The blocking file is gone, but so is the folder removed earlier, so this save has to create
    // the folder before it can write.
    run.click(button::kSaveEntry);
    // Still the one message of the failed attempt: the second save reported nothing.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(run.state().AppMode, Mode::EntrySelector);
    QCOMPARE(run.state().archive.DrawCount(), 1539);
    QCOMPARE(readFile(run.storePath()).size(), qsizetype(20 * (183 + 1539) + 16));
}

void TestDrawEntry::damagedStoreAtStartIsReported()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("draws.vla");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4000 bytes is an exact multiple of 20, while the saved stores measured in the other
        // tests are 16 bytes over one.
        file.write(QByteArray(20 * 200, '\x07'));
    }
    const StartUp start = startProgram(readStartFiles(DrawStore(path)), windowRegistry());
    QVERIFY(start.program->state.archive == builtinHistory());
    QVERIFY2(start.notice.contains(path) && start.notice.contains("built-in history"), qPrintable(start.notice));
    // The damaged file must be kept under a new name that the notice tells the user, with its
    // bytes unchanged, while the program starts on the built-in history.
    const QStringList kept = QDir(folder.path()).entryList({"draws.vla.damaged-*"});
    QCOMPARE(kept.size(), 1);
    QVERIFY(start.notice.contains(kept[0]));
    QCOMPARE(readFile(folder.filePath(kept[0])), QByteArray(20 * 200, '\x07'));
}

// Makes a GUI application, which the windows need. The moc file has to be included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDrawEntry)
#include "tst_draw_entry.moc"
