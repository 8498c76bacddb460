/*
 * Checks the pictures, menus and dialog tables built into the program, and whether the views'
 * longest texts fit the places they are written in. One Program is built before the first test and
 * then only read, so the tests don't depend on their order. Most expectations stand in data rows
 * or literal lists; the small helpers above the class flatten menu trees into lists and sets that
 * can be compared with them.
 */
#include "archive/builtin_history.h"
#include "layout/palette.h"
#include "platform/font.h"
#include "platform/menu_resource.h"
#include "platform/picture.h"
#include "shell/ids.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QFontMetrics>
#include <QSet>
#include <QTest>

using namespace vl;
using platform::MenuNode;

namespace {

// Searches the top level of the menu only and returns a pointer into the menu itself, valid as
// long as the menu is; null if no title matches exactly.
const MenuNode *findPopup(const platform::MenuResource &menu, std::string_view title)
{
    for (const MenuNode &popup : menu.popups)
        if (popup.title == title)
            return &popup;
    return nullptr;
}

// Lists the direct children in menu order without going deeper, so a nested popup appears as one
// entry and its own items need a further call.
std::vector<std::pair<CommandId, std::string>> itemsOf(const MenuNode &popup)
{
    std::vector<std::pair<CommandId, std::string>> items;
    for (const MenuNode &item : popup.children)
        items.emplace_back(CommandId(item.command), item.title);
    return items;
}

// Walks the whole tree below a node. Command 0 marks a node that sends nothing, such as a popup's
// title, and is left out; a command that occurs in several menus is kept once.
void collectCommands(const MenuNode &node, QSet<int> &commands)
{
    if (node.command != 0)
        commands.insert(node.command);
    for (const MenuNode &child : node.children)
        collectCommands(child, commands);
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before any other test, and not again for each data row.
    void initTestCase()
    {
        m_program = std::make_unique<Program>(builtinHistory(), DrawStore(QString()), windowRegistry());
    }
    void pictures_data();
    void pictures();
    void everyMenuEndsWithHelpAtTheRight_data();
    void everyMenuEndsWithHelpAtTheRight();
    void numberToTestMenu();
    void otherSharedPopups();
    void everyResourceIdIsNamed();
    void textsFitTheirPlaces_data();
    void textsFitTheirPlaces();

private:
    std::unique_ptr<Program> m_program;
};

void TestResources::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title picture") << "BITMAP_1" << QSize(256, 136);
    QTest::newRow("icon") << "VL" << QSize(32, 32);
}

