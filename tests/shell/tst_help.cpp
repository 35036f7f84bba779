// The help window as each screen opens it, its link to the manual, and the links
// of the information and maker's screens.
#include "support/TestPlatform.h"

#include "common/ui/PictureButton.h"
#include "members/ui/TfrmAnagrafica.h"
#include "common/HelpTexts.h"
#include "shell/ui/ScreenSet.h"
#include "shell/ui/TfrmAvvio.h"
#include "common/ui/TfrmGuida.h"
#include "shell/ui/TfrmInfo.h"
#include "shell/ui/TfrmPassword.h"
#include "shell/ui/TfrmSplash.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QUrlQuery>

#include <functional>

namespace {

// What a help window showed while it was open.
struct ShownPage
{
    // The text of the dialog's lblTitolo label.
    QString title;
    // The whole content of txtGuida as toPlainText returns it.
    QString text;
};

// Reads the title label and text box by object name. It must run from a modal handler, while the
// dialog is still open.
ShownPage read(QDialog *d)
{
    return {control<QLabel>(d, "lblTitolo")->text(), control<QPlainTextEdit>(d, "txtGuida")->toPlainText()};
}

// Bodies are stored with CRLF line ends, but toPlainText returns \n between lines, so CRLF pairs
// are folded before the two are compared.
QString shownBody(HelpPage page)
{
    return HelpTexts::body(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A program folder whose path holds blanks, as "Programmi condivisi" on a shared drive.
class SpacedFolder : public ProgramFolder
{
public:
    // Creates the nested folders with blanks in their names inside the temporary directory, so
    // path() names a folder that exists.
    SpacedFolder() { QDir(dir.path()).mkpath(QStringLiteral("Cartella con spazi/Quintara 2024")); }
    // The path ends with a slash, so the program appends a file name directly, giving …/Guida.pdf
    // in manualLinkOpensTheManualBesideTheProgram.
    QString path() const override { return dir.path() + QStringLiteral("/Cartella con spazi/Quintara 2024/"); }
    // Everything created here lives inside this temporary directory, which QTemporaryDir removes
    // by default when the object is destroyed.
    QTemporaryDir dir;
};

// Takes the first '#' in the style sheet and the seven characters from there, lowercased. For
// example, "color: #00008B;" gives "#00008b", and a sheet without '#' gives an empty string.
QString colourOf(QLabel *link)
{
    const QString sheet = link->styleSheet();
    const int at = sheet.indexOf(QLatin1Char('#'));
    return at < 0 ? QString() : sheet.mid(at, 7).toLower();
}

} // namespace

using Opener = std::function<void(TestApp &)>;
// Registering these types lets Opener and HelpPage serve as QTest data columns, which travel
// through QVariant.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(HelpPage)

class TestHelp : public QObject
{
    Q_OBJECT

    static void clickPicture(QWidget *screen, const char *name)
    {
        // Finds the button by object name and fails the check with that name if it is missing. The
        // click lands at (5, 5), inside the picture.
        auto *b = control<QAbstractButton>(screen, name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The click opens the help window modally, so any handlers already queued run on it.
    static void fromStartMenu(TestApp &app) { clickPicture(app.screens->avvio(), "imgGuida"); }

    // Opens the member card from the start screen and clicks its help button, then closes the
    // card, so the next opener starts from the start screen again.
    static void fromMemberCard(TestApp &app)
    {
        clickPicture(app.screens->avvio(), "btnSoci");
        clickPicture(app.screens->anagrafica(), "btnGuida");
        app.screens->anagrafica()->close();
    }

    // The export window opens the help page from its own help picture.
    static void fromMemberExport(TestApp &app)
    {
        clickPicture(app.screens->avvio(), "btnSoci");
        // Prepended so that it comes before the capture handlers the test has queued. It clicks
        // the export window's help picture, which opens the help page from inside that window.
        app.platform.modal.handlers.prepend([](QDialog *exportWindow) { clickPicture(exportWindow, "cmdGuida"); });
        clickPicture(app.screens->anagrafica(), "btnEsporta");
        app.screens->anagrafica()->close();
    }

private Q_SLOTS:
    // Every row opens a different page first, so a help window that kept its previous title or
    // text would fail the second check.
    void openersShowTheirOwnPage_data()
    {
        QTest::addColumn<Opener>("before");
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("title");
        QTest::addColumn<HelpPage>("page");
        QTest::newRow("start menu after member card")
            << Opener(fromMemberCard) << Opener(fromStartMenu) << "Uno sguardo a Quintara." << HelpPage::StartMenu;
        QTest::newRow("member card after start menu")
            << Opener(fromStartMenu) << Opener(fromMemberCard) << "Applicazione Archivio Soci." << HelpPage::Members;
        QTest::newRow("member export after member card")
            << Opener(fromMemberCard) << Opener(fromMemberExport)
            << "Esportazione archivio Soci in Microsoft Excel." << HelpPage::MemberExport;
        QTest::newRow("member card after member export")
            << Opener(fromMemberExport) << Opener(fromMemberCard) << "Applicazione Archivio Soci." << HelpPage::Members;
    }
    void openersShowTheirOwnPage()
    {
        QFETCH(Opener, before);
        QFETCH(Opener, opener);
        QFETCH(QString, title);
        QFETCH(HelpPage, page);
        TestApp app;
        // Starts each run on the start screen instead of the password screen.
        ScreenSet::handOver(app.screens->password(), app.screens->avvio());

        QList<ShownPage> shown;
        const auto capture = [&](QDialog *d) { shown.append(read(d)); };
        // One capture is queued before each opener, so the list ends up holding the page from
        // before and then the page from opener, in that order.
        app.platform.modal.handlers << capture;
        before(app);
        app.platform.modal.handlers << capture;
        opener(app);

        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].title != title);
        QCOMPARE(shown[1].title, title);
        QCOMPARE(shown[1].text, shownBody(page));
        // Compares the first 80 characters to prove the body changed as well, not just the title.
        QVERIFY(!shown[1].text.startsWith(shown[0].text.left(80)));
        // Both windows must be TfrmGuida opened modally, not some other dialog.
        QCOMPARE(app.platform.modal.opened.count(QStringLiteral("TfrmGuida")), 2);
        QVERIFY(app.screens->avvio()->isVisible());
    }

    // What the pages tell must hold for the program the user has in front of him.
    void pagesCoverTheirSubjects_data()
    {
        // Phrase lists are shared between rows. The start page must contain every phrase of the
        // member, movement and prima nota pages, plus its own.
        QTest::addColumn<HelpPage>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("phrases");
        const QStringList members{"Accendi webcam", "Importa foto in scheda", "Acquisisci foto", "Carica foto",
                                  "JPEG", "bitmap", "Scadenze", "Scaduti", "giorni di preavviso", "Nuovo", "Salva",
                                  "Duplica", "Allegati", "Apri", "ufficio provinciale", "IBAN", "busta", "Trova",
                                  "Anteprima", "con o senza la foto", "Stampa", ".XLS", "lente"};
        const QStringList movements{"Apri", "Nuovo", "Entrata", "Uscita", "oggi", "causale", "promemoria",
                                    "Duplica", "data di scadenza", "Soci", "codice fiscale", "partita IVA",
                                    "tre file", "Salva", "Saldato", "Trova", "orologio", "doppio clic",
                                    "stampa la scheda", ".XLS"};
        const QStringList primaNota{"Visualizza riepilogo", "nessuna causale", "ENTRATA", "USCITA", "data",
                                    "pagatore", "beneficiario", "totale delle entrate", "totale delle uscite",
                                    "bilancio", "Stampa primanota"};
        const QStringList exports{"icona di Excel", "XLS", "Libre Office", "Open Office", "Microsoft Office",
                                  "nome che si preferisce"};
        QTest::newRow("start menu")
            << HelpPage::StartMenu << "Uno sguardo a Quintara."
            << (members + movements + primaNota
                + QStringList{"rete locale", "chiavetta USB", "copia di sicurezza", "Cambia password",
                              "password benvenutissimo, digitata senza virgolette", "Buon lavoro"});
        const QStringList receipts{"RICEVUTE", "numero/anno", "DUPLICATO", "Erogazione liberale",
                                   "art. 83 D.Lgs. 117/2017", "elenco delle ricevute dell'anno"};
        QTest::newRow("member card") << HelpPage::Members << "Applicazione Archivio Soci."
                                     << members + movements + receipts;
        QTest::newRow("year chooser") << HelpPage::YearChooser << "Applicazione Registrazione Movimenti."
                                      << movements + receipts;
        QTest::newRow("movement card") << HelpPage::MovementCard << "Applicazione Registrazione Movimenti."
                                       << movements + receipts;
        QTest::newRow("prima nota") << HelpPage::PrimaNota << "Applicazione Primanota e Bilancio." << primaNota;
        QTest::newRow("member export") << HelpPage::MemberExport
                                       << "Esportazione archivio Soci in Microsoft Excel."
                                       << exports + QStringList{"schede dei Soci"};
        QTest::newRow("movement export") << HelpPage::MovementExport
                                         << "Esportazione archivio movimenti in Microsoft Excel."
                                         << exports + QStringList{"anno solare"};
        QTest::newRow("backup") << HelpPage::Backup << "Copie di sicurezza e ripristino."
                                << QStringList{"cartella Backup", "Ripristina una copia", "ultime 20 copie",
                                               "ultimi 12 mesi", "disco pieno", "danneggiata",
                                               "il ripristino si può annullare"};
        QTest::newRow("member register") << HelpPage::MemberRegister << "Libro soci e adempimenti dell'Associazione."
                                         << QStringList{"numero successivo e la data di oggi", "mai ridato",
                                                        "Pagina n di N", "LibroSoci.xlsx", "30 giugno",
                                                        "5 per mille", "Adempimenti.ini"};
        QTest::newRow("year view") << HelpPage::YearView << "Andamento dell'anno e bilancio preventivo."
                                   << QStringList{"pulsante Andamento", "anno precedente in linea",
                                                  "alla fine di ogni giorno", "Voci maggiori", "Salva immagine",
                                                  "Preventivo.ini", "non viene sovrascritto senza chiedere",
                                                  "le righe che superano il preventivo sono segnate"};
        QTest::newRow("bank statement import") << HelpPage::BankImport << "Importazione dell'estratto conto della banca."
                                               << QStringList{"Importa estratto conto", "Segna come saldato",
                                                              "Già importato", "Usa queste colonne", "Registra",
                                                              "Riconcilia"};
        QTest::newRow("member import") << HelpPage::MemberImport << "Importazione dei soci da un foglio di calcolo."
                                       << QStringList{"Importa soci", "Usa queste colonne", "Doppia", "Scartata",
                                                      "carattere di controllo", "Aggiungi all'archivio",
                                                      "Stampa le righe escluse"};
    }
    void pagesCoverTheirSubjects()
    {
        QFETCH(HelpPage, page);
        QFETCH(QString, title);
        QFETCH(QStringList, phrases);
        TestPlatform platform;
        TfrmGuida g;
        g.setPage(page);
        QCOMPARE(g.lblTitolo->text(), title);
        const QString text = g.txtGuida->toPlainText();
        for (const QString &p : phrases)
            QVERIFY2(text.contains(p), qPrintable(QStringLiteral("missing: ") + p));

        // Paragraphs are separated by one blank line, and none is empty.
        const QString body = HelpTexts::body(page);
        // No triple line break is allowed, and every \n must belong to a CRLF pair. Splitting on
        // double CRLF must then yield paragraphs that each hold text and sit on one line.
        QVERIFY(!body.contains(QStringLiteral("\r\n\r\n\r\n")));
        QCOMPARE(body.count(QLatin1Char('\n')), body.count(QStringLiteral("\r\n")));
        for (const QString &paragraph : body.split(QStringLiteral("\r\n\r\n")))
            QVERIFY(!paragraph.trimmed().isEmpty() && !paragraph.contains(QLatin1Char('\n')));
    }

    // The three paragraphs of the movement pages are the same on the chooser and the card,
    // and the member card's page goes on with them.
    void movementPagesShareTheirText()
    {
        QCOMPARE(HelpTexts::body(HelpPage::YearChooser), HelpTexts::body(HelpPage::MovementCard));
        QVERIFY(HelpTexts::body(HelpPage::Members).endsWith(HelpTexts::body(HelpPage::MovementCard)));
        QStringList titles;
        // Every page from HelpTexts::pages is listed once. Thirteen pages with twelve distinct
        // titles means exactly one pair of pages shares a title.
        for (HelpPage p : HelpTexts::pages())
            titles << HelpTexts::title(p);
        QCOMPARE(titles.size(), 13);
        titles.removeDuplicates();
        QCOMPARE(titles.size(), 12); // the chooser and the card share theirs
    }

    void startPageScrollsToItsEnd()
    {
        TestApp app;
        ScreenSet::handOver(app.screens->password(), app.screens->avvio());
        bool checked = false;
        // All checks run inside the handler, while the modal help window is open and laid out.
        app.platform.modal.handlers << [&](QDialog *d) {
            auto *text = control<QPlainTextEdit>(d, "txtGuida");
            QVERIFY(text->isReadOnly());
            // The fixed 625×350 size is what makes the start page overflow and show a scroll bar.
            QCOMPARE(text->size(), QSize(625, 350));
            QScrollBar *bar = text->verticalScrollBar();
            QVERIFY(bar->isVisible());
            QVERIFY(bar->maximum() > 0);
            // A point 4 pixels in from the viewport's lower-left corner. cursorForPosition gives
            // the block drawn there, which is the line the user sees at the bottom.
            const QPoint bottomLeft(4, text->viewport()->height() - 4);
            const QString lastLine = text->document()->lastBlock().text();
            QCOMPARE(lastLine, QStringLiteral("Buon lavoro con Quintara!"));
            // Before scrolling, the last line must not be visible, or the scroll check below would
            // prove nothing.
            QVERIFY(text->cursorForPosition(bottomLeft).block().text() != lastLine);

            // The wheel walks the page down to its last line.
            for (int i = 0; i < 400 && bar->value() < bar->maximum(); ++i) {
                QWheelEvent wheel(QPointF(100, 100), text->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(text->viewport(), &wheel);
            }
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(text->cursorForPosition(bottomLeft).block().text(), lastLine);
            checked = true;
        };
        clickPicture(app.screens->avvio(), "imgGuida");
        // Fails if the help window never opened, since the handler's checks would otherwise be
        // skipped silently.
        QVERIFY(checked);
    }

    void manualLinkOpensTheManualBesideTheProgram_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("link text") << "lnkWeb";
        QTest::newRow("pdf icon") << "imgPDF";
    }
    void manualLinkOpensTheManualBesideTheProgram()
    {
        QFETCH(QString, target);
        TestPlatform platform;
        SpacedFolder spaced;
        // Points the program folder at the spaced temporary folder and clears it again at the end,
        // so later tests do not see this folder.
        Platform::setFolder(&spaced);
        TfrmGuida g;
        g.setPage(HelpPage::Members);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto *link = control<QLabel>(&g, "lnkWeb");
        QCOMPARE(link->text(), QStringLiteral("Visualizza guida in formato PDF"));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // The colour the link has at rest.
        QCOMPARE(colourOf(link), QStringLiteral("#00008b"));

        QWidget *w = g.findChild<QWidget *>(target);
        QVERIFY(w);
        // Pressing changes the link to its pressed colour, but nothing opens until the button is
        // released.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(colourOf(link), QStringLiteral("#ff8c00"));
        QVERIFY(platform.shell.opened.isEmpty());
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(colourOf(link), QStringLiteral("#00008b"));

        QCOMPARE(platform.shell.opened.size(), 1);
        const QUrl opened = platform.shell.opened[0];
        QVERIFY(opened.isLocalFile());
        // The manual is looked up as Guida.pdf beside the program, with the blanks in the folder
        // names kept in the local path.
        QCOMPARE(opened.toLocalFile(), spaced.dir.path() + QStringLiteral("/Cartella con spazi/Quintara 2024/Guida.pdf"));
        // The manual is missing here: the page stays open all the same.
        QVERIFY(g.isVisible());
        Platform::setFolder(nullptr);
    }

    void closeButtonClosesThePage()
    {
        TestPlatform platform;
        TfrmGuida g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // With no setPage call, the window shows its default title.
        QCOMPARE(g.lblTitolo->text(), QStringLiteral("Argomento della guida."));
        QTest::mouseClick(g.btnChiudi, Qt::LeftButton);
        QVERIFY(!g.isVisible());
    }

    // The information screen is checked through lnkWeb and imgEmail, and the maker's screen
    // through lnkWeb and imgWeb. Both targets on a screen must open the same link and recolour
    // lnkWeb.
    void infoAndMakerLinks_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("target");
        for (const char *t : {"lnkWeb", "imgEmail"})
            QTest::newRow(qPrintable(QStringLiteral("information, ") + QLatin1String(t))) << "info" << t;
        for (const char *t : {"lnkWeb", "imgWeb"})
            QTest::newRow(qPrintable(QStringLiteral("maker, ") + QLatin1String(t))) << "maker" << t;
    }
    void infoAndMakerLinks()
    {
        QFETCH(QString, screen);
        QFETCH(QString, target);
        TestPlatform platform;
        std::unique_ptr<QDialog> d;
        if (screen == QLatin1String("info"))
            d = std::make_unique<TfrmInfo>();
        else
            d = std::make_unique<TfrmSplash>();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        auto *link = control<QLabel>(d.get(), "lnkWeb");
        QWidget *w = d->findChild<QWidget *>(target);
        QVERIFY(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(colourOf(link), QStringLiteral("#ff8c00"));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(colourOf(link), QStringLiteral("#00008b"));
        // Exactly one link is opened, and only on release.
        QCOMPARE(platform.shell.opened.size(), 1);
        const QUrl url = platform.shell.opened[0];

        if (screen == QLatin1String("info")) {
            QCOMPARE(link->text(), TfrmInfo::makerEmail());
            QCOMPARE(url.scheme(), QStringLiteral("mailto"));
            QCOMPARE(url.path(), TfrmInfo::makerEmail());
            // The subject and body are read fully decoded, so percent-encoded blanks compare as
            // plain text.
            const QUrlQuery query(url);
            QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                     QStringLiteral("Software Quintara"));
            QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                     QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
        } else {
            QCOMPARE(link->text(), TfrmAvvio::makerSite());
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            // The whole opened URL must equal the site shown in the link text.
            QCOMPARE(url, QUrl(TfrmAvvio::makerSite()));
        }
        // Following a link leaves the dialog open, and only the close button hides it.
        QVERIFY(d->isVisible());
        QTest::mouseClick(control<QPushButton>(d.get(), "btnChiudi"), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }
};

// QTEST_MAIN sets up the application object the widgets under test need.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
