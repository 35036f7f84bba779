// The statement screens as the treasurer uses them: the association's data,
// the classification, the statement, its print and its export.
#include "balance/ui/TfrmMenuBilancio.h"
#include "output/ReportRenderer.h"
#include "shell/ui/ScreenSet.h"
#include "shell/ui/TfrmAvvio.h"
#include "shell/ui/TfrmPassword.h"
#include "statement/ui/TfrmEnte.h"
#include "statement/StatementReport.h"
#include "statement/ui/TfrmRendiconto.h"

#include "StatementFixtures.h"
#include "support/Poppler.h"
#include "support/TestPlatform.h"
#include "support/XlsxReader.h"

#include "common/ui/FieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

using namespace StatementFixtures;

namespace {

// The row of the reason table showing this reason.
int reasonRow(const TfrmRendiconto &s, const QString &causale)
{
    // Scans the reason column for an exact text match and returns -1 when no row shows that
    // reason.
    for (int r = 0; r < s.tblCausali->rowCount(); ++r)
        if (s.tblCausali->item(r, TfrmRendiconto::RcReason)->text() == causale)
            return r;
    return -1;
}

// Same scan over the payment table's method column. It returns -1 when the method is absent.
int paymentRow(const TfrmRendiconto &s, const QString &method)
{
    for (int r = 0; r < s.tblPagamenti->rowCount(); ++r)
        if (s.tblPagamenti->item(r, TfrmRendiconto::PcMethod)->text() == method)
            return r;
    return -1;
}

// The statement table's row of a line, as "current|previous".
QString shownLine(const TfrmRendiconto &s, const QString &text)
{
    // Rows whose text matches but have no current-year cell are passed over, so a row without
    // amounts does not end the search. The result looks like "4.420,00 €|1.000,00 €".
    for (int r = 0; r < s.tblRendiconto->rowCount(); ++r)
        if (s.tblRendiconto->item(r, TfrmRendiconto::ScText)->text() == text &&
            s.tblRendiconto->item(r, TfrmRendiconto::ScCurrent))
            return s.tblRendiconto->item(r, TfrmRendiconto::ScCurrent)->text() + QLatin1Char('|') +
                   s.tblRendiconto->item(r, TfrmRendiconto::ScPrevious)->text();
    // The "missing" marker makes the caller's QCOMPARE fail with a readable value.
    return QStringLiteral("missing");
}

// Selects by the item's data (a code such as "A.E1"), not by its display text "A.E1 - ...". A code
// the combo lacks fails the test.
void choose(QComboBox *combo, const QString &data)
{
    const int i = combo->findData(data);
    QVERIFY2(i >= 0, qPrintable(data));
    combo->setCurrentIndex(i);
}

// The worked year classified through the screen, as the treasurer would.
void classifyWorkedYear(TfrmRendiconto &s)
{
    // Nine reason-to-code pairs, one for each row that tblCausali shows for the worked year.
    const QList<std::pair<const char *, const char *>> items{
        {"Quote associative", "A.E1"}, {"Donazioni", "A.E4"},        {"5 per mille", "A.E5"},
        {"Affitto sala", "A.U3"},      {"Stampa volantini", "A.U1"}, {"Spese bancarie", "D.U1"},
        {"Lotteria di primavera", "C.E2"}, {"Premi lotteria", "C.U2"}, {"Computer portatile", "F.U1"},
    };
    for (const auto &[reason, code] : items) {
        const int row = reasonRow(s, QString::fromUtf8(reason));
        QVERIFY2(row >= 0, reason);
        choose(s.itemCombo(row), QString::fromLatin1(code));
    }
    // Sets index 1 for cash and index 2 for the bank methods. The saved file later shows
    // "Carta=Banca", which confirms what index 2 stores.
    for (const char *method : {"Contanti"})
        s.accountCombo(paymentRow(s, QString::fromLatin1(method)))->setCurrentIndex(1);
    for (const char *method : {"Bonifico", "Addebito in conto", "Carta"})
        s.accountCombo(paymentRow(s, QString::fromLatin1(method)))->setCurrentIndex(2);
    // The amount uses a decimal comma, and only the Enter signal makes the screen take it.
    s.txtSaldoCassa->setText(QStringLiteral("1000,00"));
    Q_EMIT s.txtSaldoCassa->enterPressed();
    // The other balance is left as the user left it, not filled in under the cursor.
    QCOMPARE(s.txtSaldoBanca->text(), QString());
    // Typed without decimals, this is saved later as "5000,00".
    s.txtSaldoBanca->setText(QStringLiteral("5000"));
    Q_EMIT s.txtSaldoBanca->enterPressed();
}

} // namespace

class TestStatementScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The 11-character rows are numbers and the 16-character rows are personal codes. Lower case
    // is accepted and stored upper case, and an empty code is accepted.
    void enteSavedThroughTheScreen_data()
    {
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("entity, check digit wrong") << QStringLiteral("97012340158") << false;
        QTest::newRow("valid entity number") << QStringLiteral("12345678903") << true;
        QTest::newRow("person, check letter right") << QStringLiteral("rssmra80a01h501u") << true;
        QTest::newRow("person, check letter wrong") << QStringLiteral("RSSMRA80A01H501A") << false;
        QTest::newRow("too short") << QStringLiteral("1234") << false;
        QTest::newRow("none") << QString() << true;
    }

    void enteSavedThroughTheScreen()
    {
        QFETCH(QString, taxCode);
        QFETCH(bool, accepted);
        // TestPlatform supplies the working folder, the recorded messages and the handlers that
        // play the user in modal dialogs.
        TestPlatform p;
        // The handler runs while TfrmEnte::edit below shows its dialog. It fills in the dialog as
        // a user would.
        p.modal.handlers << [&](QDialog *d) {
            auto *e = qobject_cast<TfrmEnte *>(d);
            QVERIFY(e);
            QCOMPARE(d->windowTitle(), QStringLiteral(" Quintara - Dati dell'associazione"));
            // "Salva" refuses an association without a name.
            e->btnSalva->click();
            QCOMPARE(p.messages.lastText(), QStringLiteral("Attenzione: indicare la denominazione dell'associazione."));
            typeText(e->txtDenominazione, QStringLiteral("Circolo Età d'Oro"));
            typeText(e->txtCodiceFiscale, taxCode);
            e->cmbTipologia->setCurrentText(QStringLiteral("APS"));
            typeText(e->txtPresidente, QStringLiteral("Anna Bianchi"));
            // Clearing the messages means lastText can only come from the second save.
            p.messages.clear();
            e->btnSalva->click();
            // A rejected code keeps the dialog open. Annulla then closes it, so edit returns no
            // value.
            if (!accepted) {
                QVERIFY(p.messages.lastText().startsWith(QStringLiteral("Attenzione: il codice fiscale")));
                QVERIFY(d->isVisible());
                e->btnAnnulla->click();
            }
        };
        const auto saved = TfrmEnte::edit(nullptr);
        QCOMPARE(saved.has_value(), accepted);
        // Ente.ini is written only when the save is accepted.
        QCOMPARE(QFileInfo::exists(p.file(QStringLiteral("Ente.ini"))), accepted);
        if (!accepted)
            return;
        const auto back = EnteData::load(p.folder.path());
        QCOMPARE(back->denominazione, QStringLiteral("Circolo Età d'Oro"));
        // The code is stored upper case. For the "none" row, upper-casing the empty string still
        // gives an empty string.
        QCOMPARE(back->codiceFiscale, taxCode.toUpper());
        QCOMPARE(back->tipologia, QStringLiteral("APS"));
        // The data read back from disk must equal what edit returned.
        QCOMPARE(*back, *saved);
    }

    void classifiedThroughTheScreen()
    {
        TestPlatform p;
        // With the clock on 1 March 2026, last year is 2025, the worked year written below.
        p.clock.date = QDate(2026, 3, 1);
        writeYear(2025, workedYear());
        TfrmRendiconto s;
        // load succeeds even though no Rendiconto.ini exists yet.
        QVERIFY(s.load());
        s.showYear(p.clock.date.year() - 1);
        QCOMPARE(s.txtAnno->text(), QStringLiteral("2025"));
        QCOMPARE(s.tblCausali->rowCount(), 9);
        // Income first: kind, count and total of each reason.
        const int fees = reasonRow(s, QStringLiteral("Quote associative"));
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcKind)->text(), QStringLiteral("Entrata"));
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcCount)->text(), QStringLiteral("1"));
        // Amounts use a dot between thousands and a comma before the decimals: 3200 shows as
        // "3.200,00". The previous-year column is "0,00" because there is no 2024 archive.
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcTotal)->text(), QStringLiteral("3.200,00"));
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcPrevious)->text(), QStringLiteral("0,00"));
        QCOMPARE(s.tblCausali->horizontalHeaderItem(TfrmRendiconto::RcTotal)->text(), QStringLiteral("Totale 2025"));
        QCOMPARE(s.tblCausali->horizontalHeaderItem(TfrmRendiconto::RcPrevious)->text(), QStringLiteral("Totale 2024"));
        QCOMPARE(s.tblCausali->item(reasonRow(s, QStringLiteral("Affitto sala")), TfrmRendiconto::RcKind)->text(),
                 QStringLiteral("Uscita"));
        QCOMPARE(s.tblPagamenti->item(paymentRow(s, QStringLiteral("Contanti")), TfrmRendiconto::PcSuggestion)->text(),
                 QStringLiteral("Cassa"));
        QCOMPARE(s.lblEnte->text(), QStringLiteral("Dati dell'associazione non indicati"));
        // A drop-down of the items of its kind, each with code and full name.
        QComboBox *combo = s.itemCombo(fees);
        // Index 0 is the entry with no item chosen, which is also why currentIndex 0 means
        // unclassified. It is followed by the items of the income kind: 1 + 31 = 32 entries.
        QCOMPARE(combo->count(), 1 + 10 + 6 + 3 + 5 + 2 + 4);
        QCOMPARE(combo->itemText(1), QStringLiteral("A.E1 - Entrate da quote associative e apporti dei fondatori"));
        // An expense reason's combo holds no income codes.
        QCOMPARE(s.itemCombo(reasonRow(s, QStringLiteral("Affitto sala")))->findData(QStringLiteral("A.E1")), -1);
        // Unclassified: the statement says so.
        QVERIFY(!s.statement().complete());
        QVERIFY(s.lblStato->text().contains(QStringLiteral("INCOMPLETO")));
        QVERIFY(s.txtAvvisi->toPlainText().startsWith(QStringLiteral("RENDICONTO INCOMPLETO")));

        // Suggestions are shown, applied only when asked, and never saved unasked.
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcSuggestion)->text(), QStringLiteral("A.E1"));
        QCOMPARE(s.tblCausali->item(fees, TfrmRendiconto::RcSuggestion)->toolTip(),
                 QStringLiteral("A.E1 - Entrate da quote associative e apporti dei fondatori"));
        QCOMPARE(combo->currentIndex(), 0);
        // Applying the suggestions fills the combos but writes nothing. Only Salva writes
        // Rendiconto.ini.
        s.btnSuggerimenti->click();
        QCOMPARE(combo->currentData().toString(), QStringLiteral("A.E1"));
        QCOMPARE(s.itemCombo(reasonRow(s, QStringLiteral("Spese bancarie")))->currentData().toString(),
                 QStringLiteral("D.U1"));
        QVERIFY(!QFileInfo::exists(p.file(QStringLiteral("Rendiconto.ini"))));

        // A balance that is not an amount is shown in red, said on Enter and not taken.
        s.txtSaldoCassa->setText(QStringLiteral("12,5x"));
        Q_EMIT s.txtSaldoCassa->enterPressed();
        QVERIFY(p.messages.lastText().startsWith(QStringLiteral("Attenzione: il saldo iniziale indicato non è un importo valido.")));
        QVERIFY(s.txtSaldoCassa->styleSheet().contains(QStringLiteral("color")));
        QVERIFY(!s.classification().opening(2025));

        classifyWorkedYear(s);
        // Entering a valid cash balance clears the red style.
        QVERIFY(s.txtSaldoCassa->styleSheet().isEmpty());
        QVERIFY(s.statement().complete());
        // The surplus matches the change in cash and bank: (4420,00 − 1000,00) + (4724,50 −
        // 5000,00) = 3420,00 − 275,50 = 3144,50. That agreement is what "i conti tornano" reports.
        QCOMPARE(shownLine(s, QStringLiteral("Avanzo/disavanzo complessivo")), QStringLiteral("3.144,50 €|0,00 €"));
        // 2024 has no file: it closed with the balances 2025 opens with.
        QCOMPARE(shownLine(s, QStringLiteral("Cassa")), QStringLiteral("4.420,00 €|1.000,00 €"));
        QCOMPARE(shownLine(s, QStringLiteral("Depositi bancari e postali")), QStringLiteral("4.724,50 €|5.000,00 €"));
        QCOMPARE(shownLine(s, QStringLiteral("Erogazioni liberali")), QStringLiteral("1.500,00 €|0,00 €"));
        QVERIFY(s.txtAvvisi->toPlainText().contains(QStringLiteral("i conti tornano")));
        QVERIFY(!QFileInfo::exists(p.file(QStringLiteral("Rendiconto.ini"))));

        // Lines end in CRLF. Opening balances are keyed "year.Cassa" and "year.Banca", with two
        // decimals.
        s.btnSalva->click();
        const QString saved = QString::fromUtf8(readBytes(p.file(QStringLiteral("Rendiconto.ini"))));
        for (const char *line : {"Quote associative=A.E1\r\n", "Computer portatile=F.U1\r\n", "Carta=Banca\r\n",
                                 "2025.Cassa=1000,00\r\n", "2025.Banca=5000,00\r\n"})
            QVERIFY2(saved.contains(QString::fromUtf8(line)), line);

        // A fresh screen reads the same classification back: the same statement.
        TfrmRendiconto again;
        QVERIFY(again.load());
        again.showYear(2025);
        QCOMPARE(again.txtSaldoCassa->text(), QStringLiteral("1000,00"));
        QCOMPARE(again.txtSaldoBanca->text(), QStringLiteral("5000,00"));
        QVERIFY(again.statement().complete());
        QCOMPARE(shownLine(again, QStringLiteral("Avanzo/disavanzo complessivo")), QStringLiteral("3.144,50 €|0,00 €"));
    }

    void leavingWithChangesAsks()
    {
        TestPlatform p;
        writeYear(2025, workedYear());
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        // Applying the suggestions leaves unsaved changes, which makes Esci ask.
        s.btnSuggerimenti->click();
        // The queued No answers the question whether to save to Rendiconto.ini, so nothing is
        // written.
        p.messages.answers << MessageBoxes::Answer::No;
        s.show();
        s.btnEsci->click();
        QVERIFY(p.messages.lastText().contains(QStringLiteral("Salvarla nel file Rendiconto.ini")));
        QVERIFY(!QFileInfo::exists(p.file(QStringLiteral("Rendiconto.ini"))));
    }

    void unreadableClassificationIsReported()
    {
        TestPlatform p;
        // A directory named Rendiconto.ini exists but cannot be read as a file. load then reports
        // it and returns false.
        QVERIFY(QDir(p.folder.path()).mkdir(QStringLiteral("Rendiconto.ini")));
        TfrmRendiconto s;
        QVERIFY(!s.load());
        QVERIFY(p.messages.lastText().startsWith(QStringLiteral("Attenzione: non è possibile leggere il file "
                                                                "Rendiconto.ini")));
    }

    void printedStatementAsPdf()
    {
        TestPlatform p;
        writeYear(2025, workedYear());
        writeText(QStringLiteral("Rendiconto.ini"), workedClassification());
        // The fields are in order: name, tax code, address, RUNTS number, type, then the president
        // and treasurer named under the signatures.
        EnteData e{QStringLiteral("Circolo Culturale La Quinta"), QStringLiteral("12345678903"), QStringLiteral("Via Roma 1, Milano"),
                   QStringLiteral("4567"), QStringLiteral("APS"), QStringLiteral("Anna Bianchi"), QStringLiteral("Luca Verdi")};
        QVERIFY(e.save(p.folder.path()));
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        QCOMPARE(s.lblEnte->text(), QStringLiteral("Circolo Culturale La Quinta\nC.F. 12345678903"));
        // Printing records the prepared report in p.printer.jobs instead of sending it to a
        // device.
        s.btnStampa->click();
        QCOMPARE(p.printer.jobs.size(), 1);
        const PreparedReport report = p.printer.jobs.first().report;
        QCOMPARE(report.documentTitle, QStringLiteral("Rendiconto per cassa dell'esercizio 2025"));
        QCOMPARE(report.orientation, QPageLayout::Portrait);
        QVERIFY(report.pages.size() >= 2);

        // Everything checked before this point still counts when pdftotext is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF text cannot be checked");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rendiconto.pdf"));
        QVERIFY(ReportRenderer::writePdf(report, pdf));
        // Whitespace is folded so that text split across layout lines still matches as one phrase.
        const QString text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}).simplified();
        // Both sides of every section must appear. The last two entries require the first footer
        // and the final footer, both giving the same page total; the last uses the single argument
        // for both %1.
        QStringList wanted{
            QStringLiteral("Circolo Culturale La Quinta"),
            QStringLiteral("Codice fiscale 12345678903 - RUNTS n. 4567 - APS"),
            QStringLiteral("Rendiconto per cassa dell'esercizio 2025"),
            QStringLiteral("A) Uscite da attività di interesse generale"),
            QStringLiteral("A) Entrate da attività di interesse generale"),
            QStringLiteral("B) Uscite da attività diverse"),
            QStringLiteral("B) Entrate da attività diverse"),
            QStringLiteral("C) Uscite da attività di raccolta fondi"),
            QStringLiteral("C) Entrate da attività di raccolta fondi"),
            QStringLiteral("D) Uscite da attività finanziarie e patrimoniali"),
            QStringLiteral("D) Entrate da attività finanziarie e patrimoniali"),
            QStringLiteral("E) Uscite di supporto generale"),
            QStringLiteral("E) Entrate di supporto generale"),
            QStringLiteral("Uscite da investimenti in immobilizzazioni o da deflussi di capitale di terzi"),
            QStringLiteral("Entrate da disinvestimenti in immobilizzazioni o da flussi di capitale di terzi"),
            QStringLiteral("Cassa e banca"),
            QStringLiteral("Avanzo/disavanzo complessivo 3.144,50"),
            QStringLiteral("Il Presidente (Anna Bianchi)"),
            QStringLiteral("Il Tesoriere (Luca Verdi)"),
            QStringLiteral("Pagina 1 di %1").arg(report.pages.size()),
            QStringLiteral("Pagina %1 di %1").arg(report.pages.size()),
        };
        for (const QString &w : wanted)
            QVERIFY2(text.contains(w), qPrintable(w + QStringLiteral("\n---\n") + text));
        // The statement is fully classified, so it must not carry the incomplete warning.
        QVERIFY(!text.contains(QStringLiteral("INCOMPLETO")));
        // When QUINTARA_SAVE_PAGES names a folder, the first page is rendered at 100 and saved
        // there as rendiconto.png for inspection.
        if (qEnvironmentVariableIsSet("QUINTARA_SAVE_PAGES"))
            ReportRenderer::pageImage(report, 0, 100).save(qEnvironmentVariable("QUINTARA_SAVE_PAGES") +
                                                           QStringLiteral("/rendiconto.png"));
    }

    // The green status is given only when every settled movement of the year
    // was read, dated in the year and classified, and both opening balances
    // are known; otherwise the screen says why not.
    void greenOnlyWhenEverythingIsKnown_data()
    {
        // An empty list means no 2025.eur is written at all.
        QTest::addColumn<QList<Move>>("moves"); // 2025.eur; none: no file
        // A null QByteArray means no Rendiconto.ini is written. QByteArray("") is empty but not
        // null, so it writes an empty file.
        QTest::addColumn<QByteArray>("classification");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("holds"); // the balance check can be made and holds
        // 2030 has no archive, and its balances cannot be known.
        QTest::newRow("no file, no balances") << QList<Move>() << QByteArray() << 2030
                                              << QStringLiteral("Rendiconto 2030 INCOMPLETO")
                                              << QStringLiteral("l'archivio 2030.eur non esiste") << false;
        QTest::newRow("empty Rendiconto.ini") << workedYear() << QByteArray("") << 2025
                                              << QStringLiteral("Rendiconto 2025 INCOMPLETO")
                                              << QStringLiteral("i saldi iniziali del 2025 non sono indicati") << false;
        // The extra movement is dated 2024 but sits in the 2025 archive. The balances are known,
        // so the check still holds.
        QTest::newRow("a movement of the year before")
            << (workedYear() + QList<Move>{{QStringLiteral("Quote associative"), QStringLiteral("30/12/2024"),
                                            QStringLiteral("+50,00"), QStringLiteral("Contanti")}})
            << workedClassification() << 2025 << QStringLiteral("Rendiconto 2025 INCOMPLETO")
            << QStringLiteral("l'archivio 2025.eur contiene 1 movimento con la data di un altro anno") << true;
        QTest::newRow("everything known") << workedYear() << workedClassification() << 2025
                                          << QStringLiteral("Rendiconto 2025 completo")
                                          << QStringLiteral("i conti tornano") << true;
    }

    void greenOnlyWhenEverythingIsKnown()
    {
        QFETCH(QList<Move>, moves);
        QFETCH(QByteArray, classification);
        QFETCH(int, year);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        QFETCH(bool, holds);
        TestPlatform p;
        if (!moves.isEmpty())
            writeYear(2025, moves);
        // isNull, not isEmpty, is what separates "no file" from "empty file" in the rows above.
        if (!classification.isNull())
            writeText(QStringLiteral("Rendiconto.ini"), classification);
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(year);
        QCOMPARE(s.lblStato->text(), status);
        const QString notes = s.txtAvvisi->toPlainText();
        QVERIFY2(notes.contains(reason), qPrintable(notes));
        // "Rendiconto 2025 INCOMPLETO" does not end with lower-case "completo", so only the
        // complete status counts as green.
        const bool green = status.endsWith(QStringLiteral("completo"));
        QCOMPARE(notes.contains(QStringLiteral("i conti tornano")), holds);
        QCOMPARE(notes.startsWith(QStringLiteral("RENDICONTO INCOMPLETO")), !green);
    }

    // A classification file full of lines the program does not understand
    // opens at once, and the message names the first few and counts the rest.
    void manyLinesNotUnderstood()
    {
        TestPlatform p;
        // One valid line is followed by 300000 lines with the unknown code Z.E9.
        QByteArray ini = "[Entrate]\r\nQuota=A.E1\r\n";
        // About 24 bytes per line are reserved so that appending does not reallocate again and
        // again.
        ini.reserve(300'000 * 24);
        for (int i = 0; i < 300'000; ++i)
            ini += "Voce " + QByteArray::number(i) + "=Z.E9\r\n";
        writeText(QStringLiteral("Rendiconto.ini"), ini);
        TfrmRendiconto s;
        QVERIFY(s.load());
        // The lookup ignores case: "quota" finds the line written as "Quota".
        QCOMPARE(s.classification().incomeItemOf(QStringLiteral("quota")), QStringLiteral("A.E1"));
        const QStringList lines = p.messages.lastText().split(QRegularExpression(QStringLiteral("[\r\n]+")));
        // The message lists the first ten unknown lines, Voce 0 to Voce 9, and counts the rest:
        // 300000 − 10 = 299990.
        QVERIFY2(lines.size() <= 16, qPrintable(QString::number(lines.size())));
        QVERIFY(lines.contains(QStringLiteral("[Entrate] Voce 0=Z.E9")));
        QVERIFY(lines.contains(QStringLiteral("[Entrate] Voce 9=Z.E9")));
        QVERIFY(!lines.contains(QStringLiteral("[Entrate] Voce 10=Z.E9")));
        QCOMPARE(lines.last(), QStringLiteral("... e altre 299990 righe."));
    }

    // The printout a treasurer files: column heads on every page, each section
    // on one page with its heading, the signatures with the last lines, every
    // page number in the same letters, no box taller than its text; the
    // control notes only when asked for, on pages of their own.
    void printoutAsFiled_data()
    {
        QTest::addColumn<bool>("notes");
        QTest::newRow("without the notes") << false;
        QTest::newRow("with the notes") << true;
    }

    void printoutAsFiled()
    {
        QFETCH(bool, notes);
        TestPlatform p;
        // The 2026 year is the worked year redated plus one extra sale, and 2024 holds the worked
        // year, so both year columns have amounts.
        writeYear(2024, workedYear());
        QList<Move> year = workedYear();
        for (Move &m : year)
            m.data.replace(QStringLiteral("2025"), QStringLiteral("2026"));
        year.append({QStringLiteral("Vendita torte"), QStringLiteral("01/05/2026"), QStringLiteral("+80,00"), QStringLiteral("Contanti")});
        writeYear(2026, year);
        writeText(QStringLiteral("Rendiconto.ini"), workedClassification());
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2026);
        if (notes)
            s.chkNote->click();
        s.btnStampa->click();
        QCOMPARE(p.printer.jobs.size(), 1);
        // Pages are checked as prepared, before any rendering.
        const QList<PreparedPage> pages = p.printer.jobs.first().report.pages;

        // The pages of the statement, then (when asked) those of the notes.
        qsizetype statementPages = 0;
        while (statementPages < pages.size() &&
               !pages[statementPages].texts().contains(StatementReport::notesTitle(2026)))
            ++statementPages;
        QVERIFY(statementPages >= 2);
        QCOMPARE(statementPages < pages.size(), notes);
        // The first page from `from` on that holds a line of that text.
        const auto where = [&](const QString &text, qsizetype from) {
            for (qsizetype i = std::max<qsizetype>(from, 0); i < statementPages; ++i)
                for (const PreparedItem *it : pages[i].findAll(QStringLiteral("txtVoce")) + pages[i].findAll(QStringLiteral("txtSezione")))
                    if (it->lines.join(u' ') == text)
                        return i;
            return qsizetype(-1);
        };
        // Each heading on the page of the lines under it.
        const QList<CashStatement::Line> &lines = s.statement().lines();
        qsizetype page = -1;
        for (const CashStatement::Line &l : lines) {
            // An item line prints as its code, two spaces, then its text. Other lines print their
            // text alone.
            const QString text = l.kind == CashStatement::Line::Kind::Item ? l.id + QStringLiteral("  ") + l.text : l.text;
            // The search starts at the previous line's page, which makes the lines appear in
            // order.
            const qsizetype at = where(text, page);
            QVERIFY2(at >= 0, qPrintable(text));
            // A page break may come only before a heading. Every other line must sit on the same
            // page as the line before it.
            if (l.kind != CashStatement::Line::Kind::Heading)
                QVERIFY2(at == page, qPrintable(text));
            page = at;
        }
        QCOMPARE(where(QStringLiteral("Cassa e banca"), 0), statementPages - 1);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const PreparedPage &pg = pages[i];
            const QStringList texts = pg.texts();
            if (i < statementPages) {
                QVERIFY2(texts.contains(QStringLiteral("Voce")) && texts.contains(QStringLiteral("2026")) &&
                             texts.contains(QStringLiteral("2025")),
                         qPrintable(QString::number(i)));
                QVERIFY(!texts.join(u' ').contains(QStringLiteral("Verifica:")));
                QVERIFY(!texts.join(u' ').contains(QStringLiteral("non classificate")));
                // Statement pages are numbered among themselves. Note pages restart: with 3
                // statement pages and 2 note pages, page 4 reads "Note di controllo - Pagina 1 di
                // 2".
                QCOMPARE(pg.find(QStringLiteral("txtPagina"))->lines,
                         QStringList{QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(statementPages)});
            } else {
                QCOMPARE(pg.find(QStringLiteral("txtPagina"))->lines,
                         QStringList{QStringLiteral("Note di controllo - Pagina %1 di %2")
                                         .arg(i - statementPages + 1)
                                         .arg(pages.size() - statementPages)});
            }
            const PreparedItem *foot = pg.find(QStringLiteral("txtPagina"));
            QCOMPARE(foot->fontFamily, QStringLiteral("Arial"));
            QCOMPARE(foot->fontSize, 8.0);
            QVERIFY(!foot->bold);
            for (const PreparedItem *it : pg.findAll(QStringLiteral("txtVoce")))
                QVERIFY2(it->rect.height() < (it->lines.size() + 0.5) * it->pitch, qPrintable(it->lines.join(u' ')));
        }
        // The signatures with the last lines.
        const QStringList last = pages[statementPages - 1].texts();
        QVERIFY(last.contains(QStringLiteral("Il Presidente")));
        QVERIFY(last.contains(QStringLiteral("Il Tesoriere")));
        if (notes) {
            QString noted;
            for (qsizetype i = statementPages; i < pages.size(); ++i)
                noted += pages[i].texts().join(u' ') + u' ';
            // Whitespace is folded before matching because printing wraps each warning over
            // several lines.
            QVERIFY(noted.contains(s.statement().checkText()));
            for (const QString &w : s.statement().warnings())
                QVERIFY2(noted.simplified().contains(w.simplified()), qPrintable(w));
        }
    }

    void incompleteStatementSaysSoOnPaper()
    {
        TestPlatform p;
        writeYear(2025, workedYear());
        // Without Rendiconto.ini, no reason is classified, so the printout must carry the warning.
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        s.btnStampa->click();
        QStringList printed;
        for (const PreparedPage &page : p.printer.jobs.first().report.pages)
            printed += page.texts();
        QVERIFY(printed.join(u' ').contains(QStringLiteral("RENDICONTO INCOMPLETO")));
    }

    // The workbook holds the same rows as the sheet, the column heads as its
    // frozen header and the year columns' amounts as numbers; the sheet of an
    // earlier export stays as it was.
    void exportedWorkbookReadsBack()
    {
        TestPlatform p;
        writeYear(2025, workedYear());
        writeText(QStringLiteral("Rendiconto.ini"), workedClassification());
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        // Each No declines opening the exported file.
        p.messages.answers << MessageBoxes::Answer::No;
        s.btnEsporta->click();
        const QByteArray sheetBytes = readBytes(p.file(QStringLiteral("Rendiconto2025.xls")));
        QVERIFY(!sheetBytes.isEmpty());

        // Switching to xlsx must leave the earlier .xls byte for byte as it was.
        s.optXlsx->click();
        p.messages.answers << MessageBoxes::Answer::No;
        s.btnEsporta->click();
        QCOMPARE(readBytes(p.file(QStringLiteral("Rendiconto2025.xls"))), sheetBytes);
        const XlsxReader::Sheet book = XlsxReader::read(p.file(QStringLiteral("Rendiconto2025.xlsx")));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.name, QStringLiteral("Rendiconto 2025"));
        // The association's heading first, in bold; the column heads below it are the frozen header.
        QCOMPARE(book.rows.first().first().text, QStringLiteral("(denominazione non indicata)"));
        QVERIFY(book.rows.first().first().bold);
        qsizetype headRow = 0;
        // The column heads are the first row whose first cell is "Codice".
        while (headRow < book.rows.size() && book.rows[headRow].first().text != QStringLiteral("Codice"))
            ++headRow;
        QVERIFY(headRow > 0 && headRow < book.rows.size());
        // Everything through the heads row is frozen. Heads at row 3 freeze 4 rows.
        QCOMPARE(book.frozenRows, int(headRow) + 1);
        QCOMPARE(book.rows[headRow].at(2).text, QStringLiteral("2025"));
        QVERIFY(book.rows[headRow].at(2).bold);

        // Every other row of the sheet, in order, cell by cell.
        QList<QStringList> sheet = XlsxReader::readDocument(sheetBytes);
        const auto heads = std::find_if(sheet.begin(), sheet.end(),
                                        [](const QStringList &r) { return r.value(0) == QStringLiteral("Codice"); });
        QVERIFY(heads != sheet.end());
        // The heads row is left out on both sides, since it was checked on its own above.
        sheet.erase(heads);
        QList<QStringList> bookRows;
        for (qsizetype i = 0; i < book.rows.size(); ++i) {
            if (i == headRow)
                continue;
            QStringList cells;
            for (const XlsxReader::Cell &c : book.rows[i])
                cells.append(c.type == XlsxReader::Cell::Type::Number ? QStringLiteral("#") + QString::number(c.number, 'f', 2)
                                                                    : c.text);
            // Trailing empty cells are trimmed on both sides so that rows of different widths
            // still compare.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            bookRows.append(cells);
        }
        QList<QStringList> sheetRows;
        for (const QStringList &r : sheet) {
            QStringList cells = r;
            // The sheet shows amounts in the Italian form; the workbook keeps the number.
            for (qsizetype c = 2; c < cells.size(); ++c)
                if (!cells[c].isEmpty())
                    cells[c] = QStringLiteral("#") + QString::number(
                                   cells[c].remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 'f', 2);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            // Blank rows are dropped here and, at removeAll below, from the book, so spacer rows
            // do not affect the comparison.
            if (!cells.isEmpty())
                sheetRows.append(cells);
        }
        bookRows.removeAll(QStringList());
        QCOMPARE(bookRows, sheetRows);
        const auto overall = std::find_if(book.rows.begin(), book.rows.end(), [](const QList<XlsxReader::Cell> &r) {
            return r.size() > 2 && r[1].text == QStringLiteral("Avanzo/disavanzo complessivo");
        });
        QVERIFY(overall != book.rows.end());
        QCOMPARE((*overall)[2].type, XlsxReader::Cell::Type::Number);
        QCOMPARE((*overall)[2].number, 3144.5);
        // Bold where the sheet is bold: titles, headings, totals and results, not the items.
        const auto rowOf = [&](const QString &text) {
            for (const QList<XlsxReader::Cell> &r : book.rows)
                if (r.size() > 1 && r[1].text == text)
                    return r;
            return QList<XlsxReader::Cell>();
        };
        // The overall result is bold in its text and in both year amounts.
        QVERIFY((*overall)[1].bold && (*overall)[2].bold && (*overall)[3].bold);
        QVERIFY(rowOf(QStringLiteral("A) Uscite da attività di interesse generale")).at(1).bold);
        QVERIFY(rowOf(QStringLiteral("Totale entrate della gestione")).at(2).bold);
        const QList<XlsxReader::Cell> rent = rowOf(QStringLiteral("Godimento beni di terzi"));
        QVERIFY(!rent.at(0).bold && !rent.at(1).bold && !rent.at(2).bold);
        QCOMPARE(rent.at(2).number, 1800.0);
        // The title sits two rows above the column heads.
        QVERIFY(book.rows.at(headRow - 2).first().bold); // the title
    }

    // A text longer than a workbook's cell holds is cut there, and says so in
    // Italian; the export goes through.
    void longTextCutInTheWorkbook()
    {
        TestPlatform p;
        QList<Move> moves;
        // 400 reasons numbered 000 to 399, zero-padded to three digits, are all unclassified.
        // Their listing in the warnings exceeds a cell's 32767-character limit.
        for (int i = 0; i < 400; ++i)
            moves.append({QStringLiteral("Causale ancora da classificare numero %1 con una descrizione lunga").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("02/03/2025"), QStringLiteral("+1,00"), QStringLiteral("Contanti")});
        writeYear(2025, moves);
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        const QString listed = s.statement().warnings().filter(QStringLiteral("non classificate")).value(0);
        QVERIFY(listed.size() > 32767);
        s.optXlsx->click();
        p.messages.answers << MessageBoxes::Answer::No;
        s.btnEsporta->click();
        // The cut does not stop the export: the usual success question is still asked.
        QCOMPARE(p.messages.lastText(), QStringLiteral("Il rendiconto è stato esportato nel file Rendiconto2025.xlsx.\r\n\r\nAprire il file adesso?"));
        const XlsxReader::Sheet book = XlsxReader::read(p.file(QStringLiteral("Rendiconto2025.xlsx")));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QString cut;
        for (const QList<XlsxReader::Cell> &r : book.rows)
            if (r.size() > 1 && r[1].text.startsWith(QStringLiteral("Attenzione: causali del 2025 non classificate")))
                cut = r[1].text;
        // The text is cut to exactly 32767 characters, the Italian note included. The cut text
        // must begin like the full listing.
        QCOMPARE(cut.size(), 32767);
        QVERIFY(cut.endsWith(QStringLiteral("(testo tagliato: una cella del foglio di calcolo contiene al massimo 32.767 caratteri)")));
        QVERIFY(listed.startsWith(cut.left(32000)));
    }

    void exportedSheetReadsBack()
    {
        TestPlatform p;
        writeYear(2025, workedYear());
        writeText(QStringLiteral("Rendiconto.ini"), workedClassification());
        TfrmRendiconto s;
        QVERIFY(s.load());
        s.showYear(2025);
        // Yes opens the file, and the platform's shell records the URL it was asked to open.
        p.messages.answers << MessageBoxes::Answer::Yes;
        s.btnEsporta->click();
        const QString path = p.file(QStringLiteral("Rendiconto2025.xls"));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(p.shell.opened.size(), 1);
        QCOMPARE(p.shell.opened.first(), QUrl::fromLocalFile(path));

        // Read back: every row with its cells, the amounts as numbers.
        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.contains("charset=windows-1252"));
        // The file declares windows-1252 and is decoded here as Latin-1.
        const QString html = QString::fromLatin1(bytes);
        QList<QStringList> rows;
        QList<QStringList> numbers;
        // Both patterns are non-greedy. Group 2 is a cell's x:num value, empty when the cell has
        // none, and group 3 is its text.
        const QRegularExpression rowRe(QStringLiteral("<tr>(.*?)</tr>"));
        const QRegularExpression cellRe(QStringLiteral("<td( x:num=\"([^\"]*)\")?[^>]*>(.*?)</td>"));
        for (auto r = rowRe.globalMatch(html); r.hasNext();) {
            QStringList cells;
            QStringList nums;
            for (auto c = cellRe.globalMatch(r.next().captured(1)); c.hasNext();) {
                const auto m = c.next();
                cells.append(m.captured(3));
                nums.append(m.captured(2));
            }
            rows.append(cells);
            numbers.append(nums);
        }
        // Returns the first row whose second cell is second, or -1.
        const auto find = [&](const QString &second) {
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (rows[i].size() > 1 && rows[i][1] == second)
                    return i;
            return qsizetype(-1);
        };
        const qsizetype head = find(QStringLiteral("Voce"));
        QVERIFY(head > 0);
        QCOMPARE(rows[head], (QStringList{"Codice", "Voce", "2025", "2024"}));
        const qsizetype overall = find(QStringLiteral("Avanzo/disavanzo complessivo"));
        QVERIFY(overall > head);
        // x:num holds the number with a decimal dot, while the cell text shows the Italian form.
        QCOMPARE(numbers[overall], (QStringList{"", "", "3144.50", "0.00"}));
        QCOMPARE(rows[overall][2], QStringLiteral("3.144,50"));
        const qsizetype rent = find(QStringLiteral("Godimento beni di terzi"));
        QCOMPARE(rows[rent][0], QStringLiteral("A.U3"));
        QCOMPARE(numbers[rent][2], QStringLiteral("1800.00"));
        // One row per line of the form, in its order.
        QCOMPARE(rows.size() - head - 1 >= s.statement().lines().size(), true);
        for (qsizetype i = 0; i < s.statement().lines().size(); ++i)
            QCOMPARE(rows[head + 1 + i].value(1), s.statement().lines().at(i).text);
    }

    void openedFromThePeriodChooser()
    {
        TestApp app;
        // Handing over from the password screen to the start screen, then to the balance menu,
        // reaches the menu without a login.
        ScreenSet::handOver(app.screens->password(), app.screens->avvio());
        ScreenSet::handOver(app.screens->avvio(), app.screens->menuBilancio());
        bool seen = false;
        // The handler runs when the button opens its modal dialog. It records the dialog's type
        // and checks the title and the default year there.
        app.platform.modal.handlers << [&](QDialog *d) {
            seen = qobject_cast<TfrmRendiconto *>(d) != nullptr;
            QCOMPARE(d->windowTitle(), QStringLiteral(" Quintara - Rendiconto per cassa"));
            // Last year by default.
            QCOMPARE(control<FieldEdit>(d, "txtAnno")->text(), QString::number(app.platform.clock.date.year() - 1));
        };
        app.screens->menuBilancio()->btnRendiconto->click();
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestStatementScreen)
#include "tst_statement_screen.moc"
