/*
 * Holds the state of one bank-statement import for a year. open loads the file and picks column
 * roles: a layout kept for this bank, or else one detected from the header. setMapping lets the
 * user override them. proposeAgain rebuilds the statement and the proposals from the file, the
 * ledger of rows already imported, the year's unsettled movements and the learned rules. setAction
 * and setCausale adjust single proposals, counts summarises them, and record writes them and then
 * rebuilds. Failures are kept in m_error, not thrown.
 */
#include "ImportSession.h"

#include "BankText.h"

#include "common/EnteData.h"
#include "common/RecordFile.h"
#include "common/Win1252.h"

namespace {

// The movements of the year file not yet settled, the only ones a bank row may
// settle; the others are passed over without being decoded. False when the
// file cannot be read to its end.
bool readUnsettled(const QString &path, QList<StoredMovement> &out)
{
    // The slot and the encoded "no" value are computed once. Raw record bytes are compared against
    // them, so settled records are never decoded.
    static const RecordCodec::FieldSlot saldato = RecordCodec::slotOf(&TSchedaMovimento::Saldato);
    static const QByteArray no = Win1252::encode(kNo);
    RecordFile<TSchedaMovimento> file;
    if (!file.open(path, RecordFileBase::Access::Read))
        return false;
    const qint64 count = file.count();
    // A negative count makes the loop skip and the result false.
    bool whole = count >= 0;
    // position counts records in read order, starting at 1, and is stored with each movement.
    for (qint64 position = 1; whole && position <= count; ++position) {
        const char *record = file.readNextInPlace();
        // A null record stops the loop and makes the result false, even though rows read before it
        // stay in out.
        whole = record != nullptr;
        if (whole && RecordCodec::trimmedBytes(record, saldato) == QByteArrayView(no))
            out.append({position, RecordCodec::decode<TSchedaMovimento>(record)});
    }
    file.close();
    return whole;
}

} // namespace

ImportSession::ImportSession(QString folder, int year, QString yearPath)
    : m_folder(std::move(folder))
    , m_yearPath(std::move(yearPath))
{
    m_setting.year = year;
    // Without a classification, or without a non-blank denomination, the matching setting keeps
    // the value it already had.
    if (const auto c = Classification::load(m_folder))
        m_setting.bankPayment = bankPaymentOf(*c);
    if (const auto ente = EnteData::load(m_folder); ente && !ente->denominazione.trimmed().isEmpty())
        m_setting.association = ente->denominazione.trimmed();
}

bool ImportSession::open(const QString &path)
{
    // Every piece of state is reset before loading, so a failed open leaves no earlier mapping or
    // proposals behind.
    m_error.clear();
    m_mapping = ColumnMapping();
    m_statement = BankStatement();
    m_proposals.clear();
    m_file = BankFile::load(path);
    if (!m_file.error().isEmpty()) {
        m_error = m_file.error();
        return false;
    }
    if (isTable()) {
        // The columns the user chose for this bank before, else those the header names.
        for (qsizetype i = 0; i < std::min<qsizetype>(m_file.grid.rows.size(), 60); ++i)
            if (const auto kept = BankLayouts::find(m_folder, m_file.grid.rows[i], int(i))) {
                m_mapping = *kept;
                break;
            }
        // A negative headerRow means no layout was found.
        if (m_mapping.headerRow < 0)
            if (const auto found = ColumnMapping::detect(m_file.grid))
                m_mapping = *found;
        if (m_mapping.headerRow < 0) {
            // Every column is set to None, and true is returned with the message. No proposals are
            // built until the user sets a mapping.
            m_mapping.columns = QList<ColumnMapping::Role>(m_file.grid.columnCount(), ColumnMapping::Role::None);
            m_error = QStringLiteral("Le colonne del file non hanno nomi conosciuti: indicare che cosa contiene ogni "
                                     "colonna e premere \"Usa queste colonne\".");
            return true;
        }
    }
    // Files that are not tables skip the column search and keep the default mapping.
    proposeAgain();
    return true;
}

