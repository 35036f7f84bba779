/*
 * The statement screen loads the classification and association files. For one year it shows the
 * reasons and payment methods, each with a drop-down bound to the classification, the opening
 * balance edits and the computed statement, and it offers printing, export, PDF and saving. Each
 * user change of a drop-down writes into m_classification, sets m_dirty and calls recompute, which
 * rebuilds the statement from the year cache; a valid opening edit is stored and always
 * recomputes, but sets m_dirty only when it changes the year's opening. m_filling is raised while
 * the screen sets its own controls, so those changes are not taken as the user's choices. On
 * close, unsaved changes offer a save, and a failed save keeps the screen open.
 */
#include "TfrmRendiconto.h"

#include "StatementLook.h"

#include "TfrmEnte.h"
#include "books/StatementPdf.h"
#include "common/Platform.h"
#include "common/ui/FieldEdit.h"
#include "common/ui/Palette.h"
#include "common/ui/UiPlatform.h"
#include "output/ui/PrinterOutput.h"
#include "statement/StatementReport.h"
#include "statement/StatementView.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrl>

#include <memory>

using StatementLook::cell;

void TfrmRendiconto::open(QWidget *opener)
{
    // A file that cannot be read has been reported: the screen does not open.
    const auto screen = std::make_unique<TfrmRendiconto>(opener);
    if (!screen->load())
        return;
    // The screen starts on the calendar year before the current one.
    screen->showYear(Platform::clock().today().year() - 1);
    // The unique_ptr deletes the screen once the modal run returns.
    UiPlatform::modal().run(screen.get());
}

bool TfrmRendiconto::load()
{
    const QString folder = Platform::folder().path();
    const StatementView::Files files = StatementView::readFiles(folder);
    if (!files.refusal.isEmpty()) {
        UiPlatform::error(this, files.refusal);
        return false;
    }
    m_classification = files.classification;
    m_ente = files.ente;
    if (!files.problems.isEmpty())
        UiPlatform::warning(this, files.problems);
    // The cache is built over the same folder the files were read from.
    m_cache = std::make_unique<YearCache>(folder);
    showEnte();
    return true;
}

void TfrmRendiconto::showEnte()
{
    lblEnte->setText(StatementView::enteHeading(m_ente));
}

void TfrmRendiconto::showYear(int year)
{
    m_year = year;
    txtAnno->setText(QString::number(year));
    // This covers a showYear that comes without a successful load.
    if (!m_cache)
        m_cache = std::make_unique<YearCache>(Platform::folder().path());
    // Clearing makes the year's movement files be read afresh.
    m_cache->clear();
    tblRendiconto->setHorizontalHeaderLabels(StatementView::statementHeads(year));
    const auto [total, previous] = StatementView::reasonTotalHeads(year);
    tblCausali->setHorizontalHeaderItem(RcTotal, new QTableWidgetItem(total));
    tblCausali->setHorizontalHeaderItem(RcPrevious, new QTableWidgetItem(previous));
    // The tables are filled, then the opening edits, and recompute comes last, since it uses the
    // classification both have shown.
    fillClassification();
    fillOpening();
    recompute();
}

QComboBox *TfrmRendiconto::itemCombo(int row) const
{
    return qobject_cast<QComboBox *>(tblCausali->cellWidget(row, RcItem));
}

QComboBox *TfrmRendiconto::accountCombo(int row) const
{
    return qobject_cast<QComboBox *>(tblPagamenti->cellWidget(row, PcAccount));
}