void TestResources::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const platform::Picture picture = platform::Picture::load(name);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.image().size(), size);
    // The pixels compiled in are the PNG file's, as a window draws it.
    const QImage file(QStringLiteral(VL_SOURCE_DIR "/resources/%1.png").arg(name));
    // QImage equality takes the pixel format into account, so the file's image is first brought
    // into the format expected of the compiled picture: premultiplied alpha if it has an alpha
    // channel, plain RGB otherwise.
    QCOMPARE(picture.image(),
             file.convertToFormat(file.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    QSet<QRgb> allowed;
    for (const auto &named : palette::kPictureColours)
        allowed.insert(qRgb(named.rgb.r, named.rgb.g, named.rgb.b));
    QSet<QRgb> used;
    // Alpha is forced to opaque because qRgb() yields opaque colours. A fully transparent pixel
    // therefore counts as black, which must then be in the palette like any other colour.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            used.insert(picture.image().pixel(x, y) | 0xff000000);
    QVERIFY(used.size() >= 3); // a picture, not a blank
    for (QRgb c : used)
        QVERIFY2(allowed.contains(c), qPrintable(QString::number(c, 16)));
}

// The help items are listed in the order they have in the menu, which is not numeric in "menum": 9
// comes before 8, and 8 before 7. A menu with an empty list of left popups has Help alone.
void TestResources::everyMenuEndsWithHelpAtTheRight_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QList<CommandId>>("helpItems");
    QTest::addColumn<QStringList>("leftPopups");
    QTest::newRow("menum") << "menum"
                           << QList<CommandId>{command::mainHelp(1), command::mainHelp(2), command::mainHelp(3),
                                               command::mainHelp(4), command::mainHelp(5), command::mainHelp(6),
                                               command::mainHelp(9), command::mainHelp(8), command::mainHelp(7),
                                               command::mainHelp(10)}
                           << QStringList{"About", "Results"};
    QTest::newRow("menu1") << "menu1" << QList<CommandId>{command::mainHelp(1)} << QStringList{"Chance"};
    QTest::newRow("menu2") << "menu2" << QList<CommandId>{command::mainHelp(2)} << QStringList{"Number to Test"};
    QTest::newRow("menu3") << "menu3" << QList<CommandId>{command::mainHelp(3)} << QStringList{"Chance"};
    QTest::newRow("menu4") << "menu4" << QList<CommandId>{command::mainHelp(4)} << QStringList{};
    QTest::newRow("menu5") << "menu5" << QList<CommandId>{command::kChartSelectorHelp}
                           << QStringList{"Go Back", "Go Forward"};
    QTest::newRow("menu6") << "menu6" << QList<CommandId>{command::mainHelp(6)} << QStringList{};
    QTest::newRow("menu7") << "menu7" << QList<CommandId>{command::kEntrySelectorHelp} << QStringList{};
    QTest::newRow("menu8") << "menu8" << QList<CommandId>{command::kTrendSelectorHelp}
                           << QStringList{"Go Back", "Go Forward"};
    QTest::newRow("menu9") << "menu9" << QList<CommandId>{command::mainHelp(9)}
                           << QStringList{"Number to Test", "Time Period"};
    QTest::newRow("menu0") << "menu0" << QList<CommandId>{command::mainHelp(10)} << QStringList{"Numbers to Generate"};
    QTest::newRow("menu_1") << "menu_1" << QList<CommandId>{command::kChartHelp} << QStringList{"Chance"};
    QTest::newRow("menu_2") << "menu_2" << QList<CommandId>{command::kTrendHelp} << QStringList{"Number to Test"};
    QTest::newRow("menu_3") << "menu_3" << QList<CommandId>{command::kEntryHelp} << QStringList{};
}

void TestResources::everyMenuEndsWithHelpAtTheRight()
{
    QFETCH(QString, menu);
    QFETCH(QList<CommandId>, helpItems);
    QFETCH(QStringList, leftPopups);
    const platform::MenuResource *resource = m_program->menus.find(menu.toStdString());
    QVERIFY(resource);
    // The one extra popup is Help. This check must come before the loop and the back() call, which
    // both rely on the popups being there.
    QCOMPARE(int(resource->popups.size()), leftPopups.size() + 1);
    for (int i = 0; i < leftPopups.size(); ++i) {
        QCOMPARE(QString::fromStdString(resource->popups[i].title), leftPopups[i]);
        QVERIFY(!resource->popups[i].atRightEdge);
    }
    const MenuNode &help = resource->popups.back();
    QCOMPARE(help.title, std::string("Help"));
    QVERIFY(help.atRightEdge);
    QList<CommandId> commands;
    for (const auto &[command, text] : itemsOf(help))
        commands << command;
    // Compares lists, not sets, so a changed order of the help items fails as well.
    QCOMPARE(commands, helpItems);
}

