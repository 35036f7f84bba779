// "Importa estratto conto" driven as the treasurer drives it, from the year
// chooser: a month's CSV statement against a year with payments due, the
// proposals changed, "Registra", the same file again, the reconciliation, and
// what lands in the year file, also when the disk is full or the file has
// lines that cannot be read.
#include "support/FileFaults.h"
#include "support/ShownRows.h"
#include "support/TestPlatform.h"

#include "bank/ImportLedger.h"
#include "bank/ui/ProposalModel.h"
#include "bank/ui/TfrmImportaEstratto.h"
#include "common/ui/RowList.h"
#include "common/RecordFile.h"
#include "common/ui/FieldEdit.h"
#include "movements/MovementLists.h"
#include "movements/ui/TfrmMenuMovimenti.h"
#include "shell/ui/ScreenSet.h"
#include "shell/ui/TfrmAvvio.h"
#include "shell/ui/TfrmPassword.h"
#include "statement/Classification.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Writes a 2026 year file of unsettled bank movements and a bank classification, writes CSV
// statements into the test folder, then opens the import dialog from the chooser and checks it
// from inside a modal handler. The checks cover the proposal rows, the summary, the messages, and
// afterwards the year file's raw records, read back by fixed-size slot. ImportFixture owns the
// TestApp, whose platform supplies the clock, the folder, the answers to file-open dialogs, the
// modal handlers and the message log that every test reads. Inside each dialog run, choose() has
// to come before any look at the rows.
TSchedaMovimento due(const QString &causale, const QString &amount, bool income, const QString &dueDate,
                     const QString &person)
{
    TSchedaMovimento m;
    // Entrata and Uscita are always opposite, so exactly one direction flag is kYes.
    m.Entrata = income ? kYes : kNo;
    m.Uscita = income ? kNo : kYes;
    // Every record has the entry date 02/01/2026; the reconciliation explanation lists this date
    // ("n. 4  02/01/2026"), not the due date in DataSca.
    m.Data = QStringLiteral("02/01/2026");
    m.Causale = causale;
    m.DataSca = dueDate;
    m.Preavviso = QStringLiteral("0");
    m.Importo = amount;
    // Importo stays unsigned while Totale carries the sign: "+50,00" for income, "-300,00" for an
    // expense.
    m.Totale = (income ? QStringLiteral("+") : QStringLiteral("-")) + amount;
    (income ? m.Pagatore : m.Beneficiario) = person;
    m.Pagamento = QStringLiteral("Banca");
    // An unsettled record is what MovementLists::paymentsDue counts as still due.
    m.Saldato = kNo;
    return m;
}

const QByteArray kJanuary = "Banca Esempio - Lista movimenti\r\n"
                            "Conto;IT60X0542811101000000123456\r\n"
                            "\r\n"
                            "Data contabile;Data valuta;Descrizione;Dare;Avere;Descrizione estesa\r\n"
                            "16/01/2026;16/01/2026;BONIFICO A VOSTRO FAVORE;;50,00;BONIFICO DA ROSSI MARIO QUOTA 2026\r\n"
                            "21/01/2026;21/01/2026;BONIFICO A VOSTRO FAVORE;;50,00;BONIFICO DA BIANCHI ANNA QUOTA\r\n"
                            "30/01/2026;30/01/2026;ADDEBITO;300,00;;AFFITTO SALA GENNAIO COMUNE DI MONTE\r\n"
                            "31/01/2026;31/01/2026;COMMISSIONI;2,50;;COMMISSIONI BONIFICI GENNAIO\r\n"
                            "Totale;;;302,50;100,00;\r\n";