void TfrmRendiconto::fillClassification()
{
    // The previous year is read as well, for the previous-year totals column.
    m_rows = ClassificationRows::of(m_cache->get(m_year), m_cache->get(m_year - 1));
    const QList<StatementView::ReasonRow> reasons = StatementView::reasonRows(m_rows);
    const QList<StatementView::PaymentRow> payments = StatementView::paymentRows(m_rows);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    m_filling = true;
    // Setting zero rows first drops the old items and the drop-downs of the previous year.
    tblCausali->setRowCount(0);
    tblCausali->setRowCount(int(reasons.size()));
    for (int row = 0; row < reasons.size(); ++row) {
        const StatementView::ReasonRow &r = reasons.at(row);
        tblCausali->setItem(row, RcKind, cell(r.kind));
        tblCausali->setItem(row, RcReason, cell(r.causale));
        tblCausali->item(row, RcReason)->setToolTip(r.causale);
        tblCausali->setItem(row, RcCount, cell(r.count, right));
        tblCausali->setItem(row, RcTotal, cell(r.current, right));
        tblCausali->setItem(row, RcPrevious, cell(r.previous, right));
        auto *combo = new QComboBox;
        // The list opens wide enough for the items' full names.
        combo->view()->setMinimumWidth(600);
        for (const StatementView::ItemChoice &c : r.choices)
            combo->addItem(c.text, c.code);
        // The row is captured by value; itemChosen checks it against m_rows before use.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, row] { itemChosen(row); });
        tblCausali->setCellWidget(row, RcItem, combo);
        auto *s = cell(r.suggestion);
        if (!r.suggestionName.isEmpty())
            s->setToolTip(r.suggestionName);
        tblCausali->setItem(row, RcSuggestion, s);
    }
    tblPagamenti->setRowCount(0);
    tblPagamenti->setRowCount(int(payments.size()));
    for (int row = 0; row < payments.size(); ++row) {
        tblPagamenti->setItem(row, PcMethod, cell(payments.at(row).method));
        tblPagamenti->setItem(row, PcCount, cell(payments.at(row).count, right));
        auto *combo = new QComboBox;
        for (const StatementView::AccountChoice &c : StatementView::accountChoices())
            combo->addItem(c.text, int(c.account));
        connect(combo, &QComboBox::currentIndexChanged, this, [this, row] { accountChosen(row); });
        tblPagamenti->setCellWidget(row, PcAccount, combo);
        tblPagamenti->setItem(row, PcSuggestion, cell(payments.at(row).suggestion));
    }
    m_filling = false;
    // showChoices raises m_filling itself, so it runs after the fill has lowered it.
    showChoices();
}

void TfrmRendiconto::showChoices()
{
    m_filling = true;
    // The table rows match m_rows one to one, because fillClassification built them from the same
    // lists.
    for (int row = 0; row < m_rows.reasons.size(); ++row)
        itemCombo(row)->setCurrentIndex(StatementView::chosenItem(m_classification, m_rows.reasons.at(row)));
    for (int row = 0; row < m_rows.payments.size(); ++row)
        accountCombo(row)->setCurrentIndex(
            StatementView::chosenAccount(m_classification, m_rows.payments.at(row).pagamento));
    m_filling = false;
}

void TfrmRendiconto::fillOpening()
{
    m_filling = true;
    const auto [cassa, banca] = StatementView::openingTexts(m_classification, m_year);
    txtSaldoCassa->setText(cassa);
    txtSaldoBanca->setText(banca);
    m_filling = false;
}

void TfrmRendiconto::itemChosen(int row)
{
    if (m_filling || row >= m_rows.reasons.size())
        return;
    const ClassificationRows::Reason &r = m_rows.reasons.at(row);
    // Choosing "- da classificare -" stores an empty code for this reason.
    m_classification.setItem(r.side, r.causale, itemCombo(row)->currentData().toString());
    m_dirty = true;
    recompute();
}

void TfrmRendiconto::accountChosen(int row)
{
    if (m_filling || row >= m_rows.payments.size())
        return;
    m_classification.setAccount(m_rows.payments.at(row).pagamento,
                                Classification::Account(accountCombo(row)->currentData().toInt()));
    m_dirty = true;
    recompute();
}

void TfrmRendiconto::openingLeft(bool warn)
{
    if (m_filling)
        return;
    const auto typed = StatementView::typedOpening(txtSaldoCassa->text(), txtSaldoBanca->text());
    // Each edit turns red only while its own text is invalid.
    for (const auto &[edit, ok] : {std::pair{txtSaldoCassa, typed.cassaOk}, std::pair{txtSaldoBanca, typed.bancaOk}})
        edit->setStyleSheet(ok ? QString() : QStringLiteral("QLineEdit { color: %1; }").arg(Palette::red.name()));
    if (!typed.valid()) {
        // Called without warn, it only recolours and skips storing, for example while the user is
        // still typing.
        if (!warn)
            return;
        UiPlatform::warning(this, QStringLiteral("Attenzione: il saldo iniziale indicato non è un importo valido.") +
                                      UiPlatform::kLfCrLfCr +
                                      QStringLiteral("Scrivere l'importo con la virgola prima dei decimali e senza "
                                                     "punti, per esempio 1250,50."));
        (typed.cassaOk ? txtSaldoBanca : txtSaldoCassa)->setFocus();
        return;
    }
    if (StatementView::takeOpening(m_classification, m_year, typed))
        m_dirty = true;
    // The edits keep what was typed: rewriting one while the other is being
    // filled would put its text under the user's cursor.
    recompute();
}