// Eighty numbers are split over eight nested popups of ten, each titled with the numbers it holds.
// The titles are checked for the first and last popup only, the items for all of them.
void TestResources::numberToTestMenu()
{
    const MenuNode *numbers = findPopup(*m_program->menus.find("menu9"), "Number to Test");
    QVERIFY(numbers);
    QCOMPARE(numbers->children.size(), std::size_t(8));
    QCOMPARE(numbers->children[0].title, std::string("   1    2    3    4    5    6    7    8    9  10"));
    QCOMPARE(numbers->children[7].title, std::string(" 71  72  73  74  75  76  77  78  79  80"));
    for (int k = 0; k < 8; ++k) {
        const auto items = itemsOf(numbers->children[k]);
        QCOMPARE(items.size(), std::size_t(10));
        for (int i = 0; i < 10; ++i) {
            // Popup k starts at 10k + 1: k = 0, i = 0 gives 1, and k = 7, i = 9 gives 80. Numbers
            // below ten carry two leading blanks, so 9 reads "  9" and 10 stands without any.
            const int n = 10 * k + i + 1;
            QCOMPARE(items[i].first, command::testedNumber(n));
            QCOMPARE(items[i].second, n < 10 ? "  " + std::to_string(n) : std::to_string(n));
        }
    }
}

void TestResources::otherSharedPopups()
{
    using Items = std::vector<std::pair<CommandId, std::string>>;
    // Text and command are compared as pairs, so two captions swapped over the right commands
    // would fail. The blanks in front of the shorter numbers are part of the captions.
    QCOMPARE(itemsOf(*findPopup(*m_program->menus.find("menu9"), "Time Period")),
             (Items{{command::timePeriod(1), "Past 6 Months"},
                    {command::timePeriod(2), "Past 3 Months"},
                    {command::timePeriod(3), "Past 6 Weeks"},
                    {command::timePeriod(4), "Past 3 Weeks"},
                    {command::timePeriod(5), "Past Week"},
                    {command::timePeriod(6), "Since Nov. 8, 1992"}}));
    QCOMPARE(itemsOf(*findPopup(*m_program->menus.find("menu8"), "Go Forward")),
             (Items{{command::goForward(1), "  100 Draws"},
                    {command::goForward(2), "  200 Draws"},
                    {command::goForward(3), "  500 Draws"},
                    {command::goForward(4), "1000 Draws"}}));
    QCOMPARE(itemsOf(*findPopup(*m_program->menus.find("menu5"), "Go Back")),
             (Items{{command::goBack(1), "  100 Draws"},
                    {command::goBack(2), "  200 Draws"},
                    {command::goBack(3), "  500 Draws"},
                    {command::goBack(4), "1000 Draws"}}));
    // Only the two ends of this list are checked; they fix the range of counts at 2 to 10.
    const Items generate = itemsOf(*findPopup(*m_program->menus.find("menu0"), "Numbers to Generate"));
    QCOMPARE(generate.front(), (std::pair<CommandId, std::string>{command::pickCount(2), "  2 Numbers"}));
    QCOMPARE(generate.back(), (std::pair<CommandId, std::string>{command::pickCount(10), "10 Numbers"}));
    QCOMPARE(itemsOf(*findPopup(*m_program->menus.find("menum"), "About")),
             (Items{{command::kAbout, "About VL State 'KENO' Lottery Analyzer"}}));
}

// The numbers of the menu and dialog tables and the named constants of the code are the same
// set: a number in one that is missing from the other is a command nobody handles, or a name
// for nothing.
void TestResources::everyResourceIdIsNamed()
{
    QSet<int> inMenus;
    for (const std::string &name : m_program->menus.names())
        for (const MenuNode &popup : m_program->menus.find(name)->popups)
            collectCommands(popup, inMenus);
    QSet<int> named;
    // Each range is expanded into its single commands, so a number inside a range that no menu
    // uses fails the comparison just as an unnamed menu item does.
    for (const command::Range range : command::kMenuCommands)
        for (const CommandId c : idsFrom(range.first, range.last))
            named.insert(int(c));
    QCOMPARE(inMenus, named);

    QSet<int> inDialogs;
    for (const QString &name : m_program->dialogs().names())
        for (const auto &control : m_program->dialogs().find(name)->controls)
            if (control.id >= 0)
                inDialogs.insert(control.id);
    QCOMPARE(inDialogs, (QSet<int>{control::kOk, control::kAboutTitle, control::kAboutPlatform}));
}

