// Members brought in from a list: the cards the rows make, the rows that stay
// out and why, and "Importa soci" driven from the start menu as a new
// association's secretary drives it, down to the cards on disk, also when the
// disk is full or another workstation stored a card meanwhile.
#include "support/FileFaults.h"
#include "support/TestPlatform.h"

#include "bank/BankReaders.h"
#include "bank/MemberImport.h"
#include "bank/ui/MemberRowsModel.h"
#include "bank/ui/TfrmImportaSoci.h"
#include "common/ArchivePaths.h"
#include "common/RecordFile.h"
#include "common/ui/FieldEdit.h"
#include "members/MemberArchive.h"
#include "members/MemberExport.h"
#include "output/ExportDocument.h"
#include "output/ExportTableModel.h"
#include "output/XlsxWorkbook.h"
#include "shell/ui/ScreenSet.h"
#include "shell/ui/TfrmAvvio.h"
#include "shell/ui/TfrmPassword.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using MemberImport::Row;

namespace {

// Builds a card that differs only in name, tax code and birth date; fee "25,00", expiry
// "31/12/2026" and notice "30" are always these fixed values, so the archive cards the tests
// compare against are predictable.
TSchedaSocio stored(const QString &name, const QString &code, const QString &birth)
{
    TSchedaSocio s;
    s.Dipendente = name;
    s.CodFisc = code;
    s.DataNasc = birth;
    s.Stipendio = QStringLiteral("25,00");
    s.DataSca = QStringLiteral("31/12/2026");
    s.Preavviso = QStringLiteral("30");
    return s;
}

// Each row as "line outcome name | tax code | birth | fee | expiry | note".
QStringList describe(const QList<Row> &rows)
{
    // A row whose status is neither New nor Duplicate prints as "refused". An empty field leaves
    // two blanks between its bars, e.g. "3 new Verdi Luca |  | 05/05/1979 | …", and an empty
    // reason leaves a trailing "| ".
    QStringList out;
    for (const Row &r : rows) {
        const char *outcome = r.status == Row::Status::New ? "new" : r.status == Row::Status::Duplicate ? "double" : "refused";
        out.append(QStringLiteral("%1 %2 %3 | %4 | %5 | %6 | %7 | %8")
                       .arg(r.line)
                       .arg(QLatin1String(outcome), r.card.Dipendente, r.card.CodFisc, r.card.DataNasc,
                            r.card.Stipendio, r.card.DataSca, r.reason));
    }
    return out;
}

// What the import screen lists, as the user reads it.
QStringList shown(TfrmImportaSoci *d)
{
    QStringList out;
    // Reads the model through its indexes and roles, the same way the view does.
    const MemberRowsModel *m = d->rows();
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto cell = [&](int c) { return m->index(r, c).data().toString(); };
        // Only rows that can be kept have a check state. An invalid variant prints "-" (the
        // refused Neri row in kWorkbookRows), Checked prints "x" and Unchecked prints a blank.
        const QVariant tick = m->index(r, MemberRowsModel::Outcome).data(Qt::CheckStateRole);
        out.append(QStringLiteral("%1 [%2] %3 %4 | %5")
                       .arg(cell(MemberRowsModel::Line),
                            tick.isValid() ? (tick.toInt() == Qt::Checked ? QStringLiteral("x") : QStringLiteral(" "))
                                           : QStringLiteral("-"),
                            cell(MemberRowsModel::Outcome), cell(MemberRowsModel::Name), cell(MemberRowsModel::Reason)));
    }
    return out;
}

class ImportFixture
{
public:
    // The constructor gives every test the same starting point: a fixed clock date, the start
    // screen in front, and an archive of two cards.
    ImportFixture()
    {
        // Fixes today at 1 March 2026, the same date the tests below pass to propose directly, so
        // the dialog and the unit calls read dates alike.
        app.platform.clock.date = QDate(2026, 3, 1);
        // Passes from the password screen to the start screen so that its btnImportaSoci button
        // can be clicked.
        ScreenSet::handOver(app.screens->password(), app.screens->avvio());
        // Rossi Mario becomes card n. 1 and is what the workbook's Rossi row duplicates. Gialli
        // Ugo has no tax code. Two cards mean imported cards start at n. 3.
        writeArchive({stored(QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("01/01/1980")),
                      stored(QStringLiteral("Gialli Ugo"), {}, QStringLiteral("04/04/1944"))});
    }

    // Overwrites the members file with the encoded records, concatenated in order. A failed write
    // is recorded by QVERIFY as a test failure, and this helper returns early.
    void writeArchive(const QList<TSchedaSocio> &cards) const
    {
        QByteArray bytes;
        for (const TSchedaSocio &c : cards)
            bytes += RecordCodec::encode(c);
        QVERIFY(FileFaults::writeBytes(ArchivePaths::members(), bytes));
    }
    // Raw bytes, so the failure tests can prove the file was left byte-for-byte as it was.
    QByteArray archiveBytes() const { return readBytes(ArchivePaths::members()); }
    // Reads every stored card in order, ignoring progress. A failed read gives an empty list, so a
    // size check fails instead of comparing a partial archive.
    QList<TSchedaSocio> archive() const
    {
        QList<TSchedaSocio> cards;
        const auto read = MemberArchive().readAll([](qint64) {}, [&](const StoredMember &m) { cards.append(m.record); });
        return read ? cards : QList<TSchedaSocio>{};
    }