class ImportFixture
{
public:
    ImportFixture()
    {
        // The clock is fixed at 15/02/2026; paymentsDue is computed against this date, and with it
        // all four January dues count.
        app.platform.clock.date = QDate(2026, 2, 15);
        // Leaves the password screen for the start screen, which is the screen import() hands over
        // from.
        ScreenSet::handOver(app.screens->password(), app.screens->avvio());
        // Slots 1 to 4: Rossi's and Bianchi's fees, the rent to the Comune, and Verdi's fee.
        // Verdi's fee has no line in kJanuary, so it stays due after the import.
        writeYear({due(QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true, QStringLiteral("15/01/2026"),
                       QStringLiteral("Rossi Mario")),
                   due(QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true, QStringLiteral("20/01/2026"),
                       QStringLiteral("Bianchi Anna")),
                   due(QStringLiteral("Affitto sala"), QStringLiteral("300,00"), false, QStringLiteral("31/01/2026"),
                       QStringLiteral("Comune")),
                   due(QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true, QStringLiteral("10/01/2026"),
                       QStringLiteral("Verdi Luca"))});
        Classification c;
        // The reconciliation rows count from a bank opening balance of 1.000,00 for 2026.
        c.setOpening(2026, Classification::Opening{0, 100000});
        // Ties the payment method "Banca", which due() always sets, to the bank account, so these
        // movements enter the program's bank balance.
        c.setAccount(QStringLiteral("Banca"), Classification::Account::Banca);
        // A QVERIFY failure records the failure and returns from the constructor only.
        QVERIFY(c.save(app.platform.folder.path()));
    }

    QString yearFile() const { return app.platform.file(QStringLiteral("2026.eur")); }
    QByteArray bytes() const { return readBytes(yearFile()); }
    // position1 is a 1-based slot: position1 3 reads Size bytes from offset 2 * Size. A slot cut
    // short or past the end gives a default record instead of decoding a partial one.
    TSchedaMovimento stored(qint64 position1) const
    {
        const QByteArray raw = bytes().mid((position1 - 1) * TSchedaMovimento::Size, TSchedaMovimento::Size);
        return raw.size() == TSchedaMovimento::Size ? RecordCodec::decode<TSchedaMovimento>(raw.constData())
                                                    : TSchedaMovimento();
    }
    // Records are appended in list order, so list index i becomes slot i + 1 after whatever the
    // file already holds.
    void writeYear(const QList<TSchedaMovimento> &records) const
    {
        RecordFile<TSchedaMovimento> file;
        QVERIFY(file.open(yearFile()));
        for (const auto &r : records)
            QVERIFY(file.append(r));
    }
    // Bytes are written unchanged, so line endings, blank lines and the header reach the importer
    // exactly as given. A different name lets one test keep several statements.
    QString statementFile(const QByteArray &bytes, const QString &name = QStringLiteral("gennaio.csv")) const
    {
        const QString path = app.platform.file(name);
        FileFaults::writeBytes(path, bytes);
        return path;
    }
    qsizetype dueCount() const { return MovementLists::paymentsDue(yearFile(), app.platform.clock.date).rows.size(); }

    // Opens the import from the year chooser for 2026 and runs body while it is shown.
    void import(const std::function<void(TfrmImportaEstratto *)> &body)
    {
        TfrmMenuMovimenti *chooser = app.screens->menuMovimenti();
        ScreenSet::handOver(app.screens->avvio(), chooser);
        // The year typed here selects 2026, the year whose file yearFile() names.
        auto *anno = control<FieldEdit>(chooser, "txtAnnoPreventivi");
        anno->setText(QStringLiteral("2026"));
        bool shown = false;
        // The handler is added before the click because the dialog is modal: the click blocks
        // until the handler returns. That keeps body running while the dialog is shown, and keeps
        // the references to shown and body valid.
        app.platform.modal.handlers << [&](QDialog *d) {
            shown = true;
            // qobject_cast gives null if the modal dialog is of another type, and body then
            // receives null.
            body(qobject_cast<TfrmImportaEstratto *>(d));
        };
        QTest::mouseClick(control<QPushButton>(chooser, "btnImporta"), Qt::LeftButton);
        // Fails the test if the button opened no modal dialog, so body would never have run.
        QVERIFY(shown);
    }

    static void choose(TfrmImportaEstratto *d, TestPlatform &platform, const QString &path)
    {
        // Set before the click so that the file dialog opened by btnScegli answers with path and
        // asks no one.
        platform.files.openAnswers = {path};
        QTest::mouseClick(d->btnScegli, Qt::LeftButton);
    }

