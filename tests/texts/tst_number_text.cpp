/*
 * Checks the helpers that turn numbers into report text: rounding to a set number of decimals,
 * right-aligning integers and padding text on the left. The table-driven tests come in pairs: Qt
 * Test runs the _data slot first to fill named rows, then the slot of the same name once per row,
 * which fetches the columns by name. No state passes from one test to another.
 */
#include "texts/number_text.h"

#include <QTest>

using namespace vl;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void fixedPointRounding_data();
    void fixedPointRounding();
    void integersAreNeverCut_data();
    void integersAreNeverCut();
    void leftPadding();
};

void TestNumberText::fixedPointRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative rounding to zero keeps its sign") << -0.001 << 2 << "-0.00";
    QTest::newRow("correlation") << 0.61237243569579 << 4 << "0.6124";
    QTest::newRow("negative correlation") << -0.61237243569579 << 4 << "-0.6124";
    QTest::newRow("negative factor") << -107.142857142857 << 2 << "-107.14";
    QTest::newRow("hundred") << 100.0 << 2 << "100.00";
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
    QTest::newRow("half rounds away from zero") << 0.125 << 2 << "0.13";
    QTest::newRow("negative half rounds away from zero") << -0.125 << 2 << "-0.13";
    QTest::newRow("digit before the point") << 0.5 << 3 << "0.500";
    QTest::newRow("carry into the integer part") << 9.9996 << 3 << "10.000";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    // Only a value below zero gets a sign: -0.001 keeps it after rounding to zero, while -0.0
    // compares equal to zero.
    QTest::newRow("negative zero has no sign") << -0.0 << 2 << "0.00";
    QTest::newRow("small fraction keeps its zeros") << 14.0625 << 4 << "14.0625";
    QTest::newRow("leading zero of the fraction") << 3.05 << 2 << "3.05";
}

void TestNumberText::fixedPointRounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(fixedPoint(value, decimals)), text);
}

void TestNumberText::integersAreNeverCut_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << 7 << 2 << " 7";
    QTest::newRow("exact") << 80 << 2 << "80";
    // The width is a minimum, so four digits overflow a field of three.
    QTest::newRow("wider than the field") << 1538 << 3 << "1538";
    QTest::newRow("negative") << -3 << 3 << " -3";
}

void TestNumberText::integersAreNeverCut()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(rightAligned(value, width)), text);
}

void TestNumberText::leftPadding()
{
    QCOMPARE(leftPadded("0.6124", 8), std::string("  0.6124"));
    QCOMPARE(leftPadded("-107.14", 7), std::string("-107.14"));
    QCOMPARE(leftPadded("-1234.56", 7), std::string("-1234.56"));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
