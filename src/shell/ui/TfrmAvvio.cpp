/*
 * Builds the start screen: a white rounded panel with three columns whose illustration, banner and
 * description box all lead to the same action. The widgets come from a table passed to
 * `Form::build` and are then fetched by name to connect their clicks. The three description boxes
 * are added in a loop from their own table, which pairs each text with a column position and a
 * slot. The remaining buttons open the import, info, help and splash dialogs or the site, or emit
 * `exitRequested`.
 */
#include "TfrmAvvio.h"

#include "TfrmInfo.h"
#include "TfrmSplash.h"
#include "bank/ui/TfrmImportaSoci.h"
#include "common/Platform.h"
#include "common/ui/FormBuilder.h"
#include "common/ui/Palette.h"
#include "common/ui/PictureButton.h"
#include "common/ui/TfrmGuida.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

using Form::Kind;

namespace {

// A description box: a framed text that is part of its column's click target.
class DescriptionBox : public PictureButton
{
public:
    using PictureButton::PictureButton;

protected:
    // The button is drawn entirely here: a rounded frame whose gradient turns lighter at the top
    // while the mouse is over it, and the button text wrapped inside.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so the stroke of the 1.2 pen is not clipped at the widget's edges.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, underMouse() ? Palette::white : QColor(0xF7, 0xFA, 0xFE));
        g.setColorAt(1, Palette::paleBlue);
        p.setBrush(g);
        p.setPen(QPen(Palette::sky, 1.2));
        p.drawRoundedRect(r, 8, 8);
        QFont f = font();
        // The point size is fixed at 10 whatever font the widget has, so all three boxes wrap
        // alike.
        f.setPointSizeF(10);
        p.setFont(f);
        p.setPen(Palette::ink);
        // Text is inset from the frame and wrapped at word boundaries, top-left aligned.
        p.drawText(r.adjusted(12, 10, -12, -10), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    }
};

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : PanelScreen(QStringLiteral(" Quintara"), QSize(995, 692), parent)
{
    // A plain widget paints a style sheet background only with this attribute set.
    panel()->setAttribute(Qt::WA_StyledBackground);
    // The rule applies only to a widget whose object name is `panContainer`.
    panel()->setStyleSheet(QStringLiteral("QWidget#panContainer { background: white; border-radius: 10px; }"));
    // Each entry gives a name, kind, text, position and size within the panel, and an image name.
    // The three columns start at x 35, 357 and 679 and are 280 wide.
    auto c = Form::build(panel(), {
        {"imgInfo", Kind::PictureButton, {}, 12, 12, 36, 36, "info"},
        {"imgIcona", Kind::Picture, {}, 70, 14, 64, 64, "app_icon"},
        {"imgTitolo", Kind::Picture, {}, 287, 14, 420, 70, "title"},
        {"imgGuida", Kind::PictureButton, {}, 947, 12, 36, 36, "help"},
        {"imgSottotitolo", Kind::Picture, {}, 47, 96, 900, 44, "subtitle"},
        {"imgSoci", Kind::PictureButton, {}, 35, 162, 280, 170, "illus_soci"},
        {"btnSoci", Kind::PictureButton, {}, 35, 342, 280, 44, "banner_soci"},
        {"imgMovimenti", Kind::PictureButton, {}, 357, 162, 280, 170, "illus_movimenti"},
        {"btnMovimenti", Kind::PictureButton, {}, 357, 342, 280, 44, "banner_movimenti"},
        {"imgBilancio", Kind::PictureButton, {}, 679, 162, 280, 170, "illus_bilancio"},
        {"btnBilancio", Kind::PictureButton, {}, 679, 342, 280, 44, "banner_bilancio"},
        {"btnImportaSoci", Kind::Button, QStringLiteral("Importa soci da un foglio di calcolo"), 35, 540, 280, 32},
        {"imgSito", Kind::PictureButton, {}, 187, 590, 620, 30, "site_bar"},
        {"imgSplash", Kind::PictureButton, {}, 14, 642, 36, 36, "maker_mark"},
        {"imgEsci", Kind::PictureButton, {}, 937, 636, 44, 44, "exit"},
    });
    // Description boxes: object name, column x, text and the slot called when the box is clicked.
    const struct
    {
        const char *name;
        int x;
        QString text;
        void (TfrmAvvio::*click)();
    } boxes[] = {
        {"infSoci", 35,
         QStringLiteral("Memorizza i dati anagrafici di tutti i Soci e acquisisci la loro foto usando la tua "
                        "WebCam o importandola in formato Jpeg. Annota per ognuno di essi il numero di tessera, "
                        "la quota associativa, la scadenza dell'iscrizione ecc."),
         &TfrmAvvio::imgSociClick},
        {"infMovimenti", 357,
         QStringLiteral("Registra i movimenti di denaro in entrata e in uscita indicando la causale e le "
                        "modalità di pagamento, il pagatore e il beneficiario, la data dell'operazione ecc. "
                        "Visualizza il riepilogo dei pagamenti scaduti e non saldati."),
         &TfrmAvvio::imgMovimentiClick},
        {"infBilancio", 679,
         QStringLiteral("Riepiloga e stampa lo storico dei movimenti in dare e avere anche in base a una causale "
                        "di pagamento indicando un arco di tempo dell'anno solare. Ottieni il bilancio delle "
                        "entrate e uscite nell'intervallo selezionato."),
         &TfrmAvvio::imgBilancioClick},
    };
    for (const auto &b : boxes) {
        auto *box = new DescriptionBox(panel());
        box->setObjectName(QString::fromLatin1(b.name));
        box->setText(b.text);
        // Every box sits at y 400, between the banners, which end at 386, and the import button,
        // which starts at 540, and has its column's x and width.
        box->setGeometry(b.x, 400, 280, 124);
        // A pointer to a member slot taken from the table, so each box calls the same slot as its
        // column's picture and banner.
        connect(box, &QAbstractButton::clicked, this, b.click);
    }
    // Illustration and banner of each column are wired to the same slot, so every part of a column
    // opens the same screen.
    connect(c.get<PictureButton>(QStringLiteral("imgSoci")), &QAbstractButton::clicked, this, &TfrmAvvio::imgSociClick);
    connect(c.get<PictureButton>(QStringLiteral("btnSoci")), &QAbstractButton::clicked, this, &TfrmAvvio::imgSociClick);
    connect(c.get<PictureButton>(QStringLiteral("imgMovimenti")), &QAbstractButton::clicked, this,
            &TfrmAvvio::imgMovimentiClick);
    connect(c.get<PictureButton>(QStringLiteral("btnMovimenti")), &QAbstractButton::clicked, this,
            &TfrmAvvio::imgMovimentiClick);
    connect(c.get<PictureButton>(QStringLiteral("imgBilancio")), &QAbstractButton::clicked, this,
            &TfrmAvvio::imgBilancioClick);
    connect(c.get<PictureButton>(QStringLiteral("btnBilancio")), &QAbstractButton::clicked, this,
            &TfrmAvvio::imgBilancioClick);
    auto *importa = c.get<QPushButton>(QStringLiteral("btnImportaSoci"));
    // Auto-default off: focus alone never makes this button take the Enter key.
    importa->setAutoDefault(false);
    connect(importa, &QPushButton::clicked, this, [this] { openDialog<TfrmImportaSoci>(this); });
    connect(c.get<PictureButton>(QStringLiteral("imgInfo")), &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(c.get<PictureButton>(QStringLiteral("imgGuida")), &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(c.get<PictureButton>(QStringLiteral("imgSito")), &QAbstractButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(c.get<PictureButton>(QStringLiteral("imgSplash")), &QAbstractButton::clicked, this,
            &TfrmAvvio::imgSplashClick);
    // The exit picture is connected straight to the signal, with no slot in between.
    connect(c.get<PictureButton>(QStringLiteral("imgEsci")), &QAbstractButton::clicked, this, &TfrmAvvio::exitRequested);
}

// Closing the screen asks for exit the same way the exit picture does.
void TfrmAvvio::closeScreen() { Q_EMIT exitRequested(); }

void TfrmAvvio::imgInfoClick()
{
    // `restored` is emitted only when the info dialog reports success.
    if (TfrmInfo::run(this))
        Q_EMIT restored();
}

void TfrmAvvio::imgGuidaClick()
{
    // Help opens at the page for this screen.
    TfrmGuida::open(this, HelpPage::StartMenu);
}

// Opens the address returned by `makerSite` through the platform's shell.
void TfrmAvvio::imgSitoClick() { Platform::shell().open(QUrl(makerSite())); }

void TfrmAvvio::imgSplashClick() { openDialog<TfrmSplash>(this); }
