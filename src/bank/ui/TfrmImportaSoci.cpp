/*
 * Runs the dialog that turns a members' list into new cards in the members archive, using a
 * MemberImport::Session made over the archive path and today's date. The order of work is: a file
 * is read into the session, its columns can be remapped, and the fee, expiry and notice defaults
 * for rows that leave them out are pushed in. MemberRowsModel shows the resulting rows with their
 * outcome and tick. Every change reloads the model, and its rowsChanged signal refreshes the
 * summary and the Aggiungi and Stampa buttons. Aggiungi appends the ticked rows, and Stampa prints
 * those left out with their reasons.
 */
#include "TfrmImportaSoci.h"

#include "ColumnPreview.h"
#include "MemberRowsModel.h"

#include "common/ArchivePaths.h"
#include "common/Platform.h"
#include "common/TextRules.h"
#include "common/ui/FieldEdit.h"
#include "common/ui/FormBuilder.h"
#include "common/ui/TfrmGuida.h"
#include "output/ui/ReportOutput.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using Form::Kind;

TfrmImportaSoci::TfrmImportaSoci(QWidget *parent)
    : FixedDialog(QStringLiteral(" Quintara - Importa soci"), QSize(1000, 760), parent),
      m_session(ArchivePaths::members(), Platform::clock().today())
{
    auto c = Form::build(this, {
        {"imgIcona", Kind::Picture, {}, 20, 14, 44, 44, "import_members"},
        {"lblTitolo", Kind::Bold, QStringLiteral("Importa soci da un foglio di calcolo"), 76, 14, 600, 22},
        {"lblSpiega", Kind::Label, QStringLiteral("Ogni riga del file diventa una nuova scheda in fondo all'archivio "
                                                  "dei soci."), 76, 38, 900, 20},
        {"btnScegli", Kind::Button, QStringLiteral("Scegli il file..."), 20, 70, 180, 34},
        {"lblFile", Kind::Label, QStringLiteral("File CSV, XLSX o XLS con un socio per riga."), 214, 70, 766, 34},
        {"lblColonne", Kind::Bold, QStringLiteral("Colonne del file"), 20, 114, 400, 20},
        {"btnColonne", Kind::Button, QStringLiteral("Usa queste colonne"), 780, 110, 200, 28},
        {"lblPredefiniti", Kind::Bold, QStringLiteral("Per le righe che non li indicano:"), 20, 298, 270, 30},
        {"titQuota", Kind::Label, QStringLiteral("Quota €"), 292, 298, 66, 30},
        {"txtQuota", Kind::Edit, {}, 358, 298, 100, 30, nullptr, 12},
        {"titScadenza", Kind::Label, QStringLiteral("Scadenza"), 478, 298, 78, 30},
        {"txtScadenza", Kind::Edit, {}, 556, 298, 112, 30, nullptr, 10},
        {"titPreavviso", Kind::Label, QStringLiteral("Giorni di preavviso"), 688, 298, 150, 30},
        {"txtPreavviso", Kind::Edit, {}, 838, 298, 60, 30, nullptr, 3},
        {"lblRighe", Kind::Bold, QStringLiteral("Righe del file"), 20, 338, 600, 20},
        {"lblRiepilogo", Kind::Label, {}, 20, 658, 960, 40},
        {"btnAggiungi", Kind::Button, QStringLiteral("Aggiungi all'archivio"), 20, 712, 210, 36},
        {"btnStampa", Kind::Button, QStringLiteral("Stampa le righe escluse"), 246, 712, 230, 36},
        {"btnGuida", Kind::Button, QStringLiteral("Guida"), 492, 712, 110, 36},
        {"btnChiudi", Kind::Button, QStringLiteral("Chiudi"), 870, 712, 110, 36},
    });
    btnScegli = c.get<QPushButton>(QStringLiteral("btnScegli"));
    lblFile = c.get<QLabel>(QStringLiteral("lblFile"));
    btnColonne = c.get<QPushButton>(QStringLiteral("btnColonne"));
    txtQuota = c.get<FieldEdit>(QStringLiteral("txtQuota"));
    txtScadenza = c.get<FieldEdit>(QStringLiteral("txtScadenza"));
    txtPreavviso = c.get<FieldEdit>(QStringLiteral("txtPreavviso"));
    lblRiepilogo = c.get<QLabel>(QStringLiteral("lblRiepilogo"));
    btnAggiungi = c.get<QPushButton>(QStringLiteral("btnAggiungi"));
    btnStampa = c.get<QPushButton>(QStringLiteral("btnStampa"));
    btnChiudi = c.get<QPushButton>(QStringLiteral("btnChiudi"));
    lblFile->setWordWrap(true);
    lblRiepilogo->setWordWrap(true);
    txtQuota->setAllowedCharacters(QStringLiteral("0123456789,."));
    txtScadenza->setAllowedCharacters(QStringLiteral("0123456789/"));
    txtPreavviso->setAllowedCharacters(QStringLiteral("0123456789"));

    // The two tables have no kind of their own in the builder: made here, in the same places.
    tblColonne = ColumnPreview::create(this);
    // The model must exist before the table it is set on. It holds m_session by reference, which
    // lives as long as the dialog.
    m_model = new MemberRowsModel(m_session, this);
    tblSoci = ColumnPreview::rowsTable(this, QStringLiteral("tblSoci"), QRect(20, 362, 960, 290));
    tblSoci->setTextElideMode(Qt::ElideRight);
    tblSoci->setModel(m_model);

    for (auto *b : {btnScegli, btnColonne, btnAggiungi, btnStampa, btnChiudi})
        b->setAutoDefault(false);
    auto *help = c.get<QPushButton>(QStringLiteral("btnGuida"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { TfrmGuida::open(this, HelpPage::MemberImport); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(btnScegli, &QPushButton::clicked, this, &TfrmImportaSoci::btnScegliClick);
    connect(btnColonne, &QPushButton::clicked, this, &TfrmImportaSoci::btnColonneClick);
    connect(btnAggiungi, &QPushButton::clicked, this, &TfrmImportaSoci::btnAggiungiClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmImportaSoci::btnStampaClick);
    // showRows runs only through this signal, so the summary and the button states follow the
    // model.
    connect(m_model, &MemberRowsModel::rowsChanged, this, &TfrmImportaSoci::showRows);
    // Defaults are sent to the session when the user leaves a field or presses Enter, not on every
    // key.
    for (FieldEdit *e : {txtQuota, txtScadenza, txtPreavviso})
        connect(e, &QLineEdit::editingFinished, this, &TfrmImportaSoci::defaultsEdited);

    // A new member's subscription runs to the end of this year unless the list says otherwise.
    txtScadenza->setText(QStringLiteral("31/12/%1").arg(Platform::clock().today().year()));
    txtPreavviso->setText(QStringLiteral("30"));
    // At this point the session has no rows, so defaultsEdited does not take its early return and
    // the starting defaults always reach the session.
    defaultsEdited();
    showColumns();
}

TfrmImportaSoci::~TfrmImportaSoci()
{
    // Detaches the model before the dialog's children are destroyed.
    tblSoci->setModel(nullptr);
}

void TfrmImportaSoci::btnScegliClick()
{
    const QString path = UiPlatform::files().openFile(this, QStringLiteral("Scegli l'elenco dei soci"),
                                                      QStringLiteral("Elenchi (*.csv *.txt *.xlsx *.xls);;Tutti i file (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void TfrmImportaSoci::openFile(const QString &path)
{
    lblFile->setText(path);
    const bool read = m_session.open(path);
    // The model is reloaded even when reading fails, so rows from an earlier file do not stay on
    // screen.
    m_model->reload();
    showColumns();
    if (!read)
        UiPlatform::warning(this, QStringLiteral("Attenzione: il file non può essere importato.") + UiPlatform::kCrLfCrLf +
                                      m_session.error());
}

void TfrmImportaSoci::showColumns()
{
    // Unlike the bank dialog, there is no file-type test: the preview is enabled whenever the
    // session's grid has rows.
    const bool table = !m_session.grid().rows.isEmpty();
    tblColonne->setEnabled(table);
    btnColonne->setEnabled(table);
    if (!table) {
        ColumnPreview::clear(tblColonne);
        return;
    }
    QStringList names;
    for (int f = 0; f < MemberImport::kFieldCount; ++f)
        names.append(MemberImport::fieldName(MemberImport::Field(f)));
    QList<int> chosen;
    for (const MemberImport::Field f : m_session.columns().fields)
        chosen.append(int(f));
    ColumnPreview::show(tblColonne, m_session.grid(), m_session.columns().headerRow, names, chosen,
                        {int(MemberImport::Field::BirthDate), int(MemberImport::Field::Expiry)});
}

void TfrmImportaSoci::btnColonneClick()
{
    MemberImport::Columns columns;
    // The header row is kept from the current columns; only the field chosen for each column comes
    // from the preview.
    columns.headerRow = m_session.columns().headerRow;
    for (const int f : ColumnPreview::chosen(tblColonne))
        columns.fields.append(MemberImport::Field(f));
    const bool ok = m_session.setColumns(columns);
    // The model is reloaded before the warning, even on failure, to show whatever rows the session
    // kept.
    m_model->reload();
    if (!ok)
        UiPlatform::warning(this, m_session.error());
}

void TfrmImportaSoci::defaultsEdited()
{
    const MemberImport::Defaults typed{txtQuota->text(), txtScadenza->text(), txtPreavviso->text()};
    // Unchanged values are skipped only when rows already exist. With no rows yet, the defaults
    // are always sent, which is how the constructor's values reach the session.
    if (typed.fee == m_session.defaults().fee && typed.expiry == m_session.defaults().expiry &&
        typed.notice == m_session.defaults().notice && !m_session.rows().isEmpty())
        return;
    if (!m_session.setDefaults(typed)) {
        // On failure the fields keep the typed text, and the session keeps its previous defaults.
        UiPlatform::warning(this, m_session.error());
        return;
    }
    // The fee field is rewritten with the fee as the session holds it after accepting it.
    txtQuota->setText(m_session.defaults().fee);
    m_model->reload();
}

void TfrmImportaSoci::showRows()
{
    const auto n = m_session.counts();
    lblRiepilogo->setText(m_session.rows().isEmpty()
                              ? QStringLiteral("Nessuna riga da mostrare.")
                              : QStringLiteral("Righe: %1. Schede da aggiungere: %2; soci già presenti: %3; righe "
                                               "scartate: %4. Le righe spuntate diventano nuove schede.")
                                    .arg(m_session.rows().size())
                                    .arg(n.added)
                                    .arg(n.duplicate)
                                    .arg(n.refused));
    // Stampa is enabled whenever some row is not being added. For example, with 10 rows and 7
    // added, 3 rows can be printed. It stays disabled when every row is added or there are no
    // rows.
    btnAggiungi->setEnabled(n.added > 0);
    btnStampa->setEnabled(n.added < m_session.rows().size());
    tblSoci->resizeColumnToContents(MemberRowsModel::Line);
    tblSoci->setColumnWidth(MemberRowsModel::Outcome, 130);
    tblSoci->setColumnWidth(MemberRowsModel::Name, 210);
    tblSoci->setColumnWidth(MemberRowsModel::TaxCode, 150);
    tblSoci->setColumnWidth(MemberRowsModel::BirthDate, 84);
    tblSoci->setColumnWidth(MemberRowsModel::Expiry, 84);
    tblSoci->setColumnWidth(MemberRowsModel::Fee, 70);
    tblSoci->horizontalHeader()->setStretchLastSection(true);
}

void TfrmImportaSoci::btnAggiungiClick()
{
    const int n = m_session.counts().added;
    if (!UiPlatform::ask(this, QStringLiteral("Aggiungere all'archivio %1 nuove schede?").arg(n)))
        return;
    const MemberImport::Appended o = m_session.add();
    // The model is reloaded after any outcome, so the rows reflect what the session holds after
    // writing.
    m_model->reload();
    if (o.status == MemberImport::Appended::Status::Written)
        UiPlatform::information(this, MemberImport::message(o));
    else
        UiPlatform::warning(this, MemberImport::message(o));
}

void TfrmImportaSoci::btnStampaClick()
{
    // The print title carries the label's text, which is the path of the last file chosen.
    ReportOutput::printList(this, QStringLiteral("Righe non importate - ") + lblFile->text(),
                            MemberImport::refusedLines(m_session.rows()));
}
