// The proposals of an import: which bank row settles which unsettled movement
// (amount, kind, date window, payer's name), which becomes a new movement and
// with what reason, which rows were imported before, which repeat.
#include "bank/BankImport.h"
#include "bank/ImportLedger.h"
#include "bank/LearnedRules.h"
#include "movements/MovementCardRules.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds an unsettled movement at the given position. The sign of Totale and the side that gets
// the person both follow income: an income names its Pagatore, an expense its Beneficiario. Data
// is fixed at 02/01/2026, and the dated lambda below replaces it where the window around that date
// is tested.
StoredMovement dueMovement(qint64 position, const QString &causale, const QString &amount, bool income, const QString &due,
                    const QString &person, const QString &saldato = kNo)
{
    StoredMovement m;
    m.position = position;
    m.record.Entrata = income ? kYes : kNo;
    m.record.Uscita = income ? kNo : kYes;
    m.record.Data = QStringLiteral("02/01/2026");
    m.record.DataSca = due;
    m.record.Preavviso = QStringLiteral("0");
    m.record.Causale = causale;
    m.record.Importo = amount;
    m.record.Totale = (income ? QStringLiteral("+") : QStringLiteral("-")) + amount;
    (income ? m.record.Pagatore : m.record.Beneficiario) = person;
    m.record.Saldato = saldato;
    return m;
}

// Builds a bank row whose value date equals its booking date and whose line is always 1. The
// description is picked here from the sign, so changing cents afterwards leaves it as it was.
// newMovement falls back to this description as Causale when no learned rule applies.
BankRow row(const QString &date, qint64 cents, const QString &extended, const QString &reference = {})
{
    BankRow r;
    r.line = 1;
    r.booking = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    r.value = r.booking;
    r.cents = cents;
    r.description = cents > 0 ? QStringLiteral("BONIFICO A VOSTRO FAVORE") : QStringLiteral("ADDEBITO");
    r.extended = extended;
    r.reference = reference;
    return r;
}

// "action [position]" for each proposal.
QStringList outline(const QList<Proposal> &proposals)
{
    QStringList out;
    // Only a settlement carries a movement position, so expected strings such as "Segna come
    // saldato 2" name the movement chosen. Every other action appears as its text alone.
    for (const Proposal &p : proposals)
        out.append(p.action == Proposal::Action::Settle ? QStringLiteral("%1 %2").arg(p.actionText()).arg(p.settles)
                                                        : p.actionText());
    return out;
}

// Imports target 2026, so a row booked on 31/12/2025 is proposed as belonging to another year in
// the last matching case.
ImportSetting setting2026()
{
    ImportSetting s;
    s.year = 2026;
    return s;
}

} // namespace

// Registers both types with the meta-type system so QTest::addColumn can hold lists of them as
// data columns.
Q_DECLARE_METATYPE(StoredMovement)
Q_DECLARE_METATYPE(BankRow)

