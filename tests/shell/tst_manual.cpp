// The user manual as it ships: the PDF the build prints from the manual's source,
// read back with the PDF tools a user's viewer would rely on.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Starts the program and waits up to 120000 ms (two minutes) for it to finish. A timeout, a crash
// or a nonzero exit code logs the program's standard error and returns an empty string, so callers
// treat empty output as failure. Otherwise standard output is decoded as UTF-8.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished is false on a timeout. exitStatus is checked before exitCode because the
    // exit code only means something after a normal exit.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Works on a copy. It folds every run of whitespace into one space and trims both ends, so a
// page's text can be matched with startsWith and endsWith however pdftotext spaced the layout.
QString simplified(const QString &s) { return QString(s).simplified(); }

} // namespace

// QtTest runs initTestCase before the other slots. It fills pages once, and every later slot reads
// the page text from there.
class TestManual : public QObject
{
    Q_OBJECT

    QString pdf = QStringLiteral(QUINTARA_MANUAL_PDF);
    // Entry i holds page i + 1. A trailing empty chunk is dropped so that pages.size() is the page
    // count printed in the footers.
    QStringList pages; // the text of each page, whitespace folded

    // Returns the page number that the contents list after title, or 0 when the contents are not
    // found or do not name the title. Example: contents "Indice 1. Primi passi 3 2. La password 5"
    // with title "2. La password" captures 5.
    int tocPageOf(const QString &title) const
    {
        // The contents start on the page headed "Indice" and may go on over the
        // next pages, up to the page where the first chapter begins.
        QString contents;
        // contents stays empty until the "Indice" page. Each later page is appended until one
        // starts with "1. ", and the loop stops there. If no page starts with "Indice", nothing is
        // collected and the result is 0.
        for (const QString &page : pages) {
            if (page.startsWith(QStringLiteral("Indice")))
                contents = page;
            else if (!contents.isEmpty() && !page.startsWith(QStringLiteral("1. ")))
                contents += QLatin1Char(' ') + page;
            else if (!contents.isEmpty())
                break;
        }
        // The title is escaped so its "." and "'" match literally. A single space before the
        // number is enough because the page text is already whitespace-folded.
        const QRegularExpression entry(QRegularExpression::escape(title) + QStringLiteral(" (\\d+)"));
        const auto m = entry.match(contents);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

private Q_SLOTS:
    // Checks that the file exists and begins with the PDF signature before running pdftotext. The
    // "-layout" option keeps each page's physical layout, and "-" sends the text to standard
    // output with a form feed between pages.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                               QStringLiteral("-")});
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text");
        // Each chunk between form feeds is one page, folded the same way as every other comparison
        // in this test.
        for (const QString &page : text.split(QLatin1Char('\f')))
            pages.append(simplified(page));
        // When the output ends with a form feed, split leaves an empty last chunk. Kept, it would
        // count as an extra page and throw off the "Pagina i di N" totals.
        if (pages.last().isEmpty())
            pages.removeLast();
    }

    void coverAndFooters()
    {
        // The page count must be at least 12 before any footer is checked.
        QVERIFY(pages.size() >= 12);
        // pages[0] is the cover, the only page without the footer.
        QVERIFY(pages[0].startsWith(QStringLiteral("Quintara Guida all'utilizzo del software")));
        // Every page after the cover names the manual and its place in it.
        for (int i = 1; i < pages.size(); ++i)
            QVERIFY2(pages[i].endsWith(QStringLiteral("Quintara - Guida all'utilizzo del software Pagina %1 di %2")
                                           .arg(i + 1)
                                           .arg(pages.size())),
                     qPrintable(pages[i].right(80)));
    }