void TestResources::textsFitTheirPlaces_data()
{
    // The longest texts the views write, at their fixed points, and the x they must end
    // before: the next text, a line, or the window's frame.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("limit");
    QTest::newRow("trend prompt") << "Select Start-Date for the Graph using Calendar" << 324 << 630;
    QTest::newRow("chart prompt") << "Select End-Date for the Chart using Calendar" << 330 << 630;
    QTest::newRow("calendar heading") << "Velmora State 'KENO' Numbers Drawn on:" << 325 << 630;
    // The blanks on both sides are written along with the date, so they take up width and count
    // against the limit.
    QTest::newRow("widest date line") << QString(11, ' ') + "Wednesday September 30, 2026" + QString(11, ' ') << 320
                                      << 630;
    QTest::newRow("regression label") << "Past 6 Months" << 10 << 130;
    QTest::newRow("regression factor label") << "Reg.Factor=" << 130 << 205;
    QTest::newRow("regression factor") << "-107.14" << 205 << 280;
    QTest::newRow("correlation label") << "Cor=" << 280 << 310;
    QTest::newRow("correlation") << " -0.6124" << 310 << 370;
    QTest::newRow("percentage") << "{ 37.500%}" << 370 << 470;
    QTest::newRow("frequency label") << "Freq=" << 470 << 510;
    QTest::newRow("frequency") << "100.00%" << 510 << 570;
    QTest::newRow("expected frequency") << "{25.00%}" << 570 << 635;
    QTest::newRow("tested number label") << "Tested Number:" << 500 << 610;
    QTest::newRow("skipping period label") << "     Past Week - 7 Draws               " << 240 << 500;
    QTest::newRow("conjunction times") << "Times" << 560 << 635;
    QTest::newRow("frequency title") << "Past 6 Months - 182 Draws" << 425 << 635;
    // A bar label has very little room: for number 80 it starts at 7 * 80 + 36 = 596 and must end
    // by 603, which leaves 7 pixels for a digit.
    QTest::newRow("bar label digit") << "8" << 7 * 80 + 36 << 7 * 80 + 36 + 7;
    QTest::newRow("entry hint") << "Use  Left Mouse Button  to  Select  or" << 377 << 629;
    QTest::newRow("entry hint 2") << "Numbers Should be First Deselected." << 377 << 629;
    QTest::newRow("entry verdict") << "Data is INVALID and CAN'T be Saved" << 63 << 360;
    QTest::newRow("entry list number") << " 80 " << 405 << 433;
    QTest::newRow("chart caption") << "Wednesday September 30, 2026 (32767 Draws)" << 51 << 403;
    QTest::newRow("trend to date") << "Wednesday  September 30, 2026" << 140 << 500;
    QTest::newRow("patterns heading") << "Indicated Number:" << 480 << 604;
    // The widest chance-band line, in each count chart: before the period title, above the
    // tallest bar, and up to the frame.
    const QString widestBand = QStringLiteral("80 outside the chance band; chance alone: 80.0");
    QTest::newRow("chance band, Frequency Analyzer") << widestBand << 45 << 425;
    QTest::newRow("chance band, Conjunction Analyzer") << widestBand << 55 << 608;
    QTest::newRow("chance band, Frequency Chart") << widestBand << 300 << 636;
    // The last column of the calendar: the text starts at 268 and must end by 294, so 26 pixels
    // hold the number and its blanks.
    QTest::newRow("calendar cell") << " 28 " << 40 * 7 - 12 << 40 * 7 + 14;
}

void TestResources::textsFitTheirPlaces()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, limit);
    const QFontMetrics metrics(platform::windowFont());
    // The end is the start plus the text's advance width, which includes leading and trailing
    // blanks. Ending exactly on the limit is allowed: at x 510 with limit 570, a text may be up to
    // 60 pixels wide.
    const int end = x + metrics.horizontalAdvance(text);
    QVERIFY2(end <= limit, qPrintable(QStringLiteral("ends at %1, after %2").arg(end).arg(limit)));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
