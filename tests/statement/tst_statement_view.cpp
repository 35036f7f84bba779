// What the statement screen shows and takes, computed without the screen: the
// rows of its tables, its drop-downs' entries, the typed balances and year, its
// headings, status, notes and the messages that name files.
#include "statement/StatementView.h"

#include "StatementFixtures.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QTest>

using namespace StatementFixtures;
using Side = StatementItems::Side;
using Account = Classification::Account;

namespace {

// "+Quota|Contanti|2|3000": kind, reason, payment method, count and cents of a group.
QList<YearMovements::Group> groups(const QStringList &written)
{
    QList<YearMovements::Group> out;
    for (const QString &line : written) {
        const QStringList f = line.split(QLatin1Char('|'));
        // The first field's leading sign picks the side ('+' is income, anything else expense) and
        // the rest of it is the reason, so "-Varie||1|150" is an expense "Varie" of one movement
        // worth 150 cents with an empty payment method.
        out.append({f[0].startsWith(QLatin1Char('+')), f[0].mid(1), f[1], f[2].toLongLong(), f[3].toLongLong()});
    }
    return out;
}

YearMovements year(int y, const QStringList &written)
{
    YearMovements m;
    m.year = y;
    // An empty list gives a year marked as not existing, as the year before in statusAndNotes,
    // rather than an existing year without movements.
    m.exists = !written.isEmpty();
    m.groups = groups(written);
    return m;
}

// Fields are joined with '|' in the same order the reasons and payments columns of
// rowsOfTwoYears_data are written in.
QStringList shown(const QList<StatementView::ReasonRow> &rows)
{
    QStringList out;
    for (const StatementView::ReasonRow &r : rows)
        out.append(QStringList{r.kind, r.causale, r.count, r.current, r.previous, r.suggestion, r.suggestionName}.join(
            QLatin1Char('|')));
    return out;
}

QStringList shown(const QList<StatementView::PaymentRow> &rows)
{
    QStringList out;
    for (const StatementView::PaymentRow &p : rows)
        out.append(QStringList{p.method, p.count, p.suggestion}.join(QLatin1Char('|')));
    return out;
}

// Both refusal messages must end with exactly this text, separators included.
const QString kAdvice = QStringLiteral("\n\r\n\rAccertarsi di possedere i privilegi di lettura e scrittura nella "
                                       "cartella di installazione del programma.");

} // namespace

