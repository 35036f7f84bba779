// The statement readers on small files of every kind banks give: what rows come
// out, which lines are refused and why, and which files are refused whole.
#include "bank/BankFixtures.h"

#include "bank/XlsFixture.h"
#include "support/FileFaults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

// Each test turns bytes or a written file into a statement and compares the lines from describe.
// As the data show, an accepted row is its file line, booking and value dates and signed amount,
// then description, extended text, counterparty and reference between bars. A refused line is "!"
// followed by its line and reason. A file refused whole is "error:" and its message.
class TestBankReaders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("semicolons, preamble, Dare/Avere, totals, BOM") << QByteArray(
            "\xEF\xBB\xBF"
            "Banca Esempio;;;;\r\n"
            "Conto;IT60X0542811101000000123456;;;\r\n"
            "Periodo;01/01/2026 - 31/01/2026;;;\r\n"
            "\r\n"
            "Data contabile;Data valuta;Descrizione;Dare;Avere;Descrizione estesa\r\n"
            "05/01/2026;04/01/2026;BONIFICO A VOSTRO FAVORE;;1.234,56;BONIFICO DA ROSSI MARIO PER QUOTA 2026\r\n"
            "07/01/2026;07/01/2026;PAGAMENTO POS;12,30;;CAFF\xC3\x88 CENTRALE\r\n"
            "Totale;;;12,30;1.234,56;\r\n"
            "Saldo finale;;;;5.000,00;\r\n")
            << QStringList{QStringLiteral("6 05/01/2026 04/01/2026 1.234,56 | BONIFICO A VOSTRO FAVORE | BONIFICO DA ROSSI "
                                          "MARIO PER QUOTA 2026 | ROSSI MARIO | "),
                           QStringLiteral("7 07/01/2026 07/01/2026 -12,30 | PAGAMENTO POS | CAFFÈ CENTRALE |  | ")};
        // A quoted field may hold commas, doubled quotes and a line break. The break becomes a
        // blank, and the row keeps the line it starts on, 3. The value 1,250.00 with point
        // decimals comes out as 1.250,00, and 2026-02-01 as 01/02/2026.
        QTest::newRow("commas, quotes with doubled quotes and a line break, point decimals, ISO dates")
            << QByteArray("Data,Descrizione,Importo,Riferimento\n"
                          "2026-02-01,\"Quota \"\"socio\"\" 2026, Bianchi\",\"1,250.00\",R1\n"
                          "2026-02-03,\"Rimborso spese\nseconda riga\",-45.10,R2\n")
            << QStringList{QStringLiteral("2 01/02/2026 01/02/2026 1.250,00 | Quota \"socio\" 2026, Bianchi |  |  | R1"),
                           QStringLiteral("3 03/02/2026 03/02/2026 -45,10 | Rimborso spese seconda riga |  |  | R2")};
        // Accrediti gives positive and Addebiti negative amounts. Year 26 becomes 2026, a whole
        // 100 becomes 100,00, and the single-byte accented letters come out as è.
        QTest::newRow("tabs, two-digit years, Windows-1252")
            << QByteArray("Data operazione\tOperazione\tAccrediti\tAddebiti\n"
                          "02/03/26\tCaff\xE8 e t\xE8\t\t3,50\n"
                          "03/03/26\tContributo\t100\t\n")
            << QStringList{QStringLiteral("2 02/03/2026 02/03/2026 -3,50 | Caffè e tè |  |  | "),
                           QStringLiteral("3 03/03/2026 03/03/2026 100,00 | Contributo |  |  | ")};
        QTest::newRow("bad amounts, impossible date, another currency")
            << QByteArray("Data;Descrizione;Importo;Divisa\n"
                          "01/04/2026;uno;1.234,5;EUR\n"
                          "02/04/2026;due;-;EUR\n"
                          "31/02/2025;tre;10,00;EUR\n"
                          "03/04/2026;quattro;10,00;USD\n"
                          "04/04/2026;cinque;10,00;EUR\n")
            << QStringList{QStringLiteral("6 04/04/2026 04/04/2026 10,00 | cinque |  |  | "),
                           QStringLiteral("!2 importo non valido: \"1.234,5\""),
                           QStringLiteral("!3 importo non valido: \"-\""),
                           QStringLiteral("!4 data non valida: \"31/02/2025\""),
                           QStringLiteral("!5 movimento in USD: si importano solo movimenti in euro")};
        // An amount on both sides is refused. A missing date refuses the line even though its
        // Avere is valid.
        QTest::newRow("an amount on both sides, a movement without date")
            << QByteArray("Data;Descrizione;Dare;Avere\n"
                          "01/05/2026;doppio;5,00;5,00\n"
                          ";senza data;;7,00\n")
            << QStringList{QStringLiteral("!2 importo sia in Dare sia in Avere"), QStringLiteral("!3 data mancante")};
        QTest::newRow("UTF-8 and Windows-1252 lines in one file")
            << QByteArray("Data;Descrizione;Importo\n"
                          "01/06/2026;Caff\xC3\xA8;1,00\n"
                          "02/06/2026;Caff\xE8;1,00\n")
            << QStringList{QStringLiteral(
                   "error: Riga 3: i caratteri sono scritti in una codifica diversa dal resto del file.")};
        // The length 22 is passed because the bytes contain NUL characters, where a plain C string
        // would stop.
        QTest::newRow("binary") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0garbage;1;2\n", 22)
                                << QStringList{QStringLiteral("error: Il file non è un testo: contiene dati binari.")};
        // Text with no recognisable header row is refused whole.
        QTest::newRow("prose, no table") << QByteArray("Caro socio,\nla riunione è il 3 marzo.\n")
                                         << QStringList{QStringLiteral("error: no header")};
        // Some banks' ".xls" is a web page: a layout table around the list, headings in <th>,
        // line breaks, entities and no-break blanks inside the cells.
        QTest::newRow("web page in Windows-1252, the list inside a layout table")
            << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                          "<style>td { color: black }</style></head><body>\r\n"
                          "<table><tr><td>Banca Esempio</td></tr><tr><td>\r\n"
                          "<table border=1><tr><th>Data contabile</th><th>Data valuta</th><th>Descrizione</th><th>Importo</th></tr>\r\n"
                          "<tr><td>05/01/2026</td><td>04/01/2026</td><td>BONIFICO DA ROSSI MARIO<br>PER QUOTA &amp; TESSERA</td>"
                          "<td>1.234,56&nbsp;&euro;</td></tr>\r\n"
                          "<tr><td>07/01/2026<td>07/01/2026<td>CAFF\xC8   CENTRALE<td>-12,30\r\n"
                          "</table></td></tr></table></body></html>")
            << QStringList{QStringLiteral("4 05/01/2026 04/01/2026 1.234,56 | BONIFICO DA ROSSI MARIO PER QUOTA & TESSERA |  | "
                                          "ROSSI MARIO | "),
                           QStringLiteral("5 07/01/2026 07/01/2026 -12,30 | CAFFÈ CENTRALE |  |  | ")};
        // A BOM and leading blanks come before upper-case tags, and no charset is declared, yet
        // the curly quotes come out intact. The <i> markup is dropped, and 25.00 is written 25,00.
        QTest::newRow("web page in UTF-8 saying nothing of its encoding")
            << QByteArray("\xEF\xBB\xBF  <TABLE><TR><TD>Data</TD><TD>Descrizione</TD><TD>Importo</TD></TR>"
                          "<TR><TD>2026-02-01</TD><TD>Quota \xE2\x80\x9Csocio\xE2\x80\x9D <i>2026</i></TD><TD>25.00</TD></TR></TABLE>")
            << QStringList{QStringLiteral("2 01/02/2026 01/02/2026 25,00 | Quota “socio” 2026 |  |  | ")};
        // An HTML page with no table is refused with its own message rather than "no header".
        QTest::newRow("web page without a table")
            << QByteArray("<html><body><p>Il servizio non è disponibile.</p></body></html>")
            << QStringList{QStringLiteral("error: La pagina non contiene una tabella leggibile.")};
    }
    void textFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        // Text and web files are read through readWithHeader. The CBI and camt tests below use
        // f.statement as BankFile::fromBytes fills it.
        QCOMPARE(describe(readWithHeader(BankFile::fromBytes(bytes))), expected);
    }

    void closingBalanceOfATable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Both files end with a closing row of 1.500,25 after movements on 10/01 and 12/01.
        QTest::newRow("CSV") << QByteArray(
            "Data;Descrizione;Importo\n10/01/2026;a;1,00\n12/01/2026;b;-2,00\nSaldo contabile finale;;1.500,25\n");
        // The label spread over two columns: the amount stays in its own.
        QTest::newRow("web page") << QByteArray(
            "<table><tr><th>Data<th>Descrizione<th>Importo<tr><td>10/01/2026<td>a<td>1,00<tr><td>12/01/2026<td>b<td>-2,00"
            "<tr><td colspan=\"2\">Saldo contabile finale<td>1.500,25</table>");
    }
    void closingBalanceOfATable()
    {
        QFETCH(QByteArray, bytes);
        const BankStatement s = readWithHeader(BankFile::fromBytes(bytes));
        QVERIFY(s.closing);
        // 1.500,25 read as cents.
        QCOMPARE(s.closing->cents, 150025);
        // The label row has no date of its own, and the balance takes 12/01/2026, the last
        // movement's booking date.
        QCOMPARE(s.closing->date, QDate(2026, 1, 12));
    }

    void cbi_data()
    {
        // A 62 record: type, account, movement number, booking, value, sign, amount,
        // ABI reason, bank reference (17), description.
        const auto r62 = [](const char *num, const char *book, const char *val, const char *sign, const char *amount,
                            const char *ref, const char *desc) {
            // Fields are joined with no separator, so each argument must already have its fixed
            // width. Only the reference is padded here, to 17 characters, and every record gets
            // the same reason 048.
            return QByteArray("620012345") + num + book + val + sign + amount + "048" + QByteArray(ref).leftJustified(17, ' ') +
                   desc + "\r\n";
        };
        // A 63 record adds text to the movement with the same number. In the first row the tag YYY
        // supplies the counterparty and RI1 the extended text.
        const auto r63 = [](const char *num, const char *tag, const char *text) {
            return QByteArray("630012345") + num + tag + text + "\r\n";
        };
        // The RH record and a 61 record opening the account in EUR at 1000,00 on 010126. cbi()
        // expects this as 100000 cents dated 01/01/2026.
        const QByteArray head = " RH0300112345ESEMPIO\r\n"
                                "610012345000    EUR010126C000000001000,00\r\n";
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // The expected closing balance in cents, or -1 where no balance is checked.
        QTest::addColumn<qint64>("closing");
        QTest::newRow("movements with counterparty and reason")
            << head + r62("001", "050126", "040126", "C", "000000004377,96", "REF0001", "BONIFICO A VOSTRO FAVORE") +
                   r63("001", "YYY", "ROSSI MARIO VIA ROMA 1") + r63("001", "RI1", "QUOTA 2026") +
                   r62("002", "070126", "070126", "D", "000000000012,30", "REF0002", "PAGAMENTO POS") +
                   "640012345000310126C000000005365,66\r\nEF\r\n"
            << QStringList{QStringLiteral("3 05/01/2026 04/01/2026 4.377,96 | BONIFICO A VOSTRO FAVORE | QUOTA 2026 | "
                                          "ROSSI MARIO VIA ROMA 1 | REF0001"),
                           QStringLiteral("6 07/01/2026 07/01/2026 -12,30 | PAGAMENTO POS |  |  | REF0002")}
            << qint64(536566);
        QTest::newRow("a leading blank on every record, a bad date and a bad sign")
            << head + " " + r62("001", "310226", "310226", "C", "000000000001,00", "X", "UNO") + " " +
                   r62("002", "010326", "010326", "X", "000000000001,00", "Y", "DUE") + " " +
                   r63("002", "RI1", "NON DEVE ATTACCARSI") + " " +
                   r62("003", "020326", "020326", "D", "000000000002,50", "Z", "TRE")
            << QStringList{QStringLiteral("6 02/03/2026 02/03/2026 -2,50 | TRE |  |  | Z"),
                           QStringLiteral("!3 data non valida: \"310226\""),
                           QStringLiteral("!4 importo non valido: \"X000000000001,00\"")}
            << qint64(-1);
        QTest::newRow("another currency") << QByteArray("RH0300112345\r\n610012345000    USD010126C000000001000,00\r\n")
                                          << QStringList{QStringLiteral(
                                                 "error: Riga 2: il conto è in USD; si importano solo estratti conto in euro.")}
                                          << qint64(-1);
    }
    void cbi()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QFETCH(qint64, closing);
        const BankFile f = BankFile::fromBytes(bytes);
        // fromBytes receives no file name, so the kind is recognised from the content.
        QCOMPARE(f.kind, BankFile::Kind::Cbi);
        QCOMPARE(describe(f.statement), expected);
        // Only the first row has a 64 record. Its opening is the 1000,00 of head.
        if (closing >= 0) {
            QVERIFY(f.statement.opening);
            QCOMPARE(f.statement.opening->cents, 100000);
            QCOMPARE(f.statement.opening->date, QDate(2026, 1, 1));
            QVERIFY(f.statement.closing);
            QCOMPARE(f.statement.closing->cents, closing);
        }
    }

    void camt_data()
    {
        const auto doc = [](const char *ns, const QByteArray &entries) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:") +
                   ns + "\">\n<BkToCstmrStmt><Stmt><Acct><Id><IBAN>IT60X0542811101000000123456</IBAN></Id></Acct>\n"
                        "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt>"
                        "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2026-01-01</Dt></Dt></Bal>\n"
                        "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">5.5</Amt>"
                        "<CdtDbtInd>DBIT</CdtDbtInd><Dt><Dt>2026-01-31</Dt></Dt></Bal>\n" +
                   entries + "</Stmt></BkToCstmrStmt></Document>\n";
        };
        // A credit whose status is plain text. AddtlNtryInf gives the description, Ustrd the
        // extended text, the debtor Verdi Anna the counterparty and AcctSvcrRef the reference.
        // Neither the creditor nor the NOTPROVIDED end-to-end id appears in the expected row.
        const QByteArray credit = "<Ntry><Amt Ccy=\"EUR\">50</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
                                  "<BookgDt><Dt>2026-01-10</Dt></BookgDt><ValDt><Dt>2026-01-09</Dt></ValDt>"
                                  "<AcctSvcrRef>BANK-1</AcctSvcrRef><AddtlNtryInf>BONIFICO</AddtlNtryInf>"
                                  "<NtryDtls><TxDtls><Refs><EndToEndId>NOTPROVIDED</EndToEndId></Refs>"
                                  "<RltdPties><Dbtr><Nm>Verdi Anna</Nm></Dbtr><Cdtr><Nm>Circolo</Nm></Cdtr></RltdPties>"
                                  "<RmtInf><Ustrd>Quota 2026</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
        // A debit whose status is nested in Cd, with a DtTm booking and no value date, so the
        // value date repeats 11/01/2026. The counterparty is the creditor's name under Pty, and
        // 12.3 becomes -12,30.
        const QByteArray debit = "<Ntry><Amt Ccy=\"EUR\">12.3</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
                                 "<BookgDt><DtTm>2026-01-11T10:00:00</DtTm></BookgDt>"
                                 "<AcctSvcrRef>BANK-2</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Cdtr><Pty><Nm>Tipografia"
                                 "</Nm></Pty></Cdtr></RltdPties></TxDtls></NtryDtls></Ntry>\n";
        // A pending entry, which the version 08 row expects to be dropped without a refusal.
        const QByteArray pending = "<Ntry><Amt Ccy=\"EUR\">99.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>PDNG</Sts>"
                                   "<BookgDt><Dt>2026-01-12</Dt></BookgDt></Ntry>\n";
        // Unlike the pending entry, this and badDate are refused, each at its own line, 6 and 7.
        const QByteArray dollars = "<Ntry><Amt Ccy=\"USD\">10.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
                                   "<BookgDt><Dt>2026-01-13</Dt></BookgDt></Ntry>\n";
        const QByteArray badDate = "<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
                                   "<BookgDt><Dt>2026-02-31</Dt></BookgDt></Ntry>\n";
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        const QStringList two{QStringLiteral("6 10/01/2026 09/01/2026 50,00 | BONIFICO | Quota 2026 | Verdi Anna | BANK-1"),
                              QStringLiteral("7 11/01/2026 11/01/2026 -12,30 |  |  | Tipografia | BANK-2")};
        QTest::newRow("version 02") << doc("camt.053.001.02", credit + debit) << two;
        QTest::newRow("version 08, pending skipped") << doc("camt.053.001.08", credit + debit + pending) << two;
        QTest::newRow("another currency, impossible date")
            << doc("camt.053.001.02", dollars + badDate)
            << QStringList{QStringLiteral("!6 movimento in USD: si importano solo movimenti in euro"),
                           QStringLiteral("!7 data non valida: \"2026-02-31\"")};
        QTest::newRow("cut short") << doc("camt.053.001.02", credit).left(300)
                                   << QStringList{QStringLiteral("error: Riga 4: il file XML si interrompe prima della fine.")};
        // Well-formed XML with another root element is refused as not being a camt.053 statement.
        QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?><rss><channel/></rss>")
                                   << QStringList{QStringLiteral("error: Il file XML non è un estratto conto (camt.053).")};
    }
    void camt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const BankFile f = BankFile::fromBytes(bytes);
        QCOMPARE(describe(f.statement), expected);
        // Balances are compared only when the whole statement is accepted. That holds for the
        // first two rows, since the pending entry is skipped rather than refused.
        if (f.statement.ok() && f.statement.refused.isEmpty()) {
            QVERIFY(f.statement.opening == (BankBalance{QDate(2026, 1, 1), 100000}));
            QVERIFY(f.statement.closing == (BankBalance{QDate(2026, 1, 31), -550}));
        }
    }

    // A workbook as a bank gives it: text header, dates as serial numbers, amounts as numbers.
    void xlsx()
    {
        QTemporaryDir dir;
        const QByteArray path = (dir.path() + QStringLiteral("/lista.xlsx")).toUtf8();
        lxw_workbook *wb = workbook_new(path.constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Lista Movimenti");
        worksheet_write_string(ws, 0, 0, "Lista movimenti al 31/01/2026", nullptr);
        const char *header[] = {"Data contabile", "Data valuta", "Descrizione", "Accrediti", "Addebiti",
                                "Descrizione estesa", "Mezzo"};
        // Mezzo is written as a heading but stays empty in every row.
        for (int c = 0; c < 7; ++c)
            worksheet_write_string(ws, 2, lxw_col_t(c), header[c], nullptr);
        worksheet_write_number(ws, 3, 0, 46027, nullptr); // 05/01/2026
        // The day before 46027, read as the value date 04/01/2026.
        worksheet_write_number(ws, 3, 1, 46026, nullptr);
        worksheet_write_string(ws, 3, 2, "BONIFICO A VOSTRO FAVORE", nullptr);
        // 30 under Accrediti becomes +30,00.
        worksheet_write_number(ws, 3, 3, 30, nullptr);
        worksheet_write_string(ws, 3, 5, "BONIFICO DA NERI LUCA PER QUOTA", nullptr);
        // A booking date stored as text reads the same as a serial number.
        worksheet_write_string(ws, 4, 0, "07/01/2026", nullptr);
        worksheet_write_number(ws, 4, 1, 46029, nullptr);
        worksheet_write_string(ws, 4, 2, "COMMISSIONI", nullptr);
        // 1.5 under Addebiti becomes -1,50.
        worksheet_write_number(ws, 4, 4, 1.5, nullptr);
        worksheet_write_number(ws, 5, 0, 46030, nullptr);
        worksheet_write_string(ws, 5, 2, "TRE DECIMALI", nullptr);
        // Three decimals are refused, and the cell is quoted as 1.505.
        worksheet_write_number(ws, 5, 4, 1.505, nullptr);
        // A second sheet whose text looks like a header. The expected rows show that only the
        // first sheet is read.
        lxw_worksheet *second = workbook_add_worksheet(wb, "Altro");
        worksheet_write_string(second, 0, 0, "Data;Importo", nullptr);
        // workbook_close writes the file, so it must succeed before BankFile::load can read it.
        QVERIFY(workbook_close(wb) == LXW_NO_ERROR);
        const BankFile f = BankFile::load(QString::fromUtf8(path));
        QCOMPARE(describe(readWithHeader(f)),
                 (QStringList{QStringLiteral("4 05/01/2026 04/01/2026 30,00 | BONIFICO A VOSTRO FAVORE | BONIFICO DA NERI "
                                             "LUCA PER QUOTA | NERI LUCA | "),
                              QStringLiteral("5 07/01/2026 07/01/2026 -1,50 | COMMISSIONI |  |  | "),
                              QStringLiteral("!6 importo non valido: \"1.505\"")}));
    }

    // A legacy workbook: the same table read through FreeXL.
    void xls()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/lista.xls");
        QVERIFY(FileFaults::writeBytes(
            path, XlsFixture::workbook({{QStringLiteral("Lista movimenti")},
                                        {QStringLiteral("Data contabile"), QStringLiteral("Descrizione"), QStringLiteral("Importo")},
                                        {46027.0, QStringLiteral("BONIFICO DA ROSSI"), 50.0},
                                        {QStringLiteral("07/01/2026"), QStringLiteral("COMMISSIONI"), -2.5},
                                        {46030.0, QStringLiteral("TRE DECIMALI"), 1.505}})));
        const BankFile f = BankFile::load(path);
        QCOMPARE(describe(readWithHeader(f)),
                 (QStringList{QStringLiteral("3 05/01/2026 05/01/2026 50,00 | BONIFICO DA ROSSI |  | ROSSI | "),
                              QStringLiteral("4 07/01/2026 07/01/2026 -2,50 | COMMISSIONI |  |  | "),
                              QStringLiteral("!5 importo non valido: \"1.505\"")}));
    }

    void filesRefusedWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("link") << "link" << "è un collegamento a un altro file";
        QTest::newRow("FIFO") << "fifo" << "non è un file ordinario";
        QTest::newRow("200 MB") << "huge" << "è di 200 MB: troppo grande per essere importato";
        QTest::newRow("folder") << "folder" << "è una cartella";
        QTest::newRow("broken workbook") << "zip" << "non è una cartella di lavoro Excel leggibile";
        QTest::newRow("broken xls") << "xls" << "non è una cartella di lavoro Excel (.xls) leggibile";
    }
    void filesRefusedWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A valid CSV serves as the link's target, so in the link case only being a link can
        // refuse it.
        const QString real = dir.path() + QStringLiteral("/vero.csv");
        QVERIFY(FileFaults::writeBytes(real, "Data;Descrizione;Importo\n01/01/2026;a;1,00\n"));
        const QString path = dir.path() + QStringLiteral("/estratto");
        // Each kind puts one fault at the extension-less path: a link, a FIFO, a file of 200 MB
        // (200LL keeps the byte count 64-bit), a folder, or a few leading bytes with filler for
        // the zip and xls cases.
        if (kind == QLatin1String("link"))
            QVERIFY(FileFaults::makeLink(real, path));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(FileFaults::makeFifo(path));
        else if (kind == QLatin1String("huge"))
            QVERIFY(FileFaults::makeSparse(path, 200LL * 1024 * 1024));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("zip"))
            QVERIFY(FileFaults::writeBytes(path, QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')));
        else
            QVERIFY(FileFaults::writeBytes(path, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')));
        const BankFile f = BankFile::load(path);
        // The message is matched by containment, and the full error is printed on failure.
        QVERIFY2(f.error().contains(message), qPrintable(f.error()));
        // A file refused whole yields no rows, even with a default column mapping.
        QVERIFY(f.rows(ColumnMapping()).rows.isEmpty());
    }
};

// Generates main. The moc include below is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestBankReaders)
#include "tst_bank_readers.moc"
