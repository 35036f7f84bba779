// The shared text rules; this program runs under several locales and must give
// the same results under each.
#include "common/TextRules.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace TextRules;

// Each private slot is one Qt Test case, and a slot named with a _data suffix fills the rows that
// its partner slot of the same name reads back with QFETCH, column by column and in the order the
// columns were added.
class TestTextRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // fit gives text exactly width characters long. It trims surrounding blanks first, then pads
    // on the right or cuts from the right. For example, "  Rossi  " at width 6 trims to five
    // characters and gains one trailing blank, while empty text becomes width blanks.
    void fitting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("padded") << "Rossi" << 8 << "Rossi   ";
        QTest::newRow("trimmed first") << "  Rossi  " << 6 << "Rossi ";
        QTest::newRow("cut") << "Abbondanzieri Maria" << 10 << "Abbondanzi";
        QTest::newRow("empty") << "" << 3 << "   ";
    }
    void fitting()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fitted);
        QCOMPARE(fit(text, width), fitted);
    }

    // Only A–Z and a–z change case, so accented letters such as à and È pass through unchanged
    // whatever case rules a locale would apply.
    void caseChangesOnlyAsciiLetters()
    {
        QCOMPARE(upperAZ(QStringLiteral("città è bella")), QStringLiteral("CITTà è BELLA"));
        QCOMPARE(lowerAZ(QStringLiteral("CITTÀ È")), QStringLiteral("cittÀ È"));
    }

    // Matching is case-sensitive, and an empty needle never matches, not even inside an empty
    // text.
    void containsNeedsANonEmptyNeedle()
    {
        QVERIFY(contains(QStringLiteral("Rossi Mario"), QStringLiteral("ssi M")));
        QVERIFY(!contains(QStringLiteral("Rossi Mario"), QString()));
        QVERIFY(!contains(QString(), QString()));
        QVERIFY(!contains(QStringLiteral("Rossi"), QStringLiteral("rossi")));
    }

    // Only ASCII case is folded, and the rest orders by character code. 'Z' (0x5A) comes before
    // 'è' (0xE8), and a text that is a proper prefix of another sorts first.
    void rowsCompareIgnoringAsciiCase()
    {
        QVERIFY(compareRows(QStringLiteral("rossi"), QStringLiteral("ROSSI")) == 0);
        QVERIFY(compareRows(QStringLiteral("abc"), QStringLiteral("ABD")) < 0);
        QVERIFY(compareRows(QStringLiteral("Z"), QStringLiteral("è")) < 0); // by character code
        QVERIFY(compareRows(QStringLiteral("ab"), QStringLiteral("abc")) < 0);
    }

    // Only dd/MM/yyyy passes: two-digit day and month, a four-digit year and slashes. The calendar
    // is checked too, so 29/02/2023 and 31/02/2024 fail. An invalid QDate in a row means the text
    // must be rejected.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day first") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2023" << QDate();
        QTest::newRow("no such day") << "31/02/2024" << QDate();
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("short parts") << "5/3/2024" << QDate();
        QTest::newRow("two-digit year") << "05/03/24" << QDate();
        QTest::newRow("other separator") << "05-03-2024" << QDate();
        QTest::newRow("blank") << "" << QDate();
        QTest::newRow("letters") << "aa/bb/cccc" << QDate();
    }
    // parseDate, isValidDate and formatDate must agree on every row. For valid dates, formatting
    // must give back the typed text exactly, so reading and writing round-trip.
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto parsed = parseDate(text);
        // value_or(QDate()) turns a failed parse into an invalid date, so one comparison covers
        // both accepted and rejected rows.
        QCOMPARE(parsed.value_or(QDate()), date);
        QCOMPARE(isValidDate(text), date.isValid());
        if (date.isValid())
            QCOMPARE(formatDate(date), text);
    }

    // The comma is the only decimal separator, so a point, and therefore point grouping as in
    // "1.250,00", is refused. Blanks around the number are allowed, and a comma needs a digit on
    // at least one side.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "12,50" << true << 12.5;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing comma") << "12," << true << 12.0;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("sign") << "-3,25" << true << -3.25;
        QTest::newRow("point is not a separator") << "12.50" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("lone comma") << "," << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("grouping") << "1.250,00" << false << 0.0;
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto v = parseDecimal(text);
        QCOMPARE(v.has_value(), valid);
        // The value is read only for valid rows, where the optional is known to hold one.
        if (valid)
            QCOMPARE(*v, value);
    }

    // A stored amount takes no exponent, however the general decimal rule reads one.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("signed") << "+1234,57" << true << 1234.57;
        QTest::newRow("negative") << "-0,50" << true << -0.5;
        QTest::newRow("no sign, blanks") << " 12 " << true << 12.0;
        QTest::newRow("exponent") << "+1e3" << false << 0.0;
        QTest::newRow("huge exponent") << "+1e308" << false << 0.0;
        QTest::newRow("capital exponent") << "1,5E2" << false << 0.0;
        QTest::newRow("two signs") << "+-5" << false << 0.0;
        QTest::newRow("sign inside") << "5-" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Word forms such as inf are refused just like exponents.
        QTest::newRow("infinity") << "inf" << false << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto v = parseAmount(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, value);
    }

    // Amounts are read through a shortcut when in the plain form ("-1234,56")
    // and through the general decimal rule otherwise: both give the same value,
    // bit for bit, the one the compiler gives the same figure.
    void amountForms_data()
    {
        // Valid rows are also fed to parseDecimal in amountForms, so each valid text here must be
        // accepted by both rules.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain negative") << "-1234,56" << true << -1234.56;
        QTest::newRow("plain positive") << "+1234,56" << true << 1234.56;
        QTest::newRow("one decimal") << "1234,5" << true << 1234.5;
        QTest::newRow("one cent") << "0,01" << true << 0.01;
        // The expected value carries a sign bit. The bit comparison below tells -0.0 from 0.0,
        // which compare equal with ==.
        QTest::newRow("negative zero") << "-0,00" << true << -0.0;
        QTest::newRow("no decimals") << "7" << true << 7.0;
        QTest::newRow("leading zeros") << "007,50" << true << 7.5;
        // Tab, CR and LF around the figure are trimmed.
        QTest::newRow("blanks and controls around") << " \t12,34\r\n" << true << 12.34;
        // Fifteen digits is the last length shown exactly. The 16-digit and 30-digit rows force
        // rounding past that, and both reading paths must round to the same double.
        QTest::newRow("15 digits") << "999999999999999" << true << 999999999999999.0;
        QTest::newRow("15 digits with decimals") << "9999999999999,99" << true << 9999999999999.99;
        QTest::newRow("16 digits") << "99999999999999,99" << true << 99999999999999.99;
        QTest::newRow("huge") << "123456789012345678901234567890" << true << 123456789012345678901234567890.0;
        QTest::newRow("three decimals") << "1,123" << true << 1.123;
        QTest::newRow("many decimals") << "-0,1234567890123456789" << true << -0.1234567890123456789;
        QTest::newRow("trailing comma") << "12," << true << 12.0;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("minus alone") << "-" << false << 0.0;
        QTest::newRow("plus alone") << "+" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
        QTest::newRow("grouping, one decimal") << "1.234,5" << false << 0.0;
        QTest::newRow("grouping") << "1.234,56" << false << 0.0;
        QTest::newRow("blank grouping") << "1 234,56" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("exponent with decimals") << "-1,5E2" << false << 0.0;
        QTest::newRow("two signs") << "+-5" << false << 0.0;
        QTest::newRow("sign after") << "5-" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        // Non-ASCII digits and a trailing no-break space are refused. Only ASCII digits count, and
        // only ASCII blanks and controls are trimmed.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662\u0663") << false << 0.0;
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12,\uFF15\uFF10") << false << 0.0;
        QTest::newRow("no-break space after") << QStringLiteral("12,30\u00A0") << false << 0.0;
        QTest::newRow("hexadecimal") << "0x1A" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
    }
    void amountForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto v = parseAmount(text);
        QCOMPARE(v.has_value(), valid);
        if (!valid)
            return;
        // Comparing the raw 64-bit patterns catches a one-bit rounding difference or a lost sign
        // of zero, which QCOMPARE's fuzzy comparison of doubles would let through.
        QCOMPARE(std::bit_cast<quint64>(*v), std::bit_cast<quint64>(value));
        // The general rule must accept every valid amount and yield the identical bit pattern, so
        // neither reading path can drift from the other.
        const auto general = parseDecimal(text);
        QVERIFY(general);
        QCOMPARE(std::bit_cast<quint64>(*v), std::bit_cast<quint64>(*general));
    }

    // Every amount of the plain form up to 999,99 with each sign, and plain
    // amounts of up to 15 digits drawn at random, read as the general rule reads them.
    void plainAmountsAgreeWithTheGeneralRule()
    {
        const QString signs[] = {QString(), QStringLiteral("-"), QStringLiteral("+")};
        QStringList texts;
        // cents/100 gives the whole part (0–999), and cents%100, zero-padded to two digits, gives
        // the decimals. The sign follows cents%3. For example, 12345 gives 12345%3 = 0, so no sign
        // and "123,45".
        for (int cents = 0; cents < 100000; ++cents)
            texts.append(signs[cents % 3] + QString::number(cents / 100) + QLatin1Char(',')
                         + QString::number(cents % 100).rightJustified(2, QLatin1Char('0')));
        // A fixed seed draws the same texts on every run, so a failing text reappears the next
        // time.
        QRandomGenerator random(20240607);
        for (int n = 0; n < 30000; ++n) {
            // decimals is 0–2, and whole runs from 1 to 15 − decimals, so a text never has more
            // than 15 digits. With 2 decimals, bounded(13) gives 0–12, so the whole part has 1–13
            // digits.
            const int decimals = int(random.bounded(3));
            const int whole = 1 + int(random.bounded(15 - decimals));
            QString t = signs[random.bounded(3)];
            for (int d = 0; d < whole + decimals; ++d) {
                // The comma goes in front of the first decimal digit. With no decimals, d never
                // reaches whole, so no comma is written. Leading zeros can occur and are meant to
                // be read.
                if (d == whole)
                    t += QLatin1Char(',');
                // Adding 0–9 to u'0' yields the ASCII digits '0'..'9' only.
                t += QChar(u'0' + random.bounded(10));
            }
            texts.append(t);
        }
        for (const QString &t : texts) {
            const auto plain = parseAmount(t);
            const auto general = parseDecimal(t);
            // The offending text is printed on failure, so the thousands of generated cases stay
            // traceable.
            QVERIFY2(plain && general, qPrintable(t));
            QVERIFY2(std::bit_cast<quint64>(*plain) == std::bit_cast<quint64>(*general), qPrintable(t));
        }
    }

    // The output uses a comma, drops trailing zeros and rounds short enough that 0.1 + 0.2, held
    // in binary as 0.30000000000000004, prints as 0,3, while 15 significant digits survive.
    void generalFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12,5";
        QTest::newRow("hundredths") << 0.05 << "0,05";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -1250.75 << "-1250,75";
        QTest::newRow("fifteen digits") << 123456789012.345 << "123456789012,345";
        QTest::newRow("sum in binary") << 0.1 + 0.2 << "0,3";
    }
    void generalFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatGeneral(value), text);
    }

    // A value that rounds to zero loses its minus sign (-0.001 gives 0,00), while -0.5 keeps it.
    void twoDecimals()
    {
        QCOMPARE(formatTwoDecimals(1250), QStringLiteral("1250,00"));
        QCOMPARE(formatTwoDecimals(-0.5), QStringLiteral("-0,50"));
        QCOMPARE(formatTwoDecimals(-0.001), QStringLiteral("0,00"));
    }

    // Fees get at least two decimals and at most four, with rounding beyond that (12,34567 gives
    // 12,3457). Anything unreadable, such as two commas, an exponent or twenty digits, collapses
    // to 0,00. A negative sign is kept.
    void fee_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("whole") << "12" << "12,00";
        QTest::newRow("one decimal") << "12,5" << "12,50";
        QTest::newRow("two decimals") << "12,50" << "12,50";
        QTest::newRow("leading comma") << ",5" << "0,50";
        QTest::newRow("leading zeros") << "007" << "7,00";
        QTest::newRow("three decimals kept") << "12,345" << "12,345";
        QTest::newRow("rounded to four") << "12,34567" << "12,3457";
        QTest::newRow("two commas") << "1,2,3" << "0,00";
        QTest::newRow("lone comma") << "," << "0,00";
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("blank") << "   " << "0,00";
        QTest::newRow("ten digits") << "1234567890,5" << "1234567890,50";
        QTest::newRow("pasted negative") << "-5" << "-5,00";
        QTest::newRow("pasted exponent") << "1e305" << "0,00";
        QTest::newRow("twenty digits") << "12345678901234567890" << "0,00";
    }
    void fee()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(normaliseFee(typed), normalised);
        // Feeding the result back must change nothing, so normalising is idempotent.
        QCOMPARE(normaliseFee(normalised), normalised);
    }

    // Amounts get exactly two decimals. 12,345 rounds up and -0,125 rounds away from zero to
    // -0,13, but 1,005 is stored as 1.00499999… and so rounds down to 1,00. Unreadable input and
    // twenty digits give 0,00.
    void amount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("whole") << "7" << "7,00";
        QTest::newRow("one decimal") << "7,5" << "7,50";
        QTest::newRow("leading comma") << ",5" << "0,50";
        QTest::newRow("rounded up") << "12,345" << "12,35";
        QTest::newRow("rounded down") << "12,344" << "12,34";
        QTest::newRow("leading zeros") << "0012" << "12,00";
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("lone comma") << "," << "0,00";
        QTest::newRow("binary just below") << "1,005" << "1,00";
        QTest::newRow("typed then left") << "1234,567" << "1234,57";
        QTest::newRow("not a number") << "12a" << "0,00";
        QTest::newRow("eighteen characters") << "999999999999999" << "999999999999999,00";
        QTest::newRow("pasted negative") << "-5" << "-5,00";
        QTest::newRow("negative half") << "-0,125" << "-0,13";
        QTest::newRow("pasted exponent") << "1e20" << "0,00";
        QTest::newRow("twenty digits") << "12345678901234567890" << "0,00";
    }
    void amount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QCOMPARE(normaliseAmount(typed), normalised);
        // A normalised amount must come back unchanged when normalised again.
        QCOMPARE(normaliseAmount(normalised), normalised);
    }

    void trimmingStopsAtControlCharacters()
    {
        // ASCII blanks and controls (tab, CR, LF) are stripped from both ends. The no-break space
        // U+00A0 is not one of them and stays.
        QCOMPARE(trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
        QCOMPARE(trim(QStringLiteral("\u00a0x\u00a0")), QStringLiteral("\u00a0x\u00a0"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets needed.
QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_text_rules.moc"