void TfrmRendiconto::recompute()
{
    // The statement is rebuilt from scratch on every change. The cache keeps this from rereading
    // the year files each time.
    m_statement = CashStatement::compute(m_year, m_classification, m_cache->source());
    StatementLook::showLines(tblRendiconto, m_statement.lines());
    txtAvvisi->setPlainText(StatementView::notesText(m_statement));
    lblStato->setText(StatementView::statusText(m_statement));
    lblStato->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 6px; }")
                                .arg(m_statement.complete() ? Palette::green.name() : Palette::red.name()));

    lblSaldi->setText(m_statement.openingNote());
}

void TfrmRendiconto::btnAggiornaClick()
{
    // Any text that is not exactly four digits keeps the shown year unchanged.
    const auto year = StatementView::typedYear(txtAnno->text());
    if (!year) {
        UiPlatform::warning(this, QStringLiteral("Attenzione: indicare l'anno con quattro cifre."));
        txtAnno->setFocus();
        return;
    }
    showYear(*year);
}

void TfrmRendiconto::btnEnteClick()
{
    // An empty result means the association data was not saved, so the heading stays as it is.
    if (const auto saved = TfrmEnte::edit(this)) {
        m_ente = *saved;
        showEnte();
    }
}

void TfrmRendiconto::btnSuggerimentiClick()
{
    // applySuggestions returns how many entries it set. Zero means nothing changed, so the screen
    // is not marked modified.
    if (m_rows.applySuggestions(m_classification) == 0)
        return;
    m_dirty = true;
    showChoices();
    recompute();
}

// Returns whether the save succeeded, so closeEvent can stay open on failure.
bool TfrmRendiconto::btnSalvaClick()
{
    QString error;
    if (!m_classification.save(Platform::folder().path(), &error)) {
        UiPlatform::error(this, StatementView::saveRefusal(error));
        return false;
    }
    m_dirty = false;
    UiPlatform::information(this, StatementView::savedNotice());
    return true;
}

void TfrmRendiconto::btnStampaClick()
{
    PrinterOutput::current().preview(this, StatementReport::prepare(m_statement, m_ente, chkNote->isChecked()));
}

void TfrmRendiconto::btnEsportaClick()
{
    const bool workbook = optXlsx->isChecked();
    const QString name = StatementView::exportName(m_year, workbook);
    const QString path = Platform::folder().file(name);
    QString error;
    if (!StatementView::exportStatement(path, workbook, m_statement, m_ente, &error)) {
        UiPlatform::error(this, StatementView::writeRefusal(name, error));
        return;
    }
    if (UiPlatform::ask(this, StatementView::exportedQuestion(name)))
        Platform::shell().open(QUrl::fromLocalFile(path));
}

// The PDF/A the national register takes, named with the year and the tax code.
void TfrmRendiconto::btnPdfClick()
{
    const QString name = StatementPdf::fileName(m_year, m_ente.codiceFiscale);
    const QString path = Platform::folder().file(name);
    // An incomplete statement is saved as a PDF only after the user confirms.
    if (!m_statement.complete() && !UiPlatform::ask(this, StatementView::incompletePdfQuestion(m_year)))
        return;
    QString error;
    if (!StatementPdf::save(path, m_statement, m_ente, Platform::clock().today(), &error)) {
        UiPlatform::error(this, StatementView::writeRefusal(name, error));
        return;
    }
    if (UiPlatform::ask(this, StatementView::pdfSavedQuestion(name)))
        Platform::shell().open(QUrl::fromLocalFile(path));
}

void TfrmRendiconto::closeEvent(QCloseEvent *e)
{
    // Declining the question discards the changes; a failed save cancels the close.
    if (m_dirty && UiPlatform::ask(this, StatementView::leaveQuestion())) {
        if (!btnSalvaClick()) {
            e->ignore();
            return;
        }
    }
    // Cleared so that closing does not ask a second time.
    m_dirty = false;
    FixedDialog::closeEvent(e);
}
