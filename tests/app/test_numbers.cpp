// Text to numbers by the leading-number rule, numbers to text as the settings file stores them.
#include "base/numbers.h"

#include <QTest>
#include <limits>

// Each rule is a table: the slot ending in _data fills rows, and Qt Test runs the slot of the same
// name once per row. The slot singles has no table.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void formatting_data();
    void formatting();
    void singles();
    void halfToEven_data();
    void halfToEven();
};

void TestNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "25" << 25.0;
    QTest::newRow("leading spaces") << "   1770" << 1770.0;
    QTest::newRow("fraction") << " 12.5px" << 12.5;
    QTest::newRow("negative") << "-300" << -300.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("trailing text") << "1x" << 1.0;
    // Reading stops at the comma, so the 5 is dropped and 1 is left.
    QTest::newRow("comma is not a point") << "1,5" << 1.0;
    QTest::newRow("no exponent") << "1e9" << 1.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("sign only") << "-" << 0.0;
    // Minus zero compares equal to zero, so this row passes whichever sign the result carries.
    QTest::newRow("minus zero") << "-0" << 0.0;
    // Unicode counts these two as decimal digits, but the expected 0 shows that only 0 to 9 may
    // start a number.
    QTest::newRow("arabic digits are not digits") << QString::fromUtf8("\u0661\u0662") << 0.0;
}

void TestNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(fVal(text), expected);
}

void TestNumbers::formatting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The product lands just below 44, at about 43.999999999999993, and the text must still be the
    // whole number.
    QTest::newRow("zoom 0.44") << 0.43999999999999995 * 100 << "44";
    QTest::newRow("integer") << 120.0 << "120";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("negative") << -5.25 << "-5.25";
    QTest::newRow("tiny") << 0.000001 << "0.000001";
    QTest::newRow("large") << 1e20 << "100000000000000000000";
    // The sign of a zero is dropped, so "-0" is not a possible text here.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
}

void TestNumbers::formatting()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatDouble(value), expected);
}

void TestNumbers::singles()
{
    // Widened to double, 0.1f is about 0.100000001490116, so the text has to be cut to what a
    // single can hold.
    QCOMPARE(formatSingle(0.1f), QStringLiteral("0.1"));
    QCOMPARE(formatSingle(1770.0f), QStringLiteral("1770"));
    QCOMPARE(formatSingle(123.456f), QStringLiteral("123.456"));
}

void TestNumbers::halfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<long long>("expected");
    // A tie goes to the even neighbour: 7.5 lies between 7 and 8 and gives 8, while 6.5 gives 6.
    QTest::newRow("7.5") << 7.5 << 8LL;
    QTest::newRow("6.5") << 6.5 << 6LL;
    QTest::newRow("15") << 15.0 << 15LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    // This is past the half, so it is no tie and goes to the nearer 3.
    QTest::newRow("2.51") << 2.51 << 3LL;
}

void TestNumbers::halfToEven()
{
    QFETCH(double, value);
    QFETCH(long long, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
