/*
 * Maps the columns of a bank's table to roles and reads the rows under the header into a
 * BankStatement. detect looks for a header row among the first rows of a grid; find and keep store
 * a mapping chosen for a bank in Banche.ini, in a section named from a hash of the folded header,
 * so the same layout is recognised next time. readTable then walks the rows below the header,
 * skipping blank lines, totals and balances, refusing rows with a bad date, amount or currency,
 * and noting a closing balance when one is written.
 */
#include "ColumnMapping.h"

#include "BankText.h"

#include "common/SafeSave.h"
#include "common/IniText.h"
#include "common/FileAccess.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using Role = ColumnMapping::Role;

namespace {

// Header words as banks write them, folded; the first of a role wins.
struct HeaderWord
{
    // Stored already folded, and compared for equality with the folded header cell.
    const char *words;
    Role role;
};
// Matching is exact, so "data" and "data valuta" each match only their own entry, and a header
// with extra words matches none.
constexpr HeaderWord kHeaderWords[] = {
    {"data contabile", Role::Booking},
    {"data contabilizzazione", Role::Booking},
    {"data registrazione", Role::Booking},
    {"data operazione", Role::Booking},
    {"data", Role::Booking},
    {"data valuta", Role::Value},
    {"valuta", Role::Value},
    {"descrizione estesa", Role::Extended},
    {"dettagli", Role::Extended},
    {"dettaglio", Role::Extended},
    {"causale descrizione", Role::Extended},
    {"descrizione", Role::Description},
    {"descrizione operazione", Role::Description},
    {"operazione", Role::Description},
    {"causale", Role::Description},
    {"dare", Role::Debit},
    {"addebiti", Role::Debit},
    {"uscite", Role::Debit},
    {"avere", Role::Credit},
    {"accrediti", Role::Credit},
    {"entrate", Role::Credit},
    {"importo", Role::Amount},
    {"importo eur", Role::Amount},
    {"importo euro", Role::Amount},
    {"ordinante", Role::Counterparty},
    {"beneficiario", Role::Counterparty},
    {"ordinante beneficiario", Role::Counterparty},
    {"controparte", Role::Counterparty},
    {"riferimento", Role::Reference},
    {"riferimento banca", Role::Reference},
    {"id operazione", Role::Reference},
    {"divisa", Role::Currency},
};

// Indexed by int(Role), so the order must follow the Role enumerators, with "-" in the first
// place.
const char *const kRoleNames[ColumnMapping::kRoleCount] = {
    "-", "Data contabile", "Data valuta", "Descrizione", "Descrizione estesa", "Dare (addebiti)", "Avere (accrediti)",
    "Importo", "Controparte", "Riferimento", "Divisa"};

// A trailing "eur" or "euro" word is dropped after folding: "Importo (EUR)" folds to "importo eur"
// and ends as "importo".
QString folded(const QString &text)
{
    static const QRegularExpression currency(QStringLiteral("\\b(eur|euro)$"));
    QString f = BankText::fold(text);
    f.remove(currency);
    return f.trimmed();
}

// The payer or beneficiary a description names ("BONIFICO DA ROSSI MARIO PER ...").
QString counterpartyIn(const QString &text)
{
    // The name is taken lazily after DA, ORD, BENEF and the like, up to the next keyword such as
    // PER or RIF, a comma or semicolon, or the end: "BONIFICO DA ROSSI MARIO PER QUOTA" gives
    // "ROSSI MARIO". Matching ignores case.
    static const QRegularExpression form(
        QStringLiteral("\\b(?:DA|ORD|ORDINANTE|A FAVORE DI|BENEF|BENEFICIARIO)[:.]?\\s+(.+?)(?=\\s+(?:PER|CAUS|CAUSALE|RIF|"
                       "DATA|IBAN|ABI)\\b|[,;]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The row must already be folded; the words are matched whole, so "saldo" and "totali" count,
// while a longer word that only contains them does not.
bool isBalanceOrTotal(const QString &foldedRow)
{
    static const QRegularExpression words(QStringLiteral("\\b(saldo|saldi|totale|totali)\\b"));
    return foldedRow.contains(words);
}

} // namespace

QString ColumnMapping::roleName(Role role) { return QString::fromUtf8(kRoleNames[int(role)]); }

Role ColumnMapping::roleOfHeader(const QString &header)
{
    const QString f = folded(header);
    for (const HeaderWord &w : kHeaderWords)
        if (f == QLatin1String(w.words))
            return w.role;
    return Role::None;
}

bool ColumnMapping::usable() const { return missing().isEmpty(); }

// An empty text means usable: a date needs the booking or the value column, and an amount needs
// the Amount column or both Debit and Credit.
QString ColumnMapping::missing() const
{
    if (!columns.contains(Role::Booking) && !columns.contains(Role::Value))
        return QStringLiteral("Indicare la colonna della data.");
    if (!columns.contains(Role::Amount) && !(columns.contains(Role::Debit) && columns.contains(Role::Credit)))
        return QStringLiteral("Indicare la colonna dell'importo, oppure le due colonne Dare e Avere.");
    return {};
}

// Each of the first 60 rows is tried in turn as the header; the first one that maps a date and an
// amount is returned. Example: "Data | Data valuta | Descrizione | Importo" gives Booking, Value,
// Description, Amount.
std::optional<ColumnMapping> ColumnMapping::detect(const SheetGrid &grid)
{
    const qsizetype last = std::min<qsizetype>(grid.rows.size(), 60);
    for (qsizetype i = 0; i < last; ++i) {
        ColumnMapping m;
        m.headerRow = int(i);
        for (const QString &cell : grid.rows[i].cells) {
            Role r = roleOfHeader(cell);
            if (r != Role::None && m.columns.contains(r))
                r = Role::None; // a second column of the same kind stays unassigned
            m.columns.append(r);
        }
        if (m.usable())
            return m;
    }
    return std::nullopt;
}

// Built from the folded cells, so case, accents, punctuation and a trailing currency word do not
// change it; a change to any header cell gives another signature.
QString ColumnMapping::signature(const GridRow &header)
{
    QStringList words;
    for (const QString &c : header.cells)
        words.append(folded(c));
    return words.join(QLatin1Char('|'));
}

BankStatement readTable(const SheetGrid &grid, const ColumnMapping &m)
{
    BankStatement out;
    if (!m.usable()) {
        out.error = m.missing();
        return out;
    }
    // The booking date is preferred; a value date alone serves as the date of the row.
    const qsizetype dateCol = m.columnOf(Role::Booking) >= 0 ? m.columnOf(Role::Booking) : m.columnOf(Role::Value);
    const qsizetype valueCol = m.columnOf(Role::Value);
    const auto text = [](const GridRow &r, qsizetype c) { return c < 0 ? QString() : r.cell(c).trimmed(); };
    // A cell that holds a number is taken as a spreadsheet serial, any other as text; number()
    // gives NaN for a non-numeric cell.
    const auto dateOf = [](const GridRow &r, qsizetype c) -> std::optional<QDate> {
        if (const double n = r.number(c); !std::isnan(n))
            return BankText::dateOfSerial(n);
        return BankText::parseDate(r.cell(c));
    };
    const auto amountOf = [&](const GridRow &r, qsizetype c) -> std::optional<qint64> {
        if (const double n = r.number(c); !std::isnan(n))
            return BankText::centsOfNumber(n);
        return BankText::parseCents(r.cell(c));
    };
    for (qsizetype i = m.headerRow + 1; i < grid.rows.size(); ++i) {
        const GridRow &r = grid.rows[i];
        const QString rowText = BankText::fold(r.cells.join(QLatin1Char(' ')));
        // Rows of only blanks or punctuation fold to empty and are skipped without a refusal.
        if (rowText.isEmpty())
            continue;
        const auto refuse = [&](const QString &why) { out.refused.append({r.line, why}); };
        const QString dateText = text(r, dateCol);
        const auto date = dateOf(r, dateCol);
        // The amount cell(s) of the row: one signed column, or Dare and Avere.
        QString amountText;
        std::optional<qint64> cents;
        QString amountProblem;
        if (m.columnOf(Role::Amount) >= 0) {
            amountText = text(r, m.columnOf(Role::Amount));
            cents = amountOf(r, m.columnOf(Role::Amount));
            if (!cents)
                amountProblem = amountText.isEmpty() ? QStringLiteral("importo mancante")
                                                     : QStringLiteral("importo non valido: \"%1\"").arg(amountText);
        } else {
            const QString debitText = text(r, m.columnOf(Role::Debit));
            const QString creditText = text(r, m.columnOf(Role::Credit));
            amountText = debitText + creditText;
            // An empty side counts as zero, so a row with only Dare or only Avere filled is read.
            const auto debit = debitText.isEmpty() ? std::optional<qint64>(0) : amountOf(r, m.columnOf(Role::Debit));
            const auto credit = creditText.isEmpty() ? std::optional<qint64>(0) : amountOf(r, m.columnOf(Role::Credit));
            if (!debit)
                amountProblem = QStringLiteral("importo non valido: \"%1\"").arg(debitText);
            else if (!credit)
                amountProblem = QStringLiteral("importo non valido: \"%1\"").arg(creditText);
            else if (*debit != 0 && *credit != 0)
                amountProblem = QStringLiteral("importo sia in Dare sia in Avere");
            else if (debitText.isEmpty() && creditText.isEmpty())
                amountProblem = QStringLiteral("importo mancante");
            else
                cents = *credit != 0 ? std::llabs(*credit) : -std::llabs(*debit);
        }
        // A row with no date is checked for being a title, total or balance before it is refused.
        if (!date) {
            // Lines around the table: titles, totals, the balance.
            if (isBalanceOrTotal(rowText) || (dateText.isEmpty() && amountText.isEmpty())) {
                static const QRegularExpression closing(QStringLiteral("\\bsaldo\\b.*\\b(finale|contabile|disponibile)\\b|"
                                                                       "\\bsaldo al\\b"));
                // A closing balance needs a readable amount, wording such as "saldo finale" or
                // "saldo al", and at least one movement before it, whose booking date it takes; a
                // later matching line replaces it.
                if (cents && rowText.contains(closing) && !out.rows.isEmpty())
                    out.closing = BankBalance{out.rows.last().booking, *cents};
                continue;
            }
            refuse(dateText.isEmpty() ? QStringLiteral("data mancante")
                                      : QStringLiteral("data non valida: \"%1\"").arg(dateText));
            continue;
        }
        if (!amountProblem.isEmpty()) {
            refuse(amountProblem);
            continue;
        }
        const QString currency = text(r, m.columnOf(Role::Currency)).toUpper();
        if (!currency.isEmpty() && currency != QLatin1String("EUR") && currency != QStringLiteral("€")) {
            refuse(QStringLiteral("movimento in %1: si importano solo movimenti in euro").arg(currency));
            continue;
        }
        BankRow row;
        row.line = r.line;
        row.booking = *date;
        // The value date is read only from a column other than the date column; if it is missing
        // or unreadable, it falls back to the booking date.
        if (valueCol >= 0 && valueCol != dateCol)
            row.value = dateOf(r, valueCol).value_or(QDate());
        if (!row.value.isValid())
            row.value = row.booking;
        row.cents = *cents;
        row.description = text(r, m.columnOf(Role::Description)).simplified();
        row.extended = text(r, m.columnOf(Role::Extended)).simplified();
        row.counterparty = text(r, m.columnOf(Role::Counterparty)).simplified();
        // Without a counterparty column, the name is looked for in the extended text, or in the
        // description when that is empty.
        if (row.counterparty.isEmpty())
            row.counterparty = counterpartyIn(row.extended.isEmpty() ? row.description : row.extended);
        row.reference = text(r, m.columnOf(Role::Reference));
        out.rows.append(row);
    }
    // The error is set only when no row was either read or refused.
    if (out.rows.isEmpty() && out.refused.isEmpty())
        out.error = QStringLiteral("Il file non contiene movimenti sotto l'intestazione delle colonne.");
    return out;
}

namespace BankLayouts {

QString fileName() { return QStringLiteral("Banche.ini"); }

namespace {
// The section is "Tracciato" followed by the first twelve hex characters of the SHA-1 of the
// header's signature, so renaming or reordering a header cell gives a new section.
QString sectionOf(const GridRow &header)
{
    const QByteArray hash = QCryptographicHash::hash(ColumnMapping::signature(header).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("Tracciato %1").arg(QString::fromLatin1(hash.toHex().left(12)));
}
} // namespace

// If the file cannot be read, or has no section for this header, the result is nothing and no
// error is reported. Each entry maps a 1-based column to a role number; entries with a column
// outside the header, role 0, a role out of range or a non-numeric key such as Intestazione are
// ignored.
std::optional<ColumnMapping> find(const QString &folder, const GridRow &header, int headerIndex)
{
    const auto bytes = FileAccess::readSmallFile(folder + fileName(), IniText::kMaxFileSize, nullptr);
    if (!bytes)
        return std::nullopt;
    const IniText ini = IniText::parse(*bytes);
    const auto *s = ini.section(sectionOf(header));
    if (!s)
        return std::nullopt;
    ColumnMapping m;
    m.headerRow = headerIndex;
    // Cells beyond those given in the section keep Role::None.
    m.columns = QList<Role>(header.cells.size(), Role::None);
    for (const auto &e : s->entries) {
        bool columnOk = false, roleOk = false;
        const int column = e.key.toInt(&columnOk);
        const int role = e.value.toInt(&roleOk);
        if (columnOk && roleOk && column >= 1 && column <= m.columns.size() && role > 0 && role < ColumnMapping::kRoleCount)
            m.columns[column - 1] = Role(role);
    }
    // A stored mapping that no longer covers a date and an amount counts as not found.
    return m.usable() ? std::optional(m) : std::nullopt;
}

bool keep(const QString &folder, const GridRow &header, const ColumnMapping &mapping, QString *error)
{
    // If the file cannot be read, nothing is written and the reason goes to *error.
    const auto bytes = FileAccess::readSmallFile(folder + fileName(), IniText::kMaxFileSize, error);
    if (!bytes)
        return false;
    const IniText old = IniText::parse(*bytes);
    const QString name = sectionOf(header);
    // The file is written again whole, with this bank's section in its new form.
    IniText ini;
    // Section names are taken from the raw bracketed lines, so the other banks' sections keep the
    // order they have in the file.
    for (const QString &other : [&] {
             QStringList names;
             const QList<QByteArray> lines = bytes->split('\n');
             for (const QByteArray &l : lines) {
                 const QString t = QString::fromUtf8(l).trimmed();
                 if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
                     names.append(t.mid(1, t.size() - 2));
             }
             return names;
         }()) {
        // The section of this header is skipped, ignoring case, so that it is written only in its
        // new form below; names with no parsed section are dropped.
        if (other.compare(name, Qt::CaseInsensitive) == 0 || !old.section(other))
            continue;
        for (const auto &e : old.section(other)->entries)
            ini.add(other, e.key, e.value);
    }
    // The header text is kept for a reader of the file; find ignores it, since its key is not a
    // column number.
    ini.add(name, QStringLiteral("Intestazione"), header.cells.join(QStringLiteral(" | ")));
    for (qsizetype c = 0; c < mapping.columns.size(); ++c)
        if (mapping.columns[c] != Role::None)
            ini.add(name, QString::number(c + 1), QString::number(int(mapping.columns[c])));
    // The whole file is replaced by the rebuilt text.
    return SafeSave::saveBytes(folder + fileName(), ini.toBytes(), error);
}

} // namespace BankLayouts