    // Each chapter is listed in the contents with the page it starts on, and
    // tells what a new user needs about its subject.
    void chaptersStartWhereTheContentsSay_data()
    {
        // next is the title of the chapter after this one and is empty for the last chapter. Its
        // page in the contents marks where this chapter ends.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("phrases");
        // Titles must be in the manual's order, because each row's end page comes from the title
        // that follows it.
        const QStringList titles{"1. Primi passi",
                                 "2. La password",
                                 "3. L'archivio dei Soci",
                                 "4. Foto e allegati",
                                 "5. Il registro dei movimenti",
                                 "6. La primanota e il bilancio",
                                 "7. Stampa ed esportazione",
                                 "8. Lavorare in rete tra più postazioni",
                                 "9. La copia di sicurezza",
                                 "10. Il rendiconto per cassa",
                                 "11. L'andamento dell'anno e il preventivo",
                                 "12. Le ricevute",
                                 "13. Il libro soci e gli adempimenti",
                                 "14. Messaggi e soluzioni"};
        // phrases[i] belongs to titles[i], so both lists need the same count (14). Matching is by
        // substring: "postazion" covers both "postazione" and "postazioni".
        const QList<QStringList> phrases{
            {"menu iniziale", "benvenutissimo", "Archivio Soci", "Registrazione movimenti", "Primanota e Bilancio",
             "Importa", "In scadenza", "Non mostrare più oggi"},
            {"benvenutissimo", "Cambia password", "Vecchia password", "Conferma nuova password", "unins000.dll"},
            {"Nuovo", "Salva", "Duplica", "Scadenze", "Scaduti", "Giorni preavviso", "Cerca", "ufficio provinciale",
             "Importa soci da un foglio di calcolo", "Aggiungi all'archivio", "Stampa le righe escluse"},
            {"Carica foto", "JPEG", "bitmap", "Acquisisci foto", "Accendi webcam", "Cattura foto",
             "Importa foto in scheda", "Sfoglia...", "Applica e chiudi", "Apri", "Documenti_Allegati"},
            {"Apri", "Entrata", "Uscita", "Data operazione", "Causale", "Data scadenza", "Saldato", "orologio",
             "Duplica", "Trova", "Pagatore", "Beneficiario"},
            {"Visualizza riepilogo", "Causale", "ENTRATA", "USCITA", "TOTALE ENTRATE", "TOTALE USCITE",
             "BILANCIO ENTRATE E USCITE", "Stampa primanota", "non calcolato", "non risulta"},
            {"Anteprima", "con foto", "senza foto", "Soci.xls", "Movimenti.xls", "copie"},
            {"cartella condivisa", "postazion", "chiavetta USB"},
            {"cartella Backup", "Soci.pro", ".eur", "Documenti_Allegati", "unins000.dll", "Ripristinare"},
            {"Rendiconto per cassa", "Saldato", "Dati dell'associazione", "Ente.ini", "Rendiconto.ini",
             "Applica i suggerimenti", "INCOMPLETO", "Modello D"},
            {"Andamento", "Entrate e uscite", "Cassa e banca", "Voci maggiori", "Salva immagine", "Preventivo.ini",
             "Proponi dall'anno precedente", "Preventivo e consuntivo", "PreventivoConsuntivo", "oltre"},
            {"Ricevuta", "DUPLICATO", "Erogazione liberale", "centoventi/50", "art. 83 D.Lgs. 117/2017",
             "copia per il socio / donatore"},
            {"Iscrizione", "LibroSoci.txt", "Dalle qualifiche", "recesso", "Soci in carica", "Pagina n di N",
             "LibroSoci.xlsx", "Segna come fatto", "5 per mille", "Adempimenti.ini"},
            {"password errata", "il sistema non permette di accedere", "Guida.pdf"},
        };
        // titles.value(i + 1) returns an empty string past the end, which gives the last chapter
        // an empty next. The row is named after its title.
        for (int i = 0; i < titles.size(); ++i)
            QTest::newRow(qPrintable(titles[i])) << titles[i] << titles.value(i + 1) << phrases[i];
    }
    void chaptersStartWhereTheContentsSay()
    {
        QFETCH(QString, title);
        QFETCH(QString, next);
        QFETCH(QStringList, phrases);
        // Pages are numbered from 1, as in the contents. The cover and the contents come first, so
        // a chapter must start after page 2.
        const int first = tocPageOf(title);
        QVERIFY2(first > 2, qPrintable(QStringLiteral("not in the contents: ") + title));
        QVERIFY(first <= pages.size());
        // pages is 0-based, so page n is pages[n - 1].
        QVERIFY2(pages[first - 1].startsWith(title), qPrintable(pages[first - 1].left(80)));
        // For the last chapter the end is pages.size() + 1, so the loop below still reaches the
        // final page.
        const int end = next.isEmpty() ? pages.size() + 1 : tocPageOf(next);
        QVERIFY(end > first);
        QString chapter;
        // Joins the pages from first up to the page before end. Example: chapter 3 at page 9 and
        // chapter 4 at page 12 gives pages 9, 10 and 11 joined with spaces.
        for (int p = first; p < end; ++p)
            chapter += pages[p - 1] + QLatin1Char(' ');
        for (const QString &phrase : phrases)
            QVERIFY2(chapter.contains(phrase), qPrintable(QStringLiteral("missing: ") + phrase));
    }