    // Each row as "line date amount | proposal | reason".
    static QStringList rows(TfrmImportaEstratto *d)
    {
        QStringList out;
        const ProposalModel *m = d->proposals();
        for (int r = 0; r < m->rowCount(); ++r) {
            const auto cell = [&](int c) { return m->index(r, c).data().toString(); };
            // The last field is the Causale column, empty for lines already imported, which leaves
            // a trailing "| ".
            out.append(QStringLiteral("%1 %2 %3 | %4 | %5")
                           .arg(cell(ProposalModel::Line), cell(ProposalModel::Date), cell(ProposalModel::Amount),
                                cell(ProposalModel::Action), cell(ProposalModel::Causale)));
        }
        return out;
    }

    TestApp app;
};

} // namespace

class TestBankImportScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void januaryStatementSettlesTheDuePayments()
    {
        ImportFixture f;
        const QString path = f.statementFile(kJanuary);
        const QByteArray before = f.bytes();
        // All four slots are due before the import.
        QCOMPARE(f.dueCount(), 4);
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, path);
            // Rossi's credit of 16/01 matches his due of 15/01, Bianchi's of 21/01 matches 20/01,
            // and the 300,00 debit of 30/01 matches the rent due 31/01. Debits show negative. The
            // commission matches nothing and becomes a new expense whose reason is taken from
            // Descrizione.
            QCOMPARE(ImportFixture::rows(d),
                     (QStringList{QStringLiteral("5 16/01/2026 50,00 | Segna come saldato | Quota sociale"),
                                  QStringLiteral("6 21/01/2026 50,00 | Segna come saldato | Quota sociale"),
                                  QStringLiteral("7 30/01/2026 -300,00 | Segna come saldato | Affitto sala"),
                                  QStringLiteral("8 31/01/2026 -2,50 | Nuova uscita | COMMISSIONI")}));
            QCOMPARE(f.bytes(), before); // nothing is written before "Registra"
            // The reason of the new movement is changed where the list shows it.
            QVERIFY(d->proposals()->setData(d->proposals()->index(3, ProposalModel::Causale),
                                            QStringLiteral("Spese bancarie"), Qt::EditRole));
            // 4 lines: 3 to settle plus 1 new, none left out and none imported before.
            QCOMPARE(d->lblRiepilogo->text(),
                     QStringLiteral("Righe: 4. Da segnare come saldate: 3; nuovi movimenti: 1; non registrate: 0; già importate: 0."));
            QVERIFY(d->btnRegistra->isEnabled());
            f.app.platform.messages.clear();
            QTest::mouseClick(d->btnRegistra, Qt::LeftButton);
            // Two messages: the confirmation question, then the completion report.
            QCOMPARE(f.app.platform.messages.shown.size(), 2);
            QCOMPARE(f.app.platform.messages.shown[0].text,
                     QStringLiteral("Registrare le proposte?\n\nPagamenti da segnare come saldati: 3\nNuovi movimenti: 1"));
            QCOMPARE(f.app.platform.messages.lastText(),
                     QStringLiteral("Registrazione completata.\n\nPagamenti segnati come saldati: 3\nNuovi movimenti: 1"));
            // What was written is now shown as imported.
            QCOMPARE(d->lblRiepilogo->text(),
                     QStringLiteral("Righe: 4. Da segnare come saldate: 0; nuovi movimenti: 0; non registrate: 0; già importate: 4."));
            QVERIFY(!d->btnRegistra->isEnabled());
        });
        // Exactly one record is added, 4 plus 1; settling changes slots in place.
        QCOMPARE(f.bytes().size(), 5 * TSchedaMovimento::Size);
        // Slots 1 to 3 are now settled through the bank and keep their own reasons.
        for (qint64 settled : {1, 2, 3}) {
            QCOMPARE(f.stored(settled).Saldato, kYes);
            QCOMPARE(f.stored(settled).Pagamento, QStringLiteral("Banca"));
            QCOMPARE(f.stored(settled).Causale, settled == 3 ? QStringLiteral("Affitto sala") : QStringLiteral("Quota sociale"));
        }
        // Slot 4, Verdi's fee, is byte for byte as it was.
        QCOMPARE(f.bytes().mid(3 * TSchedaMovimento::Size, TSchedaMovimento::Size),
                 before.mid(3 * TSchedaMovimento::Size, TSchedaMovimento::Size));
        const TSchedaMovimento added = f.stored(5);
        QCOMPARE(added.Causale, QStringLiteral("Spese bancarie"));
        QCOMPARE(added.Uscita, kYes);
        QCOMPARE(added.Entrata, kNo);
        // The new record takes the statement's accounting date and the unsigned amount, with the
        // sign in Totale, and is stored already settled.
        QCOMPARE(added.Data, QStringLiteral("31/01/2026"));
        QCOMPARE(added.Importo, QStringLiteral("2,50"));
        QCOMPARE(added.Totale, QStringLiteral("-2,50"));
        QCOMPARE(added.Saldato, kYes);
        QCOMPARE(f.dueCount(), 1); // only Verdi's fee is still due

        // The same file again proposes nothing and writes nothing.
        const QByteArray after = f.bytes();
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, path);
            // Each line of the same file is now marked as already imported with no reason,
            // Registra stays disabled and the action cell cannot be edited.
            QCOMPARE(ImportFixture::rows(d),
                     (QStringList{QStringLiteral("5 16/01/2026 50,00 | Già importato | "),
                                  QStringLiteral("6 21/01/2026 50,00 | Già importato | "),
                                  QStringLiteral("7 30/01/2026 -300,00 | Già importato | "),
                                  QStringLiteral("8 31/01/2026 -2,50 | Già importato | ")}));
            QVERIFY(!d->btnRegistra->isEnabled());
            QVERIFY(!(d->proposals()->flags(d->proposals()->index(0, ProposalModel::Action)) & Qt::ItemIsEditable));
        });
        QCOMPARE(f.bytes(), after);

        // February's commissions get the reason chosen in January.
        const QString february = f.statementFile("Data contabile;Descrizione;Importo;Descrizione estesa\n"
                                                 "27/02/2026;COMMISSIONI;-2,50;COMMISSIONI BONIFICI FEBBRAIO\n",
                                                 QStringLiteral("febbraio.csv"));
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, february);
            // The proposed reason is the "Spese bancarie" typed in January, not the bank's
            // COMMISSIONI.
            QCOMPARE(ImportFixture::rows(d),
                     QStringList{QStringLiteral("2 27/02/2026 -2,50 | Nuova uscita | Spese bancarie")});
        });
    }

    // Movements already settled are passed over; the due one is settled at its own place in the file.
    void settledMovementsBeforeTheDueOneStayAsTheyWere()
    {
        ImportFixture f;
        // Removed so that writeYear leaves only this test's two records.
        QVERIFY(QFile::remove(f.yearFile()));
        TSchedaMovimento paid = due(QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true,
                                    QStringLiteral("15/01/2026"), QStringLiteral("Rossi Mario"));
        // Slot 1 is the same payer's fee, already settled in cash; it must not take the bank line.
        paid.Saldato = kYes;
        paid.Pagamento = QStringLiteral("Contanti");
        f.writeYear({paid, due(QStringLiteral("Quota sociale"), QStringLiteral("50,00"), true, QStringLiteral("20/01/2026"),
                               QStringLiteral("Rossi Mario"))});
        const QByteArray before = f.bytes();
        const QString path = f.statementFile("Data contabile;Descrizione;Importo;Descrizione estesa\r\n"
                                             "16/01/2026;BONIFICO A VOSTRO FAVORE;50,00;BONIFICO DA ROSSI MARIO QUOTA\r\n");
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, path);
            QCOMPARE(ImportFixture::rows(d),
                     QStringList{QStringLiteral("2 16/01/2026 50,00 | Segna come saldato | Quota sociale")});
            QTest::mouseClick(d->btnRegistra, Qt::LeftButton);
        });
        QCOMPARE(f.bytes().size(), 2 * TSchedaMovimento::Size);
        // Slot 1 keeps its bytes, so its Pagamento stays "Contanti".
        QCOMPARE(f.bytes().left(TSchedaMovimento::Size), before.left(TSchedaMovimento::Size));
        QCOMPARE(f.stored(2).Saldato, kYes);
        QCOMPARE(f.stored(2).Pagamento, QStringLiteral("Banca"));
    }

    void reconciliation_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("explaining");
        // Opening 1.000,00 + 50 + 50 - 300 - 2,50 settled through the bank by 31/01.
        QTest::newRow("agrees") << "797,50"
                                << "Saldo dell'estratto conto: € 797,50\nSaldo della banca nel programma: € 797,50\n"
                                   "Differenza: € 0,00"
                                << QStringList{QStringLiteral("I saldi coincidono.")};
        // The statement holds 50,00 more than the program, and the only unsettled movement of that
        // amount, slot 4, is listed as the likely cause.
        QTest::newRow("fifty more at the bank")
            << "847,50"
            << "Saldo dell'estratto conto: € 847,50\nSaldo della banca nel programma: € 797,50\nDifferenza: € 50,00"
            << QStringList{QStringLiteral("n. 4  02/01/2026  Quota sociale  € 50,00  non saldato")};
    }
    void reconciliation()
    {
        QFETCH(QString, balance);
        QFETCH(QString, text);
        QFETCH(QStringList, explaining);
        ImportFixture f;
        const QString path = f.statementFile(kJanuary);
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, path);
            // Registers first, so the program balance includes the three settlements and the new
            // commission.
            QTest::mouseClick(d->btnRegistra, Qt::LeftButton);
            // The balance date is filled in with the last date of the statement.
            QCOMPARE(d->txtDataSaldo->text(), QStringLiteral("31/01/2026"));
            d->txtSaldo->setText(balance);
            QTest::mouseClick(d->btnRiconcilia, Qt::LeftButton);
            QCOMPARE(d->lblRiconciliazione->text(), text);
            QStringList shown;
            shown.append(ShownRows::texts(d->lstSpiegazioni));
            QCOMPARE(shown, explaining);
        });
    }

    // A disk that takes no more: the message, and the year file as it was.
    void fullDiskWritesNothing()
    {
        ImportFixture f;
        const QString path = f.statementFile(kJanuary);
        const QByteArray before = f.bytes();
        f.import([&](TfrmImportaEstratto *d) {
            ImportFixture::choose(d, f.app.platform, path);
            f.app.platform.messages.clear();
            {
                // The limit is the current size plus half a record, so not one more whole record
                // fits. It lifts when limit leaves scope, before the retry below.
                FileFaults::SizeLimit limit(before.size() + TSchedaMovimento::Size / 2);
                if (!limit.active())
                    QSKIP("the file size limit cannot be set here");
                QTest::mouseClick(d->btnRegistra, Qt::LeftButton);
            }
            // The message says nothing was registered, and the year file bytes confirm it.
            QVERIFY(f.app.platform.messages.lastText().startsWith(
                QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\nNon è stato registrato nulla.")));
            QCOMPARE(f.bytes(), before);
            // The import ledger is not created either, so no line counts as imported. That is why
            // Registra stays enabled and the retry writes all four proposals.
            QVERIFY(!QFile::exists(f.app.platform.file(ImportLedger::fileName())));
            QVERIFY(d->btnRegistra->isEnabled());
            // With room again the same proposals land whole.
            QTest::mouseClick(d->btnRegistra, Qt::LeftButton);
        });
        // The retry writes the same result as an undisturbed import: 5 records and only Verdi's
        // fee due.
        QCOMPARE(f.bytes().size(), 5 * TSchedaMovimento::Size);
        QCOMPARE(f.dueCount(), 1);
    }

    void unreadableLinesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("an amount with one decimal")
            << QByteArray("Data;Descrizione;Importo\n16/01/2026;BONIFICO DA ROSSI MARIO;50,00\n17/01/2026;X;1.234,5\n")
            << "Riga 3: importo non valido: \"1.234,5\".";
        // The bad date comes before a valid line, yet the whole file is refused.
        QTest::newRow("31 February") << QByteArray("Data;Descrizione;Importo\n31/02/2026;X;5,00\n16/01/2026;ROSSI MARIO;50,00\n")
                                     << "Riga 2: data non valida: \"31/02/2026\".";
        // A Divisa column other than euro refuses the line.
        QTest::newRow("dollars") << QByteArray("Data;Descrizione;Importo;Divisa\n16/01/2026;ROSSI MARIO;50,00;USD\n")
                                 << "Riga 2: movimento in USD: si importano solo movimenti in euro.";
    }
    void unreadableLinesWriteNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ImportFixture f;
        const QString path = f.statementFile(bytes);
        const QByteArray before = f.bytes();
        f.import([&](TfrmImportaEstratto *d) {
            f.app.platform.messages.clear();
            ImportFixture::choose(d, f.app.platform, path);
            // A bad file gives exactly one message; QVERIFY2 prints the text when its ending
            // differs.
            QCOMPARE(f.app.platform.messages.shown.size(), 1);
            QVERIFY2(f.app.platform.messages.lastText().endsWith(message), qPrintable(f.app.platform.messages.lastText()));
            // No proposals come from a refused file, so there is nothing to register.
            QVERIFY(!d->btnRegistra->isEnabled());
        });
        QCOMPARE(f.bytes(), before);
    }

    // A bank whose header names nothing known: the columns are chosen once and
    // the next import of that bank asks nothing.
    void columnsChosenOnceAreKept()
    {
        ImportFixture f;
        // None of the header's names is a known column, so the dialog asks which column is which.
        const QString path = f.statementFile("Giorno;Testo;Movimento\n16/01/2026;BONIFICO DA ROSSI MARIO;50,00\n",
                                             QStringLiteral("altra.csv"));
        f.import([&](TfrmImportaEstratto *d) {
            f.app.platform.messages.clear();
            ImportFixture::choose(d, f.app.platform, path);
            QVERIFY(f.app.platform.messages.lastText().contains(QStringLiteral("Usa queste colonne")));
            // Until the columns are chosen there are no proposals, and tblColonne has one column
            // per column of the file.
            QCOMPARE(d->proposals()->rowCount(), 0);
            QCOMPARE(d->tblColonne->columnCount(), 3);
            // A QVERIFY failure here returns from the lambda only, not from the test.
            const auto role = [&](int col, const QString &name) {
                auto *combo = qobject_cast<QComboBox *>(d->tblColonne->cellWidget(0, col));
                QVERIFY(combo);
                combo->setCurrentIndex(combo->findText(name));
            };
            role(0, QStringLiteral("Data contabile"));
            role(1, QStringLiteral("Descrizione"));
            role(2, QStringLiteral("Importo"));
            // Applies the chosen columns and reads the file again, and the line then matches
            // Rossi's due of 15/01.
            QTest::mouseClick(d->btnColonne, Qt::LeftButton);
            QCOMPARE(ImportFixture::rows(d),
                     QStringList{QStringLiteral("2 16/01/2026 50,00 | Segna come saldato | Quota sociale")});
        });
        f.import([&](TfrmImportaEstratto *d) {
            f.app.platform.messages.clear();
            ImportFixture::choose(d, f.app.platform, path);
            // No message this time: the columns chosen before are reused for the same header.
            QCOMPARE(f.app.platform.messages.shown.size(), 0);
            // Nothing was registered in the first run, so the same proposal appears again.
            QCOMPARE(ImportFixture::rows(d),
                     QStringList{QStringLiteral("2 16/01/2026 50,00 | Segna come saldato | Quota sociale")});
        });
    }
};

// Runs each private slot in order, calling a slot's _data function first to supply its rows.
QTEST_MAIN(TestBankImportScreen)
#include "tst_bank_import_screen.moc"