    // A list as a spreadsheet keeps it: a title, the header, dates and fees as numbers.
    QString workbook() const
    {
        // libxlsxwriter takes a C path, so the QString is held as UTF-8 bytes for as long as the
        // workbook needs them.
        const QString path = app.platform.file(QStringLiteral("soci.xlsx"));
        const QByteArray native = path.toUtf8();
        lxw_workbook *wb = workbook_new(native.constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Soci");
        worksheet_write_string(ws, 0, 0, "Elenco soci 2026", nullptr);
        const char *header[] = {"N. tessera", "Cognome", "Nome", "Codice fiscale", "Data di nascita", "Quota", "Telefono"};
        for (int c = 0; c < 7; ++c)
            worksheet_write_string(ws, 2, lxw_col_t(c), header[c], nullptr);
        // 31121 is 15/03/1985; 29221 is 01/01/1980.
        worksheet_write_number(ws, 3, 0, 101, nullptr);
        worksheet_write_string(ws, 3, 1, "Bianchi", nullptr);
        worksheet_write_string(ws, 3, 2, "Anna", nullptr);
        // The lowercase tax code must come out in capitals. The fee 12.345 has three decimals, and
        // "Telefono" lands in Recapito.
        worksheet_write_string(ws, 3, 3, "bncnna85c52h501g", nullptr);
        worksheet_write_number(ws, 3, 4, 31121, nullptr);
        worksheet_write_number(ws, 3, 5, 12.345, nullptr);
        worksheet_write_string(ws, 3, 6, "0612345678", nullptr);
        // Same tax code as archive card n. 1, so this row is proposed as a double.
        worksheet_write_number(ws, 4, 0, 102, nullptr);
        worksheet_write_string(ws, 4, 1, "Rossi", nullptr);
        worksheet_write_string(ws, 4, 2, "Mario", nullptr);
        worksheet_write_string(ws, 4, 3, "RSSMRA80A01H501U", nullptr);
        worksheet_write_number(ws, 4, 4, 29221, nullptr);
        worksheet_write_number(ws, 4, 5, 30, nullptr);
        // Neri has a tax code with a wrong check character and no birth date, so the row is
        // refused.
        worksheet_write_number(ws, 5, 0, 103, nullptr);
        worksheet_write_string(ws, 5, 1, "Neri", nullptr);
        worksheet_write_string(ws, 5, 2, "Carla", nullptr);
        worksheet_write_string(ws, 5, 3, "NRECRL70A41F205X", nullptr);
        // Verdi has no tax code, and his birth date and fee are text cells rather than numbers, so
        // text parsing is exercised as well.
        worksheet_write_number(ws, 6, 0, 104, nullptr);
        worksheet_write_string(ws, 6, 1, "Verdi", nullptr);
        worksheet_write_string(ws, 6, 2, "Luca", nullptr);
        worksheet_write_string(ws, 6, 4, "05/05/1979", nullptr);
        worksheet_write_string(ws, 6, 5, "12,50", nullptr);
        // The file is written only on close. Without it no test can run, so qFatal stops the whole
        // run.
        if (workbook_close(wb) != LXW_NO_ERROR)
            qFatal("the test workbook cannot be written");
        return path;
    }

    // Opens "Importa soci" from the start menu and runs body while it is shown.
    void import(const std::function<void(TfrmImportaSoci *)> &body)
    {
        // body runs inside the modal handler while the dialog is shown, so the dialog is already
        // gone once import returns. opened proves that clicking the button really showed a dialog.
        bool opened = false;
        app.platform.modal.handlers << [&](QDialog *d) {
            opened = true;
            body(qobject_cast<TfrmImportaSoci *>(d));
        };
        // The dialog is reached only through the start menu button, the way a user opens it.
        QTest::mouseClick(control<QPushButton>(app.screens->avvio(), "btnImportaSoci"), Qt::LeftButton);
        QVERIFY(opened);
    }

    // Queues the path as the answer to the next file-open prompt, then clicks btnScegli so the
    // dialog reads that file and proposes its rows.
    static void choose(TfrmImportaSoci *d, TestPlatform &platform, const QString &path)
    {
        platform.files.openAnswers = {path};
        QTest::mouseClick(d->btnScegli, Qt::LeftButton);
    }

    // Owns the test platform (clock, files, messages, printer, modal handlers) and the screens
    // that every fixture step uses.
    TestApp app;
};

// The rows f.workbook() gives against the fixture archive. Bianchi and Verdi are new and ticked.
// Rossi is a double, unticked, citing card n. 1. Neri is refused and has no box.
// fullDiskAddsNothing expects these same rows again after a failed add.
const QStringList kWorkbookRows{
    QStringLiteral("4 [x] Nuova scheda Bianchi Anna | "),
    QStringLiteral("5 [ ] Doppia Rossi Mario | già in archivio: scheda n. 1 (Rossi Mario)."),
    QStringLiteral("6 [-] Scartata Neri Carla | codice fiscale «NRECRL70A41F205X» non valido."),
    QStringLiteral("7 [x] Nuova scheda Verdi Luca | "),
};

} // namespace

class TestMemberImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsBecomeCardsOrStayOut_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *line, const char *expected) {
            QTest::newRow(name) << QByteArray(line) << QString::fromUtf8(expected);
        };
        row("whole", "Bianchi;Anna;BNCNNA85C52H501G;12/03/1985;30,00;31/01/2027;anna@example.it",
            "3 new Bianchi Anna | BNCNNA85C52H501G | 12/03/1985 | 30,00 | 31/01/2027 | ");
        // Empty fields take the defaults ("25" read as "25,00") and "79" becomes 1979. The next
        // case shows "08" becoming 2008.
        row("what the row leaves out comes from the defaults", "Verdi;Luca;;05/05/79;;;",
            "3 new Verdi Luca | | 05/05/1979 | 25,00 | 31/12/2026 | ");
        row("a two-digit year of this century", "Blu;Ada;;05/05/08;;;", "3 new Blu Ada | | 05/05/2008 | 25,00 | 31/12/2026 | ");
        // The euro sign and thousands dot are accepted and dropped: "€ 1.200,00" becomes
        // "1200,00".
        row("iso date, fee with thousands and euro", "Viola;Ida;;1985-03-12;€ 1.200,00;;",
            "3 new Viola Ida | | 12/03/1985 | 1200,00 | 31/12/2026 | ");
        row("tax code in small letters and blanks", "Bianchi;Anna;bncnna85c52 h501g;;;;",
            "3 new Bianchi Anna | BNCNNA85C52H501G | | 25,00 | 31/12/2026 | ");
        // An eleven-digit VAT number is accepted where a tax code is expected.
        row("company VAT number as tax code", "Circolo Amici;;01234567897;;;;",
            "3 new Circolo Amici | 01234567897 | | 25,00 | 31/12/2026 | ");
        row("wrong check letter", "Neri;Carla;NRECRL70A41F205X;;;;",
            "3 refused Neri Carla | NRECRL70A41F205X | | 25,00 | 31/12/2026 | codice fiscale «NRECRL70A41F205X» non valido.");
        row("short tax code", "Neri;Carla;NRECRL70A41;;;;",
            "3 refused Neri Carla | NRECRL70A41 | | 25,00 | 31/12/2026 | codice fiscale «NRECRL70A41» non valido.");
        // When a date or fee cannot be read, the card shows no fee or expiry at all. A refused tax
        // code, as above, still gets the defaults.
        row("no such day", "Neri;Carla;;31/02/2025;;;",
            "3 refused Neri Carla | | | | | Data di nascita «31/02/2025» non è una data valida.");
        // A dot-grouped fee with a single decimal is refused, and so are a dash and a negative
        // value. Three decimals are kept as written.
        row("fee with one decimal", "Neri;Carla;;;1.234,5;;", "3 refused Neri Carla | | | | | quota «1.234,5» non leggibile.");
        row("fee of a dash", "Neri;Carla;;;-;;", "3 refused Neri Carla | | | | | quota «-» non leggibile.");
        row("fee with three decimals, as the card keeps it", "Neri;Carla;;;12,345;;",
            "3 new Neri Carla | | | 12,345 | 31/12/2026 | ");
        row("negative fee", "Neri;Carla;;;-12,345;;", "3 refused Neri Carla | | | | | quota «-12,345» non leggibile.");
        row("no name", ";;;;;;chi@example.it", "3 refused  | | | | | manca il cognome e nome.");
        // The reason quotes the first 50 characters of the too-long value and then "…".
        row("too long for the card", "Neri;Carla;;;;;carla.neri.della.contrada.di.sopra@associazione.example.it",
            "3 refused Neri Carla | | | 25,00 | 31/12/2026 | «carla.neri.della.contrada.di.sopra@associazione.ex…» più lungo "
            "di 50 caratteri.");
        row("a letter the archive cannot keep", "Kowalski;Łukasz;;;;;",
            "3 refused Kowalski Łukasz | | | 25,00 | 31/12/2026 | «Kowalski Łukasz» contiene caratteri che l'archivio non può "
            "conservare.");
        // A match on the tax code alone makes a double even though the name differs. The reason
        // cites the Known entry's number, 3.
        row("tax code already in the archive", "Rossi;Mario Luigi;RSSMRA80A01H501U;;;;",
            "3 double Rossi Mario Luigi | RSSMRA80A01H501U | | 25,00 | 31/12/2026 | già in archivio: scheda n. 3 (Rossi "
            "Mario).");
        // Names compare regardless of case: "ROSSI GIULIA" with the same birth date matches entry
        // n. 7, while the next case, one day later, is new.
        row("name and birth day already in the archive", "ROSSI;GIULIA;;01/02/1990;;;",
            "3 double ROSSI GIULIA | | 01/02/1990 | 25,00 | 31/12/2026 | già in archivio: scheda n. 7 (Rossi Giulia).");
        row("same name, another birth day", "Rossi;Giulia;;02/02/1990;;;",
            "3 new Rossi Giulia | | 02/02/1990 | 25,00 | 31/12/2026 | ");
    }
    void rowsBecomeCardsOrStayOut()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        // After the data line come an empty line and a line of bare separators. Neither may make a
        // row, so exactly one row is expected.
        const QByteArray csv = "Elenco soci\r\nCognome;Nome;Codice fiscale;Data di nascita;Quota;Scadenza;E-mail\r\n" +
                               line + "\r\n\r\n;;;;;;\r\n";
        const SheetGrid grid = BankReaders::readCsv(csv);
        const auto columns = MemberImport::Columns::detect(grid);
        QVERIFY(columns);
        // The title line is index 0, so the header is found at index 1.
        QCOMPARE(columns->headerRow, 1);
        // Holds fee, expiry and notice. normalise reports nothing wrong here and rewrites the fee
        // "25" as "25,00", as the rows show.
        MemberImport::Defaults defaults{QStringLiteral("25"), QStringLiteral("31/12/2026"), QStringLiteral("30")};
        QVERIFY(!MemberImport::normalise(defaults));
        // The first value of each Known is the card number the double's reason cites.
        const QList<MemberImport::Known> archive{
            {3, 0, QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("01/01/1980")},
            {7, 0, QStringLiteral("Rossi Giulia"), {}, QStringLiteral("01/02/1990")}};
        const QList<Row> rows = MemberImport::propose(grid, *columns, defaults, archive, QDate(2026, 3, 1));
        // Blank lines make no row; a refused row is never kept, a double only when the user says so.
        QCOMPARE(rows.size(), 1);
        // Both sides collapse "  |" to " |", so the table above may write an empty field as "| |".
        QCOMPARE(describe(rows).first().replace(QStringLiteral("  |"), QStringLiteral(" |")),
                 QString(expected).replace(QStringLiteral("  |"), QStringLiteral(" |")));
        // keep starts true only for new rows, so doubles and refused rows are not added unless
        // changed.
        QCOMPARE(rows.first().keep, rows.first().status == Row::Status::New);
    }

    // A workbook keeps dates as day counts: members of any age, expiries of this century.
    void workbookDatesOfAnyAge_data()
    {
        QTest::addColumn<double>("birth");
        QTest::addColumn<double>("expiry");
        QTest::addColumn<QString>("expected");
        // Day counts: 16166 is read as 04/04/1944 and 45657 as 31/12/2024, as the expected strings
        // show.
        QTest::newRow("born in 1944") << 16166.0 << 45657.0 << QStringLiteral("2 new Bianchi Anna |  | 04/04/1944 | 25,00 | 31/12/2024 | ");
        QTest::newRow("born in 1901") << 367.0 << 45657.0 << QStringLiteral("2 new Bianchi Anna |  | 01/01/1901 | 25,00 | 31/12/2024 | ");
        QTest::newRow("the day that never was") << 60.0 << 45657.0
                                                << QStringLiteral("2 refused Bianchi Anna |  |  |  |  | Data di nascita «60» non "
                                                                  "è una data valida.");
        // The number that reads as a 1944 birth date is refused as an expiry, so expiries accept a
        // narrower range than births.
        QTest::newRow("an expiry of the last century") << 31121.0 << 16166.0
                                                       << QStringLiteral("2 refused Bianchi Anna |  | 15/03/1985 |  |  | Scadenza "
                                                                         "«16166» non è una data valida.");
    }
    // A list exported by the member archive comes back with every column it wrote.
    void ownExportHeadersNamed()
    {
        QStringList unnamed;
        // An empty export header is skipped. Every other header must map to a known field, and any
        // that do not are listed by name in the failure.
        for (const ExportSheet::Column &c : MemberExport::sheet().columns)
            if (!c.exportHeader.isEmpty() && MemberImport::fieldOfHeader(c.exportHeader) == MemberImport::Field::None)
                unnamed.append(c.exportHeader);
        QCOMPARE(unnamed, QStringList());
    }

    // The list another installation exported, in either format, becomes the very same card here.
    void ownExportComesBack_data()
    {
        QTest::addColumn<bool>("xlsx");
        QTest::newRow("web page named .xls") << false;
        QTest::newRow(".xlsx") << true;
    }
    void ownExportComesBack()
    {
        QFETCH(bool, xlsx);
        ImportFixture f;
        // The card carries '&', '<', '>', quotes and ';', which the web-page format must escape
        // and read back unchanged. Its fee has three decimals.
        TSchedaSocio card = stored(QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85C52H501G"), QStringLiteral("12/03/1985"));
        card.Cittadinanza = QStringLiteral("77");
        card.Stipendio = QStringLiteral("12,345");
        card.Luogo = QStringLiteral("Città di Castello");
        card.PartitaIva = QStringLiteral("01234567897");
        card.Indirizzo = QStringLiteral("Via dei Mille 1 & 3");
        card.Citta = QStringLiteral("Roma");
        card.Prov = QStringLiteral("RM");
        card.Cap = QStringLiteral("00100");
        card.Qualifiche = QStringLiteral("Socia <fondatrice>");
        card.Familiari = QStringLiteral("Tesoriera");
        card.Iban = QStringLiteral("IT60X0542811101000000123456");
        card.Note = QStringLiteral("Paga in contanti; \"puntuale\"");
        card.DataSca = QStringLiteral("31/12/2027");
        // The export has no days of notice: the import's default (30) gives them back.
        card.Preavviso = QStringLiteral("30");
        card.Recapito = QStringLiteral("06 1234567");
        card.Email = QStringLiteral("anna@example.it");
        f.writeArchive({card});
        ExportTableModel table(MemberExport::sheet());
        QVERIFY(table.load(ArchivePaths::members()));
        // Both formats go through the same table model. ".xls" is the ExportDocument web page and
        // ".xlsx" is a real workbook.
        const QString path = f.app.platform.file(xlsx ? QStringLiteral("Soci.xlsx") : QStringLiteral("Soci.xls"));
        QString error;
        QVERIFY2(xlsx ? XlsxWorkbook::save(path, table.description(), &error)
                      : ExportDocument::save(path, table.description(), &error),
                 qPrintable(error));

        // The archive is replaced with Rossi alone before importing, so Anna comes back as a new
        // card with number 2.
        f.writeArchive({stored(QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("01/01/1980"))});
        f.import([&](TfrmImportaSoci *d) {
            ImportFixture::choose(d, f.app.platform, path);
            QCOMPARE(shown(d), QStringList{QStringLiteral("2 [x] Nuova scheda Bianchi Anna | ")});
            QTest::mouseClick(d->btnAggiungi, Qt::LeftButton);
            QCOMPARE(f.app.platform.messages.lastText(),
                     QStringLiteral("È stata aggiunta all'archivio 1 scheda (n. 2)."));
        });
        const QList<TSchedaSocio> cards = f.archive();
        QCOMPARE(cards.size(), 2);
        QStringList differing;
        // Compares every field through its member pointer and lists each one whose imported value
        // differs, with that value.
        for (const auto &field : TSchedaSocio::fields())
            if (cards[1].*field.member != card.*field.member)
                differing.append(QStringLiteral("%1: %2").arg(QLatin1String(field.name), cards[1].*field.member));
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    }

    void workbookDatesOfAnyAge()
    {
        QFETCH(double, birth);
        QFETCH(double, expiry);
        QFETCH(QString, expected);
        SheetGrid grid;
        // The header row has no numbers. In the data row, NaN marks the name as text, while the
        // dates carry both their text and their numeric value.
        grid.rows.append(GridRow{1, {QStringLiteral("Cognome e nome"), QStringLiteral("Data di nascita"), QStringLiteral("Scadenza")}, {}});
        grid.rows.append(GridRow{2,
                                 {QStringLiteral("Bianchi Anna"), QString::number(birth), QString::number(expiry)},
                                 {std::nan(""), birth, expiry}});
        const auto columns = MemberImport::Columns::detect(grid);
        QVERIFY(columns);
        MemberImport::Defaults defaults{QStringLiteral("25"), QStringLiteral("31/12/2026"), QStringLiteral("30")};
        QVERIFY(!MemberImport::normalise(defaults));
        // An empty archive, so only the dates decide each outcome.
        QCOMPARE(describe(MemberImport::propose(grid, *columns, defaults, {}, QDate(2026, 3, 1))), QStringList{expected});
    }

    // A member written twice in the same list: the second row is the double, whoever it names.
    void theSecondRowOfAMemberIsTheDouble()
    {
        // The third row matches the first by tax code even though the name order differs and the
        // birth date is missing. The fourth matches the second by name and birth date despite case
        // and a double blank.
        const SheetGrid grid = BankReaders::readCsv("Nominativo;Codice fiscale;Nato il\n"
                                                    "Bianchi Anna;BNCNNA85C52H501G;12/03/1985\n"
                                                    "Verdi Luca;;05/05/1979\n"
                                                    "Anna Bianchi;BNCNNA85C52H501G;\n"
                                                    "verdi  luca;;05/05/1979\n");
        const auto columns = MemberImport::Columns::detect(grid);
        QVERIFY(columns);
        MemberImport::Defaults defaults{QStringLiteral("10"), QStringLiteral("31/12/2026"), QStringLiteral("0")};
        QVERIFY(!MemberImport::normalise(defaults));
        // The double blank in "verdi  luca" collapses in the card name, while the case is kept.
        QCOMPARE(describe(MemberImport::propose(grid, *columns, defaults, {}, QDate(2026, 3, 1))),
                 (QStringList{QStringLiteral("2 new Bianchi Anna | BNCNNA85C52H501G | 12/03/1985 | 10,00 | 31/12/2026 | "),
                              QStringLiteral("3 new Verdi Luca |  | 05/05/1979 | 10,00 | 31/12/2026 | "),
                              QStringLiteral("4 double Anna Bianchi | BNCNNA85C52H501G |  | 10,00 | 31/12/2026 | stesso "
                                             "socio della riga 2 del file."),
                              QStringLiteral("5 double verdi luca |  | 05/05/1979 | 10,00 | 31/12/2026 | stesso socio "
                                             "della riga 3 del file.")}));
    }

    // From the start menu: the workbook's rows, a double kept on purpose, the
    // cards on disk, the rows printed with their reasons, and the same file again.
    void workbookBecomesCards()
    {
        ImportFixture f;
        const QString path = f.workbook();
        f.import([&](TfrmImportaSoci *d) {
            // Adding is disabled until a file has been chosen.
            QVERIFY(!d->btnAggiungi->isEnabled());
            ImportFixture::choose(d, f.app.platform, path);
            QCOMPARE(shown(d), kWorkbookRows);
            QCOMPARE(d->lblRiepilogo->text(), QStringLiteral("Righe: 4. Schede da aggiungere: 2; soci già presenti: 1; "
                                                             "righe scartate: 1. Le righe spuntate diventano nuove schede."));
            // The columns the header named, shown above the first rows.
            QCOMPARE(qobject_cast<QComboBox *>(d->tblColonne->cellWidget(0, 3))->currentText(),
                     QStringLiteral("Codice fiscale"));

            // Rossi is kept after all, Verdi left out.
            auto *m = d->rows();
            // Ticking the double (model row 1) keeps it and unticking Verdi (row 3) leaves him
            // out. The refused row (row 2) rejects a tick, so a refused row can never be added.
            QVERIFY(m->setData(m->index(1, MemberRowsModel::Outcome), Qt::Checked, Qt::CheckStateRole));
            QVERIFY(m->setData(m->index(3, MemberRowsModel::Outcome), Qt::Unchecked, Qt::CheckStateRole));
            QVERIFY(!m->setData(m->index(2, MemberRowsModel::Outcome), Qt::Checked, Qt::CheckStateRole));
            QCOMPARE(shown(d).at(1), QStringLiteral("5 [x] Doppia, aggiunta Rossi Mario | già in archivio: scheda n. 1 (Rossi Mario)."));

            QTest::mouseClick(d->btnStampa, Qt::LeftButton);
            const auto &jobs = f.app.platform.printer.jobs;
            QCOMPARE(jobs.size(), 1);
            // The summary lists only the rows that stay out: refused Neri with his reason, and
            // Verdi marked as excluded. The kept double is not printed.
            const QStringList printed = jobs.first().report.pages.first().find(QStringLiteral("txtRiepilogo"))->lines;
            QCOMPARE(printed.size(), 2);
            QVERIFY(printed[0].contains(QStringLiteral("Neri Carla")) &&
                    printed[0].contains(QStringLiteral("codice fiscale «NRECRL70A41F205X» non valido.")));
            QVERIFY(printed[1].contains(QStringLiteral("Verdi Luca")) && printed[1].contains(QStringLiteral("esclusa")));

            // Messages are cleared so that exactly the confirmation question and the result can be
            // counted.
            f.app.platform.messages.clear();
            QTest::mouseClick(d->btnAggiungi, Qt::LeftButton);
            QCOMPARE(f.app.platform.messages.shown.size(), 2);
            QCOMPARE(f.app.platform.messages.shown[0].text, QStringLiteral("Aggiungere all'archivio 2 nuove schede?"));
            // Bianchi and Rossi become cards 3 and 4, after the two fixture cards, in list order.
            QCOMPARE(f.app.platform.messages.lastText(),
                     QStringLiteral("Sono state aggiunte all'archivio 2 schede (dalla n. 3 alla n. 4)."));
            // Now the archive holds every member of the file that could be read.
            QCOMPARE(shown(d), (QStringList{QStringLiteral("4 [ ] Doppia Bianchi Anna | già in archivio: scheda n. 3 (Bianchi Anna)."),
                                            QStringLiteral("5 [ ] Doppia Rossi Mario | già in archivio: scheda n. 1 (Rossi Mario)."),
                                            kWorkbookRows[2],
                                            QStringLiteral("7 [ ] Esclusa Verdi Luca | ")}));
        });
        const QList<TSchedaSocio> cards = f.archive();
        QCOMPARE(cards.size(), 4);
        // Index 2 is the first imported card, since indexes 0 and 1 are the fixture's.
        const TSchedaSocio &anna = cards[2];
        QCOMPARE(anna.Dipendente, QStringLiteral("Bianchi Anna"));
        QCOMPARE(anna.Cittadinanza, QStringLiteral("101"));
        QCOMPARE(anna.CodFisc, QStringLiteral("BNCNNA85C52H501G"));
        // The birth date comes from day count 31121, and expiry and notice from the defaults.
        // Rossi's numeric fee 30 becomes "30,00".
        QCOMPARE(anna.DataNasc, QStringLiteral("15/03/1985"));
        QCOMPARE(anna.Stipendio, QStringLiteral("12,345")); // as a card keeps it
        QCOMPARE(cards[3].Stipendio, QStringLiteral("30,00"));
        QCOMPARE(anna.DataSca, QStringLiteral("31/12/2026"));
        QCOMPARE(anna.Preavviso, QStringLiteral("30"));
        QCOMPARE(anna.Recapito, QStringLiteral("0612345678"));
        QCOMPARE(cards[3].Dipendente, QStringLiteral("Rossi Mario"));
        QCOMPARE(cards[3].DataNasc, QStringLiteral("01/01/1980"));
    }

    // A disk that takes no more: the message, and the archive as it was; with room again every card lands.
    void fullDiskAddsNothing()
    {
        ImportFixture f;
        const QString path = f.workbook();
        const QByteArray before = f.archiveBytes();
        f.import([&](TfrmImportaSoci *d) {
            ImportFixture::choose(d, f.app.platform, path);
            f.app.platform.messages.clear();
            {
                // The size limit leaves room for the archive plus one and a half cards. The first
                // card could fit but the second cannot, so an archive left byte-identical shows
                // nothing is written unless everything is.
                FileFaults::SizeLimit limit(before.size() + TSchedaSocio::Size * 3 / 2);
                // Where the platform cannot cap file size, the test is skipped rather than passing
                // without the fault.
                if (!limit.active())
                    QSKIP("the file size limit cannot be set here");
                // The limit is scoped to this block and lifted before the second click.
                QTest::mouseClick(d->btnAggiungi, Qt::LeftButton);
            }
            QVERIFY(f.app.platform.messages.lastText().startsWith(
                QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\nNon è stata aggiunta nessuna scheda.")));
            QCOMPARE(f.archiveBytes(), before);
            // The failed add leaves the proposed rows untouched, so the user can simply try again.
            QCOMPARE(shown(d), kWorkbookRows);
            // With room again, the same rows add both cards, giving four in all.
            QTest::mouseClick(d->btnAggiungi, Qt::LeftButton);
        });
        QCOMPARE(f.archive().size(), 4);
    }

    // Another workstation stored a card after the rows were compared: nothing is added until the file is read again.
    void cardStoredMeanwhileAddsNothing()
    {
        ImportFixture f;
        const QString path = f.workbook();
        f.import([&](TfrmImportaSoci *d) {
            ImportFixture::choose(d, f.app.platform, path);
            // Stores Anna directly, as another workstation would, after the rows were already
            // compared.
            QVERIFY(MemberArchive().append(stored(QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85C52H501G"), {})));
            const QByteArray before = f.archiveBytes();
            QTest::mouseClick(d->btnAggiungi, Qt::LeftButton);
            // The add is refused as a whole. The archive stays as the other station left it, and
            // only choosing the file again compares anew.
            QVERIFY(f.app.platform.messages.lastText().contains(QStringLiteral("modificato da un'altra postazione")));
            QCOMPARE(f.archiveBytes(), before);
            ImportFixture::choose(d, f.app.platform, path);
            // Read again, Anna is a double of the card stored meanwhile, number 3.
            QCOMPARE(shown(d).first(), QStringLiteral("4 [ ] Doppia Bianchi Anna | già in archivio: scheda n. 3 (Bianchi Anna)."));
        });
    }

    // Columns the program does not know are named by the user; what is no list says so and offers nothing.
    void unknownColumnsAndFilesThatAreNoList()
    {
        ImportFixture f;
        const QString list = f.app.platform.file(QStringLiteral("iscritti.csv"));
        // The headers "Chi;CF;Quanto" match no known column, so the user must name the columns.
        QVERIFY(FileFaults::writeBytes(list, "Chi;CF;Quanto\r\nBianchi Anna;BNCNNA85C52H501G;30\r\n"));
        const QString camt = f.app.platform.file(QStringLiteral("estratto.xml"));
        // A well-formed ISO 20022 camt.053 bank statement, which is not a member list.
        QVERIFY(FileFaults::writeBytes(camt, "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:"
                                             "camt.053.001.02\"><BkToCstmrStmt/></Document>"));
        f.import([&](TfrmImportaSoci *d) {
            f.app.platform.messages.clear();
            ImportFixture::choose(d, f.app.platform, list);
            // Without known columns no row is proposed and adding stays disabled.
            QVERIFY(f.app.platform.messages.lastText().contains(QStringLiteral("Usa queste colonne")));
            QVERIFY(shown(d).isEmpty());
            QVERIFY(!d->btnAggiungi->isEnabled());
            // Chooses a field for a file column in the mapping combos of row 0. btnColonne then
            // applies them.
            const auto pick = [&](int column, const QString &text) {
                auto *combo = qobject_cast<QComboBox *>(d->tblColonne->cellWidget(0, column));
                combo->setCurrentIndex(combo->findText(text));
            };
            // Without a name the columns are refused.
            pick(2, QStringLiteral("Quota associativa"));
            QTest::mouseClick(d->btnColonne, Qt::LeftButton);
            QCOMPARE(f.app.platform.messages.lastText(),
                     QStringLiteral("Indicare la colonna del cognome e nome, oppure le due colonne Cognome e Nome."));
            pick(0, QStringLiteral("Cognome e nome"));
            pick(1, QStringLiteral("Codice fiscale"));
            QTest::mouseClick(d->btnColonne, Qt::LeftButton);
            QCOMPARE(shown(d), QStringList{QStringLiteral("2 [x] Nuova scheda Bianchi Anna | ")});
            // The mapped "Quanto" value 30 is read as the fee "30,00".
            QCOMPARE(d->rows()->index(0, MemberRowsModel::Fee).data().toString(), QStringLiteral("30,00"));

            // A folder chosen by mistake: the words fit a member list as well as a statement.
            const QString folder = f.app.platform.file(QStringLiteral("elenco"));
            QVERIFY(QDir().mkpath(folder));
            ImportFixture::choose(d, f.app.platform, folder);
            // The message ends with the chosen folder's path, so the user sees which entry was
            // wrong.
            QVERIFY2(f.app.platform.messages.lastText().endsWith(folder + QStringLiteral(" è una cartella, non un file da importare.")),
                     qPrintable(f.app.platform.messages.lastText()));
            QVERIFY(shown(d).isEmpty());

            // Each failed choice empties the rows and disables adding, and the archive keeps its
            // two cards.
            ImportFixture::choose(d, f.app.platform, camt);
            QVERIFY(f.app.platform.messages.lastText().startsWith(QStringLiteral("Attenzione: il file non può essere importato.")));
            QVERIFY(shown(d).isEmpty());
            QVERIFY(!d->btnAggiungi->isEnabled());
        });
        QCOMPARE(f.archive().size(), 2);
    }

    // The defaults are checked as the card checks its fields, and change what the rows propose.
    void defaultsFillTheRows()
    {
        ImportFixture f;
        const QString list = f.app.platform.file(QStringLiteral("soci.csv"));
        QVERIFY(FileFaults::writeBytes(list, "Cognome;Nome\r\nBianchi;Anna\r\n"));
        f.import([&](TfrmImportaSoci *d) {
            ImportFixture::choose(d, f.app.platform, list);
            // No fee yet: the card would refuse the row.
            QCOMPARE(shown(d), QStringList{QStringLiteral("2 [-] Scartata Bianchi Anna | per salvare la scheda è necessario "
                                                          "indicare l'importo della quota associativa.")});
            d->txtScadenza->setText(QStringLiteral("31/02/2027"));
            // editingFinished is what makes the dialog check the field. An expiry that does not
            // exist is reported in the card's wording.
            Q_EMIT d->txtScadenza->editingFinished();
            QCOMPARE(f.app.platform.messages.lastText(),
                     QStringLiteral("Attenzione: la data di scadenza 31/02/2027 non esiste: indicarla nel formato gg/mm/aaaa."));
            // The expiry is corrected without its own editingFinished, yet the row shows
            // 28/02/2027 after the fee's, so proposing again reads both fields.
            d->txtScadenza->setText(QStringLiteral("28/02/2027"));
            d->txtQuota->setText(QStringLiteral("15"));
            Q_EMIT d->txtQuota->editingFinished();
            // The fee is rewritten in the card's form, "15" becoming "15,00", and the row turns
            // new and ticked.
            QCOMPARE(d->txtQuota->text(), QStringLiteral("15,00"));
            QCOMPARE(shown(d), QStringList{QStringLiteral("2 [x] Nuova scheda Bianchi Anna | ")});
            QCOMPARE(d->rows()->index(0, MemberRowsModel::Expiry).data().toString(), QStringLiteral("28/02/2027"));
        });
    }
};

// Generates main, which runs every private slot above. The class is declared in this .cpp file, so
// its moc output is included at the end.
QTEST_MAIN(TestMemberImport)
#include "tst_member_import.moc"