    // Search and copy find every line once: the text of a page never starts
    // with the last line of the page before.
    void noLineRepeatsAcrossAPageBreak()
    {
        // Runs without "-layout", so the lines come in pdftotext's reading order rather than laid
        // out as on the page.
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                               QStringLiteral("-")});
        // lines[i] holds page i + 1's nonempty, folded lines, with the footer lines left out.
        QList<QStringList> lines;
        for (const QString &page : text.split(QLatin1Char('\f'))) {
            QStringList kept;
            for (const QString &line : page.split(QLatin1Char('\n'))) {
                const QString t = line.simplified();
                // The footer is the same on every page by design.
                if (t.isEmpty() || t.startsWith(QStringLiteral("Quintara - Guida all'utilizzo del software"))
                    || t.startsWith(QStringLiteral("Pagina ")))
                    continue;
                kept.append(t);
            }
            // An empty page is still appended, so that indices stay aligned with page numbers.
            lines.append(kept);
        }
        // The split may give one more chunk than pages, because here the trailing empty chunk is
        // not removed.
        QVERIFY(lines.size() >= pages.size());
        // Compares each page's last kept line with the first three kept lines of the next page.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // A page with no kept lines has nothing to compare.
            if (lines[i].isEmpty() || lines[i + 1].isEmpty())
                continue;
            const QString last = lines[i].last();
            // contains on a QStringList tests whole-line equality. Lines of three characters or
            // fewer are exempt. i + 2 is the 1-based number of the following page: for i = 4, page
            // 5's last line is checked against page 6 and reported as "page 6".
            QVERIFY2(last.size() <= 3 || !lines[i + 1].mid(0, 3).contains(last),
                     qPrintable(QStringLiteral("page %1 repeats: %2").arg(i + 2).arg(last)));
        }
    }

    // Every picture the source names is in the PDF.
    void picturesAreEmbedded()
    {
        // QUINTARA_MANUAL_SOURCE is the manual's HTML source, the same text the PDF is printed
        // from.
        QFile source(QStringLiteral(QUINTARA_MANUAL_SOURCE));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(source.readAll());
        QSet<QString> names;
        // Captures the value of each double-quoted src attribute that immediately follows "<img".
        // The set counts a picture used twice only once.
        for (const auto &m : QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html))
            names.insert(m.captured(1));
        QVERIFY(names.size() >= 15);
        // pdfimages -list prints a table, one line per image drawn. Empty lines are skipped.
        const QStringList listed = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two heading lines, then one line per image drawn.
        QVERIFY2(listed.size() - 2 >= names.size(), qPrintable(QString::number(listed.size())));
    }
};

// The moc output is included here because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestManual)
#include "tst_manual.moc"
