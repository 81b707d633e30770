// The numbers of the options dialog: the text-to-integer conversion and the accepted ranges.
#include "OptionRanges.h"

#include <QTest>

using namespace kestrune;

class TestOptionNumbers : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text, whether StrToInt accepts it, and the value expected; the value of a
    // rejected row is never compared.
    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");

        QTest::newRow("plain") << "7" << true << 7;
        QTest::newRow("leading zero") << "07" << true << 7;
        QTest::newRow("leading spaces") << "   7" << true << 7;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("minus") << "-5" << true << -5;
        QTest::newRow("zero") << "0" << true << 0;
        // Hex is chosen by "$", "0x", "0X" or "x" after the optional spaces and sign, so "$1E" is
        // 1×16+14 = 30.
        QTest::newRow("dollar hex") << "$1E" << true << 30;
        QTest::newRow("0x hex lower") << "0x1e" << true << 30;
        QTest::newRow("x hex") << "x1E" << true << 30;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("spaces, sign, hex") << "  -0x10" << true << -16;
        QTest::newRow("minus dollar") << "-$1E" << true << -30;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // The literal 2147483648 does not fit in an int, so it is written as a long long and then
        // narrowed.
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("zeros before max") << "0002147483647" << true << 2147483647;
        // Hex may fill all 32 bits and is read as a bit pattern: "$FFFFFFFF" gives -1 and
        // "$80000000" gives the smallest int. Decimal has no such wrap, as the "above max" row
        // shows.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex sign bit") << "$80000000" << true << int(-2147483648LL);

        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("spaces only") << "  " << false << 0;
        // Only spaces before the number are skipped; a space after it, or a tab anywhere, rejects
        // the text.
        QTest::newRow("trailing space") << "7 " << false << 0;
        QTest::newRow("letter after") << "7a" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("space after sign") << "- 5" << false << 0;
        QTest::newRow("two signs") << "--5" << false << 0;
        QTest::newRow("prefix only") << "$" << false << 0;
        QTest::newRow("0x only") << "0x" << false << 0;
        // Without a prefix the digits must be decimal, so "1E" fails.
        QTest::newRow("hex digit in decimal") << "1E" << false << 0;
        QTest::newRow("bad hex digit") << "$1G" << false << 0;
        QTest::newRow("decimal point") << "7.0" << false << 0;
        QTest::newRow("tab before") << "\t7" << false << 0;
        QTest::newRow("above max") << "2147483648" << false << 0;
        QTest::newRow("below min") << "-2147483649" << false << 0;
        // One hex digit more than 32 bits rejects the text rather than keeping the low bits.
        QTest::newRow("hex above 32 bits") << "$100000000" << false << 0;
        QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
        // Only ASCII digits count; a Unicode digit from another script is rejected.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0667") << false << 0;
    }

    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const std::optional<std::int32_t> result = kestrune::StrToInt(text);
        QCOMPARE(result.has_value(), valid);
        // The value is compared only when the text is accepted.
        if (valid)
            QCOMPARE(*result, value);
    }

    // An entry is taken when it converts and lies in its range, both ends included.
    void readInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("percent");  // accepted as a mine percentage
        QTest::addColumn<bool>("size");     // accepted as a cell size

        // The rows fix the ranges: a percentage from 1 to 99 and a cell size from 11 to 499, both
        // ends included.
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("1") << "1" << true << false;
        QTest::newRow("10") << "10" << true << false;
        QTest::newRow("11") << "11" << true << true;
        QTest::newRow("99") << "99" << true << true;
        QTest::newRow("100") << "100" << false << true;
        QTest::newRow("499") << "499" << false << true;
        QTest::newRow("500") << "500" << false << false;
        QTest::newRow("-7") << "-7" << false << false;
        // The range is checked on the converted number, so "$1E" (30) passes both checks, just as
        // "30" would.
        QTest::newRow("hex 30") << "$1E" << true << true;
        QTest::newRow("spaced 07") << "  07" << true << false;
        QTest::newRow("trailing space") << "16 " << false << false;
        // Keeping only the low 32 bits would give 16, which lies in both ranges, so a failed
        // conversion must reject the text before any range is checked.
        QTest::newRow("33-bit hex ending in 16") << "$100000010" << false << false;
    }

    void readInRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, percent);
        QFETCH(bool, size);
        // StrToInt's result is the reference: an accepted entry must give the same number it does.
        const std::optional<std::int32_t> value = StrToInt(text);
        QCOMPARE(ReadInRange(text, kMinesPercentRange).has_value(), percent);
        QCOMPARE(ReadInRange(text, kCellSizeRange).has_value(), size);
        if (percent)
            QCOMPARE(ReadInRange(text, kMinesPercentRange), value);
        if (size)
            QCOMPARE(ReadInRange(text, kCellSizeRange), value);
    }
};

QTEST_APPLESS_MAIN(TestOptionNumbers)
#include "tst_optionnumbers.moc"