class TestBankMatching : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QList<StoredMovement>>("movements");
        QTest::addColumn<QList<BankRow>>("rows");
        QTest::addColumn<QStringList>("expected");
        // Every quota is an income of 50,00, equal to the 5000 cents of the row paid below. The
        // default payer is the name that appears in that row's text.
        const auto quota = [](qint64 pos, const QString &due, const QString &person = QStringLiteral("Rossi Mario")) {
            return dueMovement(pos, QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true, due, person);
        };
        // The payment most cases compare against: an income of 50,00 booked on 20/01/2026.
        const BankRow paid = row(QStringLiteral("20/01/2026"), 5000, QStringLiteral("BONIFICO DA ROSSI MARIO PER QUOTA"));
        QTest::newRow("amount, kind, date and name agree") << QList{quota(1, QStringLiteral("15/01/2026"))} << QList{paid}
                                                           << QStringList{QStringLiteral("Segna come saldato 1")};
        // 5001 cents is 50,01, one cent over the movement's 50,00, and that alone keeps it from
        // settling.
        QTest::newRow("one cent apart") << QList{quota(1, QStringLiteral("15/01/2026"))}
                                        << QList{row(QStringLiteral("20/01/2026"), 5001, QStringLiteral("DA ROSSI MARIO"))}
                                        << QStringList{QStringLiteral("Nuova entrata")};
        // The amount and dates agree, but money coming in does not settle an expense.
        QTest::newRow("an expense of the same amount")
            << QList{dueMovement(1, QStringLiteral("Affitto"), QStringLiteral("50,00"), false, QStringLiteral("15/01/2026"), {})}
            << QList{paid} << QStringList{QStringLiteral("Nuova entrata")};
        // The due date 20/12/2025 plus 30 days is 19/01/2026, one day before the 20/01 payment, so
        // it is not settled even though its date 02/01/2026 precedes the payment.
        QTest::newRow("due 31 days before") << QList{quota(1, QStringLiteral("20/12/2025"))} << QList{paid}
                                            << QStringList{QStringLiteral("Nuova entrata")};
        // 19/02/2026 is 30 days after the 20/01 payment, the last day still accepted.
        QTest::newRow("due 30 days after") << QList{quota(1, QStringLiteral("19/02/2026"))} << QList{paid}
                                           << QStringList{QStringLiteral("Segna come saldato 1")};
        // Replaces only the registration date. The next three rows keep the due date at
        // 31/03/2026, 70 days after the payment, so their outcome rests on Data.
        const auto dated = [](StoredMovement m, const QString &date) {
            m.record.Data = date;
            return m;
        };
        // Data 18/01 is two days before the payment, so the movement settles although its due date
        // is still far ahead.
        QTest::newRow("paid after its date, long before its due date")
            << QList{dated(quota(1, QStringLiteral("31/03/2026")), QStringLiteral("18/01/2026"))} << QList{paid}
            << QStringList{QStringLiteral("Segna come saldato 1")};
        // Data 19/02/2026 is 30 days after the 20/01 payment, which is still accepted.
        QTest::newRow("paid 30 days before its date")
            << QList{dated(quota(1, QStringLiteral("31/03/2026")), QStringLiteral("19/02/2026"))} << QList{paid}
            << QStringList{QStringLiteral("Segna come saldato 1")};
        // Data 20/02/2026 is 31 days after the payment, one day too many.
        QTest::newRow("paid 31 days before its date")
            << QList{dated(quota(1, QStringLiteral("31/03/2026")), QStringLiteral("20/02/2026"))} << QList{paid}
            << QStringList{QStringLiteral("Nuova entrata")};
        // Movement 1 was due 15/01 and would be paid 5 days late. Movement 2 is due 28/02 and
        // would be paid ahead of time. The one not yet overdue is chosen.
        QTest::newRow("on time for one, 5 days late for the other: the one on time")
            << QList{quota(1, QStringLiteral("15/01/2026")), quota(2, QStringLiteral("28/02/2026"))} << QList{paid}
            << QStringList{QStringLiteral("Segna come saldato 2")};
        // A name on the movement that the row's text does not contain prevents the match.
        QTest::newRow("another payer") << QList{quota(1, QStringLiteral("15/01/2026"), QStringLiteral("Bianchi Anna"))}
                                       << QList{paid} << QStringList{QStringLiteral("Nuova entrata")};
        // An empty payer leaves no name to compare, so amount, kind and dates decide alone.
        QTest::newRow("no payer on the movement") << QList{quota(1, QStringLiteral("15/01/2026"), QString())} << QList{paid}
                                                  << QStringList{QStringLiteral("Segna come saldato 1")};
        // A movement already marked kYes is not offered again, even when everything else agrees.
        QTest::newRow("already settled")
            << QList{dueMovement(1, QStringLiteral("Quota"), QStringLiteral("50,00"), true, QStringLiteral("15/01/2026"),
                          QStringLiteral("Rossi Mario"), kYes)}
            << QList{paid} << QStringList{QStringLiteral("Nuova entrata")};
        // The 20/01 row is 2 days after movement 2's due date of 18/01 and 19 days after movement
        // 1's of 01/01, so it takes movement 2. The 21/01 row then gets movement 1, because 2 is
        // already used.
        QTest::newRow("the nearest due date, each movement once")
            << QList{quota(1, QStringLiteral("01/01/2026")), quota(2, QStringLiteral("18/01/2026"))}
            << QList{paid, row(QStringLiteral("21/01/2026"), 5000, QStringLiteral("BONIFICO DA ROSSI MARIO"), QStringLiteral("B2"))}
            << QStringList{QStringLiteral("Segna come saldato 2"), QStringLiteral("Segna come saldato 1")};
        // Both due dates, 25/01 and 15/01, are 5 days from the 20/01 payment. The expected choice
        // is movement 1, the first in the list.
        QTest::newRow("as near before as after: the first in the list")
            << QList{quota(1, QStringLiteral("25/01/2026")), quota(2, QStringLiteral("15/01/2026"))} << QList{paid}
            << QStringList{QStringLiteral("Segna come saldato 1")};
        // The bank writes the payer in upper case, without accents and with a blank for the
        // apostrophe, and the match still holds.
        QTest::newRow("an accented name written by the bank without accents")
            << QList{quota(1, QStringLiteral("15/01/2026"), QStringLiteral("Niccolò D'Amèlio"))}
            << QList{row(QStringLiteral("20/01/2026"), 5000, QStringLiteral("BONIFICO DA NICCOLO D AMELIO PER QUOTA"))}
            << QStringList{QStringLiteral("Segna come saldato 1")};
        // Date, amount and text are the same, but distinct references make them two payments, so
        // neither is held back as a repeat.
        QTest::newRow("two identical payments with two references are both real")
            << QList<StoredMovement>{}
            << QList{row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI"), QStringLiteral("A1")),
                     row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI"), QStringLiteral("A2"))}
            << QStringList{QStringLiteral("Nuova entrata"), QStringLiteral("Nuova entrata")};
        // With no reference, nothing tells them apart, so the second is proposed as not to be
        // registered.
        QTest::newRow("two identical rows without references: the second is asked")
            << QList<StoredMovement>{}
            << QList{row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI")),
                     row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI"))}
            << QStringList{QStringLiteral("Nuova entrata"), QStringLiteral("Non registrare")};
        // -700 cents booked in 2025, while the setting's year is 2026.
        QTest::newRow("a row of another year") << QList<StoredMovement>{}
                                               << QList{row(QStringLiteral("31/12/2025"), -700, QStringLiteral("SPESE"))}
                                               << QStringList{QStringLiteral("Altro anno")};
    }
    void matching()
    {
        QFETCH(QList<StoredMovement>, movements);
        QFETCH(QList<BankRow>, rows);
        QFETCH(QStringList, expected);
        // The ledger is empty and no rules are learned, so only the movements and the rows decide
        // each proposal.
        const auto proposals = BankImport::propose(rows, movements, ImportLedger(), LearnedRules(), setting2026());
        QCOMPARE(outline(proposals), expected);
        // Each settlement carries the updated movement: marked settled, paid by bank, and keeping
        // the reason of the movement it settles.
        for (const Proposal &p : proposals)
            if (p.action == Proposal::Action::Settle) {
                QCOMPARE(p.movement.Saldato, kYes);
                QCOMPARE(p.movement.Pagamento, QStringLiteral("Banca"));
                QCOMPARE(p.movement.Causale, p.settled.Causale);
            }
    }

    void newMovementFromTheRow()
    {
        // -123456 cents is an expense of 1234,56. Importo is written without a thousands separator
        // and Totale with its minus sign.
        BankRow r = row(QStringLiteral("03/02/2026"), -123456, QStringLiteral("PAGAMENTO FATTURA 12"));
        r.counterparty = QStringLiteral("Tipografia Rapida");
        const TSchedaMovimento m = BankImport::newMovement(r, LearnedRules(), setting2026());
        QCOMPARE(m.Entrata, kNo);
        QCOMPARE(m.Uscita, kYes);
        QCOMPARE(m.Data, QStringLiteral("03/02/2026"));
        QCOMPARE(m.Importo, QStringLiteral("1234,56"));
        QCOMPARE(m.Totale, QStringLiteral("-1234,56"));
        // A bank row has no due date of its own, so the due date takes the booking date.
        QCOMPARE(m.DataSca, QStringLiteral("03/02/2026"));
        // For an expense the row's counterparty is the recipient, and the association is the
        // payer.
        QCOMPARE(m.Beneficiario, QStringLiteral("Tipografia Rapida"));
        QCOMPARE(m.Pagatore, QStringLiteral("Associazione"));
        // No learned rule applies, so the reason is the row's short description.
        QCOMPARE(m.Causale, QStringLiteral("ADDEBITO"));
        QCOMPARE(m.Pagamento, QStringLiteral("Banca"));
        QCOMPARE(m.Saldato, kYes);
        // The card takes it as it is: opened and saved again, nothing is missing.
        QVERIFY(!MovementCardRules::checkForSave(MovementCardRules::show(m, {})));
        // Turns the row into a 7,00 income with no counterparty. Its description stays ADDEBITO,
        // chosen by row() from the earlier sign.
        r.counterparty.clear();
        r.cents = 700;
        const TSchedaMovimento nameless = BankImport::newMovement(r, LearnedRules(), setting2026());
        // With no name to use, the payer becomes Non indicato, and the card below still finds
        // nothing missing.
        QCOMPARE(nameless.Pagatore, QStringLiteral("Non indicato"));
        QCOMPARE(nameless.Beneficiario, QStringLiteral("Associazione"));
        QVERIFY(!MovementCardRules::checkForSave(MovementCardRules::show(nameless, {})));
    }

    // A reason chosen once comes back for rows with the same words, kept in its file.
    void learnedReasons_data()
    {
        // The rule is taught from an expense whose text is ENEL ENERGIA FATTURA 0126. Each row
        // changes the text or the sign of a later row and names the reason expected.
        QTest::addColumn<QString>("extended");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("causale");
        // Adds BONIFICO DA and another invoice number, yet keeps ENEL, ENERGIA and FATTURA from
        // the taught text.
        QTest::newRow("same words, another month") << "BONIFICO DA ENEL ENERGIA FATTURA 0226" << qint64(-8990)
                                                   << "Bolletta luce";
        QTest::newRow("words in another order") << "ENERGIA ENEL FATTURA BOLLETTA" << qint64(-1000) << "Bolletta luce";
        // The same text as the first row but coming in. The rule taught from an expense does not
        // apply, and the reason falls back to the description row() gives an income.
        QTest::newRow("same words, an income") << "BONIFICO DA ENEL ENERGIA FATTURA 0226" << qint64(1000)
                                               << "BONIFICO A VOSTRO FAVORE";
        // Only FATTURA is shared with the taught text, so the expense keeps ADDEBITO.
        QTest::newRow("one word only in common") << "FATTURA TIPOGRAFIA" << qint64(-1000) << "ADDEBITO";
    }
    void learnedReasons()
    {
        QFETCH(QString, extended);
        QFETCH(qint64, cents);
        QFETCH(QString, causale);
        // The rules file goes into a temporary folder that is removed when dir goes out of scope.
        QTemporaryDir dir;
        // Both save and load receive the folder with a trailing slash.
        const QString folder = dir.path() + QLatin1Char('/');
        LearnedRules taught;
        // Teaches that an expense of 75,00 with this text gets the reason Bolletta luce and the
        // recipient Enel.
        taught.learn(row(QStringLiteral("05/01/2026"), -7500, QStringLiteral("ENEL ENERGIA FATTURA 0126")),
                     QStringLiteral("Bolletta luce"), QStringLiteral("Enel"));
        QString error;
        QVERIFY2(taught.save(folder, &error), qPrintable(error));
        const LearnedRules rules = LearnedRules::load(folder);
        // The rules reloaded from the file must equal those taught, so the reason checked below
        // comes through the file.
        QCOMPARE(rules.rules(), taught.rules());
        const TSchedaMovimento m =
            BankImport::newMovement(row(QStringLiteral("05/02/2026"), cents, extended), rules, setting2026());
        QCOMPARE(m.Causale, causale);
        // The recipient is checked only in the rows where the learned reason applies.
        if (causale == QLatin1String("Bolletta luce"))
            QCOMPARE(m.Beneficiario, QStringLiteral("Enel"));
    }

    // The rows of a statement imported before are shown and not proposed,
    // found through the ledger file.
    void ledgerKeepsImportedRows()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Rows 0 and 1 are identical and have no reference. Row 2 has another date and the
        // reference X9.
        const QList<BankRow> rows{row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI")),
                                  row(QStringLiteral("20/01/2026"), 1000, QStringLiteral("DA VERDI")),
                                  row(QStringLiteral("21/01/2026"), 1000, QStringLiteral("DA VERDI"), QStringLiteral("X9"))};
        ImportLedger ledger;
        // Only rows 0 and 2 enter the ledger, as though an earlier import had held them.
        for (const QString &key : ImportLedger::keysOf(rows.mid(0, 1) + rows.mid(2)))
            ledger.add(key);
        QString error;
        QVERIFY(ledger.save(folder, &error));
        const auto again = ImportLedger::load(folder, &error);
        // The load must succeed before its result is dereferenced below.
        QVERIFY(again);
        const auto proposals = BankImport::propose(rows, {}, *again, LearnedRules(), setting2026());
        // Rows 0 and 2 are found in the ledger. Row 1, identical to row 0, is proposed as not to
        // be registered.
        QCOMPARE(outline(proposals),
                 (QStringList{QStringLiteral("Già importato"), QStringLiteral("Non registrare"), QStringLiteral("Già importato")}));
        // The origin marks row 1 as a repeat, not as a row found in the ledger.
        QCOMPARE(proposals[1].origin, Proposal::Origin::Repeated);
    }
};

// Generates main. The moc include below is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestBankMatching)
#include "tst_bank_matching.moc"