bool ImportSession::setMapping(ColumnMapping mapping, bool keep)
{
    if (!mapping.usable()) {
        m_error = mapping.missing();
        return false;
    }
    if (mapping.headerRow < 0) {
        // The header is taken to be the row just above the first row whose date column (booking,
        // else value) holds a date or a number. For example, title, blank, header, then data at
        // index 3 gives headerRow 2. Data at index 0 gives -1.
        const qsizetype dateCol = mapping.columnOf(ColumnMapping::Role::Booking) >= 0
                                      ? mapping.columnOf(ColumnMapping::Role::Booking)
                                      : mapping.columnOf(ColumnMapping::Role::Value);
        for (qsizetype i = 0; i < m_file.grid.rows.size(); ++i) {
            const GridRow &r = m_file.grid.rows[i];
            if (BankText::parseDate(r.cell(dateCol)) || !std::isnan(r.number(dateCol))) {
                mapping.headerRow = int(i) - 1;
                break;
            }
        }
    }
    m_mapping = mapping;
    m_error.clear();
    // A layout is remembered only when a header row is known, since its cells are what get kept. A
    // failure to remember only sets the message: the proposals are still rebuilt and true is
    // returned.
    if (keep && mapping.headerRow >= 0) {
        QString why;
        if (!BankLayouts::keep(m_folder, m_file.grid.rows[mapping.headerRow], mapping, &why))
            m_error = QStringLiteral("Le colonne scelte non sono state ricordate: %1").arg(why);
    }
    proposeAgain();
    return true;
}

void ImportSession::proposeAgain()
{
    m_statement = m_file.rows(m_mapping);
    // Proposals are cleared before any check, so an error never leaves stale proposals.
    m_proposals.clear();
    if (!m_statement.ok()) {
        m_error = m_statement.error;
        return;
    }
    QString why;
    const auto ledger = ImportLedger::load(m_folder, &why);
    if (!ledger) {
        m_error = QStringLiteral("L'elenco delle righe già importate non può essere letto: %1").arg(why);
        return;
    }
    QList<StoredMovement> movements;
    if (!readUnsettled(m_yearPath, movements)) {
        m_error = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio dei movimenti.");
        return;
    }
    // Rules are reloaded from the folder on every rebuild.
    m_rules = LearnedRules::load(m_folder);
    m_proposals = BankImport::propose(m_statement.rows, movements, *ledger, m_rules, m_setting);
}

void ImportSession::setAction(qsizetype row, Proposal::Action action)
{
    if (row < 0 || row >= m_proposals.size())
        return;
    Proposal &p = m_proposals[row];
    // Rows imported before, or of another year, are never registered here.
    if (p.origin == Proposal::Origin::AlreadyImported || p.origin == Proposal::Origin::OtherYear)
        return;
    // Each movement can be settled by one row only. Choosing Settle for a movement another row
    // already settles is ignored without a message.
    if (action == Proposal::Action::Settle) {
        for (const Proposal &other : m_proposals)
            if (&other != &p && other.action == Proposal::Action::Settle && other.settles == p.settles)
                return; // that movement is settled by another row
    }
    // The causale is captured before choose and restored if the row stays Create, so a causale
    // typed by the user survives re-choosing Create.
    const QString causale = p.action == Proposal::Action::Create ? p.movement.Causale : QString();
    BankImport::choose(p, action, m_rules, m_setting);
    if (action == Proposal::Action::Create && !causale.isEmpty())
        p.movement.Causale = causale;
}

void ImportSession::setCausale(qsizetype row, const QString &causale)
{
    if (row < 0 || row >= m_proposals.size() || m_proposals[row].action != Proposal::Action::Create)
        return;
    const QString t = causale.simplified();
    // A blank causale leaves the current one in place.
    if (!t.isEmpty())
        m_proposals[row].movement.Causale = t;
}

ImportSession::Counts ImportSession::counts() const
{
    Counts c;
    for (const Proposal &p : m_proposals) {
        // The origin is tested before the action, so rows already imported count as imported
        // whatever their action.
        if (p.origin == Proposal::Origin::AlreadyImported)
            ++c.imported;
        else if (p.action == Proposal::Action::Settle)
            ++c.settle;
        else if (p.action == Proposal::Action::Create)
            ++c.create;
        else
            ++c.skip;
    }
    return c;
}

ImportWrite::Outcome ImportSession::record()
{
    // A statement that was not read whole reports Nothing without writing anything.
    if (!m_statement.whole()) {
        ImportWrite::Outcome o;
        o.status = ImportWrite::Outcome::Status::Nothing;
        return o;
    }
    const ImportWrite::Outcome o = ImportWrite::write(m_yearPath, m_folder, m_proposals);
    // After a write the proposals are rebuilt from the files just updated.
    if (o.status == ImportWrite::Outcome::Status::Written || o.status == ImportWrite::Outcome::Status::Recorded)
        proposeAgain();
    return o;
}

Reconciliation ImportSession::reconcile(const QDate &date, qint64 statementCents) const
{
    QList<StoredMovement> movements;
    (void)MovementYear(m_yearPath).readAll([&movements](qint64 n) { movements.reserve(n); },
                                           [&movements](const StoredMovement &m) { movements.append(m); });
    const auto c = Classification::load(m_folder);
    // A missing classification falls back to a default-constructed one.
    return Reconciliation::compute(date, statementCents, movements, c.value_or(Classification()), m_setting.bankPayment);
}