class TestStatementView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The two tables of the classification page over the year and the year
    // before: a reason counted in the year, totalled for each year, with the
    // item its words suggest; a payment method with its count in the year.
    void rowsOfTwoYears_data()
    {
        // The single entry "none" stands for a year whose file cannot be read; rowsOfTwoYears then
        // passes a null year instead of an empty one.
        QTest::addColumn<QStringList>("current"); // groups of the year; none: its file cannot be read
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QStringList>("payments");
        // Reasons differing only in case are merged across years and payment methods: 3000+500
        // cents over 2+1 movements gives 3 and 35,00, and the year before's 1000 gives 10,00.
        // Payment rows come by name, Bonifico before Contanti.
        QTest::newRow("one reason however written, both years")
            << QStringList{"+Quota|Contanti|2|3000", "+QUOTA|Bonifico|1|500"} << QStringList{"+quota|contanti|1|1000"}
            << QStringList{"Entrata|Quota|3|35,00|10,00|A.E1|" + fees()}
            << QStringList{"Bonifico|1|Banca", "Contanti|2|Cassa"};
        // Shown amounts carry thousands points (123456789 cents is 1.234.567,89). A reason or
        // method found only in the year before gets count 0 and 0,00 for the year.
        QTest::newRow("a reason of the year before only")
            << QStringList{"+Quota|Contanti|1|123456789"} << QStringList{"-Affitto sede|Bonifico|4|60000"}
            << QStringList{"Entrata|Quota|1|1.234.567,89|0,00|A.E1|" + fees(),
                           "Uscita|Affitto sede|0|0,00|600,00|A.U3|A.U3 - Godimento beni di terzi"}
            << QStringList{"Bonifico|0|Banca", "Contanti|1|Cassa"};
        // The same words on the income and expense sides make two rows, income first. An empty
        // method shows as "(non indicata)" with no suggestion, its count 2 from one expense and
        // one income movement.
        QTest::newRow("the same words on both sides, no suggestion, no payment method")
            << QStringList{"-Varie||1|150", "+Varie|Satispay|2|200", "+Varie||1|50"} << QStringList()
            << QStringList{"Entrata|Varie|3|2,50|0,00||", "Uscita|Varie|1|1,50|0,00||"}
            << QStringList{"(non indicata)|2|", "Satispay|2|Banca"};
        // With the year unreadable, every row comes from the year before alone, with zero counts
        // and amounts for the year.
        QTest::newRow("the year's file unreadable")
            << QStringList{"none"} << QStringList{"+Donazione|In mano|1|2500"}
            << QStringList{"Entrata|Donazione|0|0,00|25,00|A.E4|A.E4 - Erogazioni liberali"}
            << QStringList{"In mano|0|Cassa"};
    }

    void rowsOfTwoYears()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, before);
        QFETCH(QStringList, reasons);
        QFETCH(QStringList, payments);
        const bool unreadable = current == QStringList{"none"};
        const YearMovements now = year(2025, unreadable ? QStringList() : current);
        const YearMovements then = year(2024, before);
        // A null pointer, not an empty year, is what tells ClassificationRows the year's file
        // could not be read.
        const ClassificationRows rows = ClassificationRows::of(unreadable ? nullptr : &now, &then);
        const QList<StatementView::ReasonRow> reasonRows = StatementView::reasonRows(rows);
        QCOMPARE(shown(reasonRows), reasons);
        QCOMPARE(shown(StatementView::paymentRows(rows)), payments);
        // Each reason offers "- da classificare -" and the items of its own side, in the form's order.
        for (const StatementView::ReasonRow &r : reasonRows) {
            const bool income = r.kind == QStringLiteral("Entrata");
            // The placeholder plus 30 income items or 28 expense items.
            QCOMPARE(r.choices.size(), income ? 31 : 29);
            QCOMPARE(r.choices.first().text, QStringLiteral("- da classificare -"));
            QVERIFY(r.choices.first().code.isEmpty());
            QCOMPARE(r.choices.at(1).text, income ? fees() : QStringLiteral("A.U1 - Materie prime, sussidiarie, "
                                                                             "di consumo e di merci"));
            // Index 0 is the placeholder with an empty code, so only entries from index 1 on are
            // looked up; find's result is dereferenced, so each of those codes must be a known
            // item.
            for (qsizetype i = 1; i < r.choices.size(); ++i)
                QCOMPARE(StatementItems::find(r.choices.at(i).code)->side, income ? Side::Income : Side::Expense);
        }
    }

    // A movement whose amount cannot be read is counted and summed in no row:
    // the statement's warnings speak of it instead.
    void unreadableAmountsLeftOutOfTheRows()
    {
        TestPlatform p;
        // "+1O,00" has a letter O and "-4,5.0" mixes separators, so neither amount can be read.
        // Carta's only movement is one of them, so no Carta payment row appears.
        writeYear(2025, {{QStringLiteral("Quota"), QStringLiteral("10/01/2025"), QStringLiteral("+10,00"), QStringLiteral("Contanti")},
                         {QStringLiteral("Quota"), QStringLiteral("11/01/2025"), QStringLiteral("+1O,00"), QStringLiteral("Contanti")},
                         {QStringLiteral("Rimborso"), QStringLiteral("12/01/2025"), QStringLiteral("-4,5.0"), QStringLiteral("Carta")}});
        const YearMovements now = YearMovements::read(yearFile(2025), 2025);
        // Both unreadable movements are kept apart on the year rather than dropped silently.
        QCOMPARE(now.unreadable.size(), 2);
        const ClassificationRows rows = ClassificationRows::of(&now, nullptr);
        QCOMPARE(shown(StatementView::reasonRows(rows)),
                 QStringList{"Entrata|Quota|1|10,00|0,00|A.E1|" + fees()});
        QCOMPARE(shown(StatementView::paymentRows(rows)), QStringList{"Contanti|1|Cassa"});
    }

    // The entries the drop-downs stand on, before and after the suggestions are
    // applied: what the user chose is kept, a reason without a suggestion stays
    // to be classified.
    void suggestionsAppliedToTheChoices()
    {
        // Reasons come income first and by name within a side (Quota associativa, Varie, Affitto
        // sede, Varie); payment methods by name (Assegno, Bonifico, Contanti).
        const YearMovements now = year(2025, {"+Quota associativa|Contanti|1|1000", "-Affitto sede|Bonifico|1|30000",
                                              "+Varie|Bonifico|1|100", "-Varie|Assegno|1|100"});
        const ClassificationRows rows = ClassificationRows::of(&now, nullptr);
        Classification c;
        // Set in lower case, yet found for "Affitto sede", so items are matched without regard to
        // case.
        c.setItem(Side::Expense, QStringLiteral("affitto sede"), QStringLiteral("A.U5"));
        c.setAccount(QStringLiteral("Bonifico"), Account::Cassa);
        const auto chosen = [&] {
            QStringList out;
            for (const ClassificationRows::Reason &r : rows.reasons)
                out.append(StatementView::itemChoices(r.side).at(StatementView::chosenItem(c, r)).text.left(4));
            for (const ClassificationRows::Payment &m : rows.payments)
                out.append(StatementView::accountChoices().at(StatementView::chosenAccount(c, m.pagamento)).text);
            return out;
        };
        // Reasons: income first; payment methods by name.
        QCOMPARE(chosen(), (QStringList{"- da", "- da", "A.U5", "- da", "-", "Cassa", "-"}));
        // Three entries change: Quota associativa gets A.E1, Assegno Banca, Contanti Cassa. The
        // user's A.U5 and Bonifico's Cassa stay, and neither Varie has a suggestion.
        QCOMPARE(rows.applySuggestions(c), 3);
        QCOMPARE(chosen(), (QStringList{"A.E1", "- da", "A.U5", "- da", "Banca", "Cassa", "Cassa"}));
        // The lookup in capitals shows the suggestion was stored under a case-blind key.
        QCOMPARE(c.incomeItemOf(QStringLiteral("QUOTA ASSOCIATIVA")), QStringLiteral("A.E1"));
        QCOMPARE(c.accountOf(QStringLiteral("assegno")), Account::Banca);
    }

    void accountChoices()
    {
        QStringList shown;
        for (const StatementView::AccountChoice &a : StatementView::accountChoices())
            shown.append(a.text + QLatin1Char('=') + QString::number(int(a.account)));
        // chosenAccount returns an index into this list, so "-" at index 0 means no account.
        QCOMPARE(shown, (QStringList{"-=0", "Cassa=1", "Banca=2"}));
    }

    void typedOpening_data()
    {
        QTest::addColumn<QString>("cassa");
        QTest::addColumn<QString>("banca");
        QTest::addColumn<bool>("cassaOk");
        QTest::addColumn<bool>("bancaOk");
        QTest::addColumn<QString>("opening"); // "cassa/banca" in cents, or "none"
        // "5000" has no decimals and is read as 5000,00, i.e. 500000 cents.
        QTest::newRow("both amounts") << "1000,00" << "5000" << true << true << "100000/500000";
        // Both empty is valid but gives no balances at all; taking it in typedOpening removes the
        // year's balances.
        QTest::newRow("both empty") << "" << "" << true << true << "none";
        // A blank edit counts as zero only when the other holds an amount; "-12,5" becomes -1250
        // cents.
        QTest::newRow("an empty one counts as zero") << "  " << "-12,5" << true << true << "0/-1250";
        QTest::newRow("a typed zero is a balance") << "0" << "" << true << true << "0/0";
        QTest::newRow("cash not an amount") << "12,5x" << "10" << false << true << "none";
        // Typed amounts refuse thousands points although the table rows show them.
        QTest::newRow("bank with a thousands point") << "10" << "1.250,50" << true << false << "none";
        QTest::newRow("beyond any association's money") << "99999999999999" << "" << false << true << "none";
    }

    // What the two balance edits give, and what taking it does to the classification.
    void typedOpening()
    {
        QFETCH(QString, cassa);
        QFETCH(QString, banca);
        QFETCH(bool, cassaOk);
        QFETCH(bool, bancaOk);
        QFETCH(QString, opening);
        const StatementView::TypedOpening typed = StatementView::typedOpening(cassa, banca);
        QCOMPARE(typed.cassaOk, cassaOk);
        QCOMPARE(typed.bancaOk, bancaOk);
        // The pair is valid only when both edits are accepted.
        QCOMPARE(typed.valid(), cassaOk && bancaOk);
        QCOMPARE(typed.opening ? QStringLiteral("%1/%2").arg(typed.opening->cassa).arg(typed.opening->banca)
                               : QStringLiteral("none"),
                 opening);

        // A valid one replaces the year's own balances, an invalid one leaves them.
        const Classification::Opening before{7, 8};
        Classification c;
        c.setOpening(2025, before);
        const bool changes = typed.valid();
        // takeOpening reports whether the stored balances changed.
        QCOMPARE(StatementView::takeOpening(c, 2025, typed), changes);
        QCOMPARE(c.opening(2025), changes ? typed.opening : before);
        // Taking the same pair again changes nothing and so reports false.
        QVERIFY(!StatementView::takeOpening(c, 2025, typed));
        // Only the given year is touched.
        QVERIFY(!c.opening(2024));
    }

    // The edits show the year's own balances as they are typed: no thousands points.
    void openingTexts()
    {
        Classification c;
        c.setOpening(2025, Classification::Opening{123456789, -1250});
        // 123456789 cents is written 1234567,89 without thousands points, because typedOpening
        // would refuse a point.
        QCOMPARE(StatementView::openingTexts(c, 2025), std::pair(QStringLiteral("1234567,89"), QStringLiteral("-12,50")));
        // A year without balances leaves both edits empty.
        QCOMPARE(StatementView::openingTexts(c, 2024), std::pair(QString(), QString()));
        // What the edits show is taken back unchanged.
        const auto [cassa, banca] = StatementView::openingTexts(c, 2025);
        // Round trip: the shown texts read back to the stored balances, so taking them is no
        // change.
        QVERIFY(!StatementView::takeOpening(c, 2025, StatementView::typedOpening(cassa, banca)));
    }

    void typedYear_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year"); // 0: refused
        // Only exactly four digits are accepted once surrounding blanks are trimmed; value_or(0)
        // turns a refusal into 0.
        QTest::newRow("four digits") << "2025" << 2025;
        QTest::newRow("blanks around") << " 1999 " << 1999;
        QTest::newRow("two digits") << "25" << 0;
        QTest::newRow("five digits") << "20250" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not digits") << "20a5" << 0;
    }

    void typedYear()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QCOMPARE(StatementView::typedYear(text).value_or(0), year);
    }

    void enteHeading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<QString>("heading");
        QTest::newRow("name and tax code") << "Circolo La Quinta" << "12345678903" << "Circolo La Quinta\nC.F. 12345678903";
        QTest::newRow("name only") << "Circolo La Quinta" << "" << "Circolo La Quinta";
        // A tax code without a name is not shown; the heading falls back to the notice.
        QTest::newRow("tax code only") << "" << "12345678903" << "Dati dell'associazione non indicati";
        QTest::newRow("nothing") << "" << "" << "Dati dell'associazione non indicati";
    }

    void enteHeading()
    {
        QFETCH(QString, name);
        QFETCH(QString, taxCode);
        QFETCH(QString, heading);
        EnteData e;
        e.denominazione = name;
        e.codiceFiscale = taxCode;
        // Set to show that the president's name never enters the heading.
        e.presidente = QStringLiteral("Anna Bianchi");
        QCOMPARE(StatementView::enteHeading(e), heading);
    }

    void heads()
    {
        // The second column is always the year before, so 2000 pairs with 1999.
        QCOMPARE(StatementView::reasonTotalHeads(2000), std::pair(QStringLiteral("Totale 2000"), QStringLiteral("Totale 1999")));
        QCOMPARE(StatementView::statementHeads(2025), (QStringList{"Codice", "Voce", "2025", "2024"}));
    }

    // The status and the notes of a statement: the notice of an unfinished one
    // first, then the balance check and the warnings, one a line.
    void statusAndNotes_data()
    {
        QTest::addColumn<bool>("classified");
        QTest::addColumn<QString>("status");
        QTest::newRow("every reason classified") << true << "Rendiconto 2025 completo";
        QTest::newRow("a reason left out") << false << "Rendiconto 2025 INCOMPLETO";
    }

    void statusAndNotes()
    {
        QFETCH(bool, classified);
        QFETCH(QString, status);
        // 10000 cents in, 4000 out, both in Contanti, which is mapped to Cassa so the balance
        // check has an account to use.
        const YearMovements now = year(2025, {"+Quota|Contanti|1|10000", "-Affitto|Contanti|1|4000"});
        const YearMovements none = year(2024, {});
        Classification c;
        c.setItem(Side::Income, QStringLiteral("Quota"), QStringLiteral("A.E1"));
        if (classified)
            c.setItem(Side::Expense, QStringLiteral("Affitto"), QStringLiteral("A.U3"));
        c.setAccount(QStringLiteral("Contanti"), Account::Cassa);
        c.setOpening(2025, Classification::Opening{50000, 0});
        const CashStatement s =
            CashStatement::compute(2025, c, [&](int y) { return y == 2025 ? &now : y == 2024 ? &none : nullptr; });
        QCOMPARE(s.complete(), classified);
        QCOMPARE(StatementView::statusText(s), status);
        const QStringList notes = StatementView::notesText(s).split(QLatin1Char('\n'));
        QCOMPARE(notes.first().startsWith(QStringLiteral("RENDICONTO INCOMPLETO:")), !classified);
        // The incomplete notice is the first line only when a reason is unclassified; skipping it
        // leaves the check line followed by the warnings.
        const QStringList rest = notes.mid(classified ? 0 : 1);
        QCOMPARE(rest.first(), s.checkText());
        QVERIFY2(rest.first().startsWith(QStringLiteral("Verifica: saldi iniziali 500,00 €")), qPrintable(rest.first()));
        QCOMPARE(rest.mid(1), s.warnings());
        // Only an unclassified reason raises the warning naming the year's causali.
        QCOMPARE(notes.join(u' ').contains(QStringLiteral("Attenzione: causali del 2025 non classificate")), !classified);
    }

    // The screen starts on Rendiconto.ini and Ente.ini as they are; one that
    // cannot be read is named with the reason, and lines of the first that
    // are not understood are listed.
    void filesTheScreenStartsOn_data()
    {
        // A folder with the file's name makes that file impossible to read.
        QTest::addColumn<QString>("folderNamed"); // a folder standing where a file is looked for
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refused");     // the file named, or empty
        QTest::addColumn<QString>("problems");
        QTest::newRow("no Rendiconto.ini") << "" << QByteArray() << "" << "";
        QTest::newRow("Rendiconto.ini unreadable") << "Rendiconto.ini" << QByteArray() << "Rendiconto.ini" << "";
        QTest::newRow("Ente.ini unreadable") << "Ente.ini" << workedClassification() << "Ente.ini" << "";
        QTest::newRow("a line not understood")
            << "" << QByteArray("[Entrate]\r\nQuote associative=A.E1\r\nVoce=Z.E9\r\n") << ""
            << "Attenzione: alcune righe del file Rendiconto.ini non sono state comprese e non vengono usate:"
               "\n\r\n\r[Entrate] Voce=Z.E9";
    }

    void filesTheScreenStartsOn()
    {
        QFETCH(QString, folderNamed);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refused);
        QFETCH(QString, problems);
        TestPlatform p;
        // A null array means no Rendiconto.ini is written, unlike an empty file.
        if (!ini.isNull())
            writeText(QStringLiteral("Rendiconto.ini"), ini);
        if (!folderNamed.isEmpty())
            QVERIFY(QDir(p.folder.path()).mkdir(folderNamed));
        // Ente.ini is saved only when no refusal is expected, since a folder may stand where it
        // would go.
        if (refused.isEmpty())
            QVERIFY(ente().save(Platform::folder().path()));
        const StatementView::Files files = StatementView::readFiles(Platform::folder().path());
        if (!refused.isEmpty()) {
            QVERIFY2(files.refusal.startsWith(QStringLiteral("Attenzione: non è possibile leggere il file %1 (").arg(refused)),
                     qPrintable(files.refusal));
            QVERIFY(files.refusal.endsWith(QStringLiteral(").") + kAdvice));
            // After a refusal nothing else of the files is checked.
            return;
        }
        QCOMPARE(files.refusal, QString());
        // Each line not understood is listed under its section, as "[Entrate] Voce=Z.E9" for an
        // unknown code.
        QCOMPARE(files.problems, problems);
        QCOMPARE(files.ente.denominazione, QStringLiteral("Circolo La Quinta"));
        // Looked up in lower case against "Quote associative" in the file; with no file the
        // classification is empty.
        QCOMPARE(files.classification.incomeItemOf(QStringLiteral("quote associative")),
                 ini.isNull() ? QString() : QStringLiteral("A.E1"));
    }

    void messagesNamingFiles_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // The flag picks the workbook extension .xlsx over .xls.
        QTest::newRow("export name") << StatementView::exportName(2025, false) << "Rendiconto2025.xls";
        QTest::newRow("workbook name") << StatementView::exportName(2025, true) << "Rendiconto2025.xlsx";
        QTest::newRow("not written")
            << StatementView::writeRefusal(QStringLiteral("Rendiconto2025.xls"), QStringLiteral("disco pieno"))
            << "Attenzione: non è stato possibile scrivere il file Rendiconto2025.xls (disco pieno)." + kAdvice;
        QTest::newRow("not saved") << StatementView::saveRefusal(QStringLiteral("accesso negato"))
                                   << "Attenzione: non è stato possibile salvare il file Rendiconto.ini (accesso negato)." +
                                          kAdvice;
        QTest::newRow("saved") << StatementView::savedNotice()
                               << "La classificazione è stata salvata nel file Rendiconto.ini.";
        QTest::newRow("leaving") << StatementView::leaveQuestion()
                                 << "La classificazione è stata modificata. Salvarla nel file Rendiconto.ini prima di "
                                    "uscire?";
        QTest::newRow("incomplete PDF") << StatementView::incompletePdfQuestion(2024)
                                        << "Attenzione: il rendiconto 2024 non è completo.\r\n\r\nSalvare comunque il PDF?";
    }

    void messagesNamingFiles()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(message, expected);
    }

private:
    // Only the name is set, which is all filesTheScreenStartsOn compares.
    static EnteData ente()
    {
        EnteData e;
        e.denominazione = QStringLiteral("Circolo La Quinta");
        return e;
    }
    // The first income item, used both as the suggestion for "Quota" and as the first real entry
    // of every income drop-down.
    static QString fees() { return QStringLiteral("A.E1 - Entrate da quote associative e apporti dei fondatori"); }
};

QTEST_MAIN(TestStatementView)
#include "tst_statement_view.moc"
