/*
 * Imports a member list from a table into the member archive. Columns::detect, or the user,
 * assigns a Field to each column. propose turns each data row into a TSchedaSocio through
 * fillCard. It refuses rows with invalid or unstorable values and marks as duplicates those
 * matching an archive card or an earlier row, by tax code or by name plus birth date. append
 * writes the kept cards as one raw block, and only if the archive still holds the card count read
 * at proposal time. Session ties these steps together, re-proposing after each change.
 */
#include "MemberImport.h"

#include "BankFile.h"
#include "BankText.h"

#include "checks/IbanCheck.h"
#include "checks/TaxCodeCheck.h"
#include "checks/VatNumberCheck.h"
#include "common/RecordFile.h"
#include "common/TextRules.h"
#include "common/Win1252.h"
#include "members/MemberArchive.h"
#include "members/MemberCardRules.h"

#include <QHash>

#include <cmath>

namespace MemberImport {

namespace {

using S = TSchedaSocio;

// Matching is on the whole folded header text, not on a word within it.
struct HeaderWord
{
    const char *words;
    Field field;
};
// Header words as member lists write them, folded.
constexpr HeaderWord kHeaderWords[] = {
    {"cognome e nome", Field::Name},    {"nome e cognome", Field::Name},     {"cognome nome", Field::Name},
    {"nome cognome", Field::Name},      {"nominativo", Field::Name},         {"socio", Field::Name},
    {"denominazione", Field::Name},     {"ragione sociale", Field::Name},    {"cognome", Field::Surname},
    {"nome", Field::FirstName},         {"tessera", Field::Card},            {"n tessera", Field::Card},
    {"numero tessera", Field::Card},    {"tessera n", Field::Card},          {"n socio", Field::Card},
    {"matricola", Field::Card},         {"quota", Field::Fee},               {"quota associativa", Field::Fee},
    {"quota annuale", Field::Fee},      {"importo quota", Field::Fee},       {"luogo di nascita", Field::BirthPlace},
    {"luogo nascita", Field::BirthPlace}, {"nato a", Field::BirthPlace},     {"comune di nascita", Field::BirthPlace},
    {"data di nascita", Field::BirthDate}, {"data nascita", Field::BirthDate}, {"nato il", Field::BirthDate},
    {"nascita", Field::BirthDate},      {"codice fiscale", Field::TaxCode},  {"cod fiscale", Field::TaxCode},
    {"cod fisc", Field::TaxCode},       {"cf", Field::TaxCode},              {"c f", Field::TaxCode},
    {"partita iva", Field::VatNumber},  {"p iva", Field::VatNumber},         {"piva", Field::VatNumber},
    {"indirizzo", Field::Address},      {"via", Field::Address},             {"residenza", Field::Address},
    {"indirizzo di residenza", Field::Address}, {"incarico ricoperto", Field::Office},
    {"citta", Field::City},             {"comune", Field::City},             {"localita", Field::City},
    {"comune di residenza", Field::City}, {"provincia", Field::Province},    {"prov", Field::Province},
    {"pr", Field::Province},            {"cap", Field::Postcode},            {"qualifica", Field::Qualification},
    {"qualifiche", Field::Qualification}, {"categoria", Field::Qualification}, {"professione", Field::Qualification},
    {"carica", Field::Office},          {"ruolo", Field::Office},            {"incarico", Field::Office},
    {"iban", Field::Iban},              {"note", Field::Notes},              {"annotazioni", Field::Notes},
    {"scadenza", Field::Expiry},        {"data scadenza", Field::Expiry},    {"data di scadenza", Field::Expiry},
    {"scadenza iscrizione", Field::Expiry}, {"scadenza abbonamento", Field::Expiry}, {"preavviso", Field::Notice},
    {"giorni di preavviso", Field::Notice}, {"giorni preavviso", Field::Notice}, {"telefono", Field::Phone},
    {"cellulare", Field::Phone},        {"tel", Field::Phone},               {"recapito", Field::Phone},
    {"recapito telefonico", Field::Phone}, {"email", Field::Email},          {"e mail", Field::Email},
    {"mail", Field::Email},             {"posta elettronica", Field::Email},
};

// Indexed by int(Field), so the order must follow the Field enumeration, starting with None.
const char *const kFieldNames[kFieldCount] = {
    "-", "Cognome e nome", "Cognome", "Nome", "N. tessera", "Quota associativa", "Luogo di nascita",
    "Data di nascita", "Codice fiscale", "Partita IVA", "Indirizzo", "Città", "Provincia", "CAP", "Qualifica",
    "Carica", "IBAN", "Note", "Scadenza", "Giorni di preavviso", "Telefono", "E-mail"};

// Where each field goes on the card; the name, built from up to two columns, is set apart.
QString S::*cardField(Field f)
{
    // Name, Surname and FirstName return null, so the second loop in fillCard skips them.
    switch (f) {
    case Field::Card: return &S::Cittadinanza;
    case Field::Fee: return &S::Stipendio;
    case Field::BirthPlace: return &S::Luogo;
    case Field::BirthDate: return &S::DataNasc;
    case Field::TaxCode: return &S::CodFisc;
    case Field::VatNumber: return &S::PartitaIva;
    case Field::Address: return &S::Indirizzo;
    case Field::City: return &S::Citta;
    case Field::Province: return &S::Prov;
    case Field::Postcode: return &S::Cap;
    case Field::Qualification: return &S::Qualifiche;
    case Field::Office: return &S::Familiari;
    case Field::Iban: return &S::Iban;
    case Field::Notes: return &S::Note;
    case Field::Expiry: return &S::DataSca;
    case Field::Notice: return &S::Preavviso;
    case Field::Phone: return &S::Recapito;
    case Field::Email: return &S::Email;
    case Field::None:
    case Field::Name:
    case Field::Surname:
    case Field::FirstName: break;
    }
    return nullptr;
}

QString quoted(const QString &text) { return QStringLiteral("«%1»").arg(text); }

// A cell as text: a spreadsheet's whole number without decimals, anything else trimmed.
QString cellText(const GridRow &row, qsizetype column)
{
    const double n = row.number(column);
    // E.g. 123.0 becomes "123", while 12.5 or a text cell falls through to the trimmed text. The
    // 1e15 bound keeps the value inside the qint64 conversion.
    if (!std::isnan(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return QString::number(qint64(n));
    return TextRules::trim(row.cell(column)).simplified();
}

// A date of the card, dd/mm/yyyy; empty for an empty cell, nothing when no real day.
std::optional<QString> cardDate(const GridRow &row, qsizetype column, bool birth, const QDate &today)
{
    // A numeric cell is read as a spreadsheet serial, with a different base year for birth dates
    // and for expiry.
    const double serial = row.number(column);
    std::optional<QDate> d;
    if (!std::isnan(serial)) {
        // Members born before 1950 are many: their serials count from 1900.
        d = BankText::dateOfSerial(serial, birth ? 1900 : 1950);
    } else {
        const QString text = TextRules::trim(row.cell(column));
        if (text.isEmpty())
            return QString();
        QString normal = text;
        normal.replace(QLatin1Char('.'), QLatin1Char('/'));
        // Dots become slashes, and so do dashes, but only in short day-first forms: "3-4-1980"
        // becomes "3/4/1980", while "1980-04-03" keeps its dashes because the first dash is at
        // index 4.
        if (normal.size() <= 10 && normal.count(QLatin1Char('-')) == 2 && normal.indexOf(QLatin1Char('-')) <= 2)
            normal.replace(QLatin1Char('-'), QLatin1Char('/'));
        d = BankText::parseDate(normal);
        // dd/mm/yy is read as 20yy; a birth day cannot lie ahead.
        if (d && birth && d->year() >= 2000 && normal.size() <= 8 && *d > today)
            d = d->addYears(-100);
    }
    if (!d)
        return std::nullopt;
    return TextRules::formatDate(*d);
}

// A fee keeps the decimals a card keeps (up to four, as the archive's own export
// writes them): a number cell as it is, a text as a bank amount ("1.200,00 €")
// or in the card's own form ("12,345").
std::optional<QString> cardFee(const GridRow &row, qsizetype column)
{
    // The number is NaN for a text cell, so the optional always holds a value here.
    std::optional<double> fee = row.number(column);
    if (std::isnan(*fee)) {
        const QString text = row.cell(column);
        const auto cents = BankText::parseCents(text);
        // The bank form is tried first: "1.200,00 €" gives 120000 cents, hence 1200.0. Otherwise
        // the card's own amount form is tried.
        fee = cents ? std::optional(double(*cents) / 100.0) : TextRules::parseAmount(text);
    }
    // Only the integer part is checked against the amount range, so a very large fee is refused.
    if (!fee || *fee < 0 || !BankText::centsOfNumber(std::trunc(*fee))) // negative, or beyond any amount
        return std::nullopt;
    return TextRules::normaliseFee(TextRules::formatGeneral(*fee));
}

QString nameKey(const QString &name, const QString &birthDate)
{
    // An empty key when either part is missing, so a row with no birth date is never matched by
    // name.
    return name.isEmpty() || birthDate.isEmpty() ? QString() : BankText::fold(name) + QLatin1Char('|') + birthDate;
}

// The card a row makes, or why it cannot be one.
std::optional<QString> fillCard(const GridRow &row, const Columns &columns, const Defaults &defaults,
                                const QDate &today, TSchedaSocio &card)
{
    // The name first, so that a row refused for another field still says whose it is.
    QString surname, first;
    for (qsizetype c = 0; c < columns.fields.size(); ++c) {
        const Field f = columns.fields[c];
        // With several Name columns, the last one assigned wins, even if empty.
        if (f == Field::Name)
            card.Dipendente = cellText(row, c);
        else if (f == Field::Surname)
            surname = cellText(row, c);
        else if (f == Field::FirstName)
            first = cellText(row, c);
    }
    if (card.Dipendente.isEmpty())
        card.Dipendente = (surname + QLatin1Char(' ') + first).trimmed();
    if (card.Dipendente.isEmpty())
        return QStringLiteral("manca il cognome e nome.");

    for (qsizetype c = 0; c < columns.fields.size(); ++c) {
        const Field f = columns.fields[c];
        QString S::*const target = cardField(f);
        // cellText only decides whether the cell is empty; dates and fees read the cell
        // themselves.
        const QString text = cellText(row, c);
        if (!target || text.isEmpty())
            continue;
        switch (f) {
        case Field::BirthDate:
        case Field::Expiry: {
            const auto date = cardDate(row, c, f == Field::BirthDate, today);
            if (!date)
                return QStringLiteral("%1 %2 non è una data valida.").arg(fieldName(f), quoted(row.cell(c)));
            card.*target = *date;
            break;
        }
        case Field::Fee: {
            const auto fee = cardFee(row, c);
            if (!fee)
                return QStringLiteral("quota %1 non leggibile.").arg(quoted(row.cell(c)));
            card.Stipendio = *fee;
            break;
        }
        case Field::TaxCode:
        case Field::VatNumber:
        case Field::Iban:
        case Field::Province: {
            // E.g. "ab 12" becomes "AB12".
            QString code = text.toUpper();
            code.remove(QLatin1Char(' '));
            card.*target = code;
            break;
        }
        default: card.*target = text; break;
        }
    }
    // Defaults fill only fields the row left empty, so a row's own fee or expiry always wins.
    if (card.Stipendio.isEmpty())
        card.Stipendio = defaults.fee;
    if (card.DataSca.isEmpty())
        card.DataSca = defaults.expiry;
    if (card.Preavviso.isEmpty())
        card.Preavviso = defaults.notice;

    if (!card.CodFisc.isEmpty()) {
        // A tax-code cell that holds a VAT number is checked as one.
        const bool valid = MemberCardRules::isVatNumber(card.CodFisc) ? VatNumberCheck::isValid(card.CodFisc)
                                                                       : TaxCodeCheck::isValid(card.CodFisc);
        if (!valid)
            return QStringLiteral("codice fiscale %1 non valido.").arg(quoted(card.CodFisc));
    }
    if (!card.PartitaIva.isEmpty() && !VatNumberCheck::isValid(card.PartitaIva))
        return QStringLiteral("partita IVA %1 non valida.").arg(quoted(card.PartitaIva));
    // IbanCheck gives the ISO 13616 mod-97 remainder, which is 1 for a valid IBAN.
    if (!card.Iban.isEmpty() && IbanCheck::remainder(card.Iban) != 1)
        return QStringLiteral("IBAN %1 non valido.").arg(quoted(card.Iban));
    // The notice must be digits only. An empty notice skips the check.
    bool digits = !card.Preavviso.isEmpty();
    for (const QChar ch : card.Preavviso)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!card.Preavviso.isEmpty() && !digits)
        return QStringLiteral("giorni di preavviso %1 non leggibili.").arg(quoted(card.Preavviso));

    // Every card field, set from the file or from a default, must fit its capacity and be
    // encodable in Windows-1252. E.g. 45 characters in a 40-character field are quoted as their
    // first 40 plus an ellipsis.
    for (const auto &field : TSchedaSocio::fields()) {
        const QString &text = card.*field.member;
        if (text.size() > field.capacity)
            return QStringLiteral("%1 più lungo di %2 caratteri.")
                .arg(quoted(text.left(field.capacity) + QStringLiteral("…")))
                .arg(field.capacity);
        if (!Win1252::canEncode(text))
            return QStringLiteral("%1 contiene caratteri che l'archivio non può conservare.").arg(quoted(text.left(40)));
    }
    if (const auto problem = MemberCardRules::checkForSave(card)) {
        // The prefix is stripped and the line breaks are joined, so the message reads as one row
        // reason.
        QString why = problem->message;
        why.remove(QStringLiteral("Attenzione: "));
        return why.replace(QStringLiteral("\n\r\n\r"), QStringLiteral(" "));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> normalise(Defaults &d)
{
    d.fee = TextRules::trim(d.fee);
    if (!d.fee.isEmpty()) {
        // E.g. "25,00" gives 2500 cents, rewritten with two decimals and then normalised. Negative
        // or unreadable amounts are refused.
        const auto cents = BankText::parseCents(d.fee);
        if (!cents || *cents < 0)
            return QStringLiteral("Attenzione: indicare la quota associativa, per esempio 25,00.");
        d.fee = TextRules::normaliseFee(TextRules::formatTwoDecimals(double(*cents) / 100.0));
    }
    d.expiry = TextRules::trim(d.expiry);
    // An empty expiry is allowed.
    if (!d.expiry.isEmpty() && !TextRules::isValidDate(d.expiry))
        return QStringLiteral("Attenzione: la data di scadenza %1 non esiste: indicarla nel formato gg/mm/aaaa.")
            .arg(d.expiry);
    d.notice = TextRules::trim(d.notice);
    // An empty notice passes the loop unchanged.
    for (const QChar ch : d.notice)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QStringLiteral("Attenzione: indicare i giorni di preavviso con un numero.");
    return std::nullopt;
}

QString fieldName(Field field) { return QString::fromUtf8(kFieldNames[int(field)]); }

Field fieldOfHeader(const QString &header)
{
    // Unknown or partial headers give None.
    const QString f = BankText::fold(header).trimmed();
    for (const HeaderWord &w : kHeaderWords)
        if (f == QLatin1String(w.words))
            return w.field;
    return Field::None;
}

QString Columns::missing() const
{
    // A Name column, or at least a Surname column, is enough.
    if (fields.contains(Field::Name) || fields.contains(Field::Surname))
        return {};
    return QStringLiteral("Indicare la colonna del cognome e nome, oppure le due colonne Cognome e Nome.");
}

std::optional<Columns> Columns::detect(const SheetGrid &grid)
{
    // Only the first 60 rows are tried as the header.
    const qsizetype last = std::min<qsizetype>(grid.rows.size(), 60);
    for (qsizetype i = 0; i < last; ++i) {
        Columns c;
        c.headerRow = int(i);
        int known = 0;
        for (const QString &cell : grid.rows[i].cells) {
            Field f = fieldOfHeader(cell);
            if (f != Field::None && c.fields.contains(f))
                f = Field::None; // a second column of the same field stays unassigned
            known += f != Field::None;
            c.fields.append(f);
        }
        // One word alone ("Socio") may be a member's name in a data row.
        if (c.missing().isEmpty() && known >= 2)
            return c;
    }
    return std::nullopt;
}

QList<Row> propose(const SheetGrid &grid, const Columns &columns, const Defaults &defaults,
                   const QList<Known> &archive, const QDate &today)
{
    // Both indexes start with archive cards and then grow with the file's rows, so archive cards
    // take precedence.
    QHash<QString, Known> byCode, byName;
    for (const Known &k : archive) {
        // The first card of a member names it.
        if (!k.taxCode.isEmpty() && !byCode.contains(k.taxCode))
            byCode.insert(k.taxCode, k);
        if (const QString key = nameKey(k.name, k.birthDate); !key.isEmpty() && !byName.contains(key))
            byName.insert(key, k);
    }
    QList<Row> rows;
    // Data starts after the header, or at row 0 when headerRow is negative.
    for (qsizetype i = std::max(0, columns.headerRow + 1); i < grid.rows.size(); ++i) {
        const GridRow &g = grid.rows[i];
        // Blank rows produce no Row at all.
        if (std::all_of(g.cells.cbegin(), g.cells.cend(), [](const QString &c) { return c.trimmed().isEmpty(); }))
            continue;
        Row row;
        row.line = g.line;
        // Refused rows are listed unkept and never enter the indexes, so a later copy of a refused
        // row is not marked a duplicate.
        if (const auto why = fillCard(g, columns, defaults, today, row.card)) {
            row.status = Row::Status::Refused;
            row.reason = *why;
            row.keep = false;
            rows.append(row);
            continue;
        }
        const QString key = nameKey(row.card.Dipendente, row.card.DataNasc);
        std::optional<Known> holder;
        // A tax-code match is preferred over a name and birth-date match.
        if (!row.card.CodFisc.isEmpty() && byCode.contains(row.card.CodFisc))
            holder = byCode.value(row.card.CodFisc);
        else if (!key.isEmpty() && byName.contains(key))
            holder = byName.value(key);
        if (holder) {
            row.status = Row::Status::Duplicate;
            row.keep = false;
            // position is positive for an archive card and 0 for an earlier row of the file, which
            // is named by its line.
            row.reason = holder->position > 0
                             ? QStringLiteral("già in archivio: scheda n. %1 (%2).").arg(holder->position).arg(holder->name)
                             : QStringLiteral("stesso socio della riga %1 del file.").arg(holder->line);
        }
        // A later row of the same member is a double of this one.
        const Known self{0, row.line, row.card.Dipendente, row.card.CodFisc, row.card.DataNasc};
        // Duplicates are added as well, but only where no entry exists yet, so the first holder
        // keeps the key.
        if (!self.taxCode.isEmpty() && !byCode.contains(self.taxCode))
            byCode.insert(self.taxCode, self);
        if (!key.isEmpty() && !byName.contains(key))
            byName.insert(key, self);
        rows.append(row);
    }
    return rows;
}

ArchiveResult<QList<Known>> knownMembers(const QString &archivePath)
{
    QList<Known> known;
    const auto read = MemberArchive(archivePath).readAll([&](qint64 count) { known.reserve(count); },
                                                         [&](const StoredMember &m) {
                                                             // The tax code is uppercased to match codes as
                                                             // fillCard writes them.
                                                             known.append({m.position, 0, TextRules::trim(m.record.Dipendente),
                                                                           TextRules::trim(m.record.CodFisc).toUpper(),
                                                                           TextRules::trim(m.record.DataNasc)});
                                                         });
    if (!read)
        return ArchiveResult<QList<Known>>::failure(read.error());
    return ArchiveResult<QList<Known>>::success(std::move(known));
}

Appended append(const QString &archivePath, const QList<Row> &rows, qint64 knownCount)
{
    Appended o;
    QByteArray block;
    int count = 0;
    // Only kept, non-refused rows are encoded. With none, o is returned as constructed.
    for (const Row &r : rows)
        if (r.keep && r.status != Row::Status::Refused) {
            block += RecordCodec::encode(r.card);
            ++count;
        }
    if (count == 0)
        return o;
    RecordFile<TSchedaSocio> file;
    const auto failed = [&] {
        o.status = Appended::Status::Failed;
        o.reason = file.errorString();
        return o;
    };
    if (!file.open(archivePath, RecordFileBase::Access::Write))
        return failed();
    const qint64 now = file.count();
    if (now < 0)
        return failed();
    // The archive count must still equal the number of cards read when proposing. Otherwise
    // nothing is written and Changed is reported.
    if (now != knownCount) {
        o.status = Appended::Status::Changed;
        return o;
    }
    if (!file.appendRaw(block, &o.first))
        return failed();
    file.close();
    o.status = Appended::Status::Written;
    // E.g. first 120 and 3 cards give last 122.
    o.last = o.first + count - 1;
    return o;
}

QString message(const Appended &o)
{
    switch (o.status) {
    case Appended::Status::Written:
        // One card gets the singular wording.
        return o.count() == 1 ? QStringLiteral("È stata aggiunta all'archivio 1 scheda (n. %1).").arg(o.first)
                              : QStringLiteral("Sono state aggiunte all'archivio %1 schede (dalla n. %2 alla n. %3).")
                                    .arg(o.count())
                                    .arg(o.first)
                                    .arg(o.last);
    case Appended::Status::Nothing:
        return QStringLiteral("Nessuna scheda da aggiungere.");
    case Appended::Status::Changed:
        return QStringLiteral("Attenzione: nel frattempo l'archivio dei soci è stato modificato da un'altra postazione."
                              "\n\nNon è stata aggiunta nessuna scheda: riaprire il file per confrontarlo di nuovo "
                              "con l'archivio.");
    case Appended::Status::Failed:
        return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\nNon è stata aggiunta "
                              "nessuna scheda.\n\n(%1)")
            .arg(o.reason);
    }
    return {};
}

Session::Session(QString archivePath, QDate today)
    : m_archivePath(std::move(archivePath)),
      m_today(today)
{
}

bool Session::open(const QString &path)
{
    const BankFile file = BankFile::load(path);
    // Files that are not tables are refused, with the file's own error if it has one.
    if (file.kind != BankFile::Kind::Table) {
        m_grid = {};
        m_rows.clear();
        m_error = file.error().isEmpty()
                      ? QStringLiteral("Il file non è un elenco in forma di tabella (CSV, XLSX o XLS).")
                      : file.error();
        return false;
    }
    return open(file.grid);
}

bool Session::open(SheetGrid grid)
{
    // Exclusions are cleared because their lines belong to the previous grid.
    m_grid = std::move(grid);
    m_rows.clear();
    m_columns = {};
    m_excluded.clear();
    if (!m_grid.error.isEmpty()) {
        m_error = m_grid.error;
        return false;
    }
    if (const auto found = Columns::detect(m_grid)) {
        m_columns = *found;
    } else {
        // Unknown words: every column unnamed, for the user to name.
        m_columns.headerRow = 0;
        m_columns.fields = QList<Field>(m_grid.columnCount(), Field::None);
        m_error = QStringLiteral("Le colonne del file non sono state riconosciute: indicare che cosa contiene ciascuna "
                                 "e fare clic su \"Usa queste colonne\".");
        return false;
    }
    return propose();
}

bool Session::setColumns(const Columns &columns)
{
    if (const QString missing = columns.missing(); !missing.isEmpty()) {
        m_error = missing;
        return false;
    }
    m_columns = columns;
    // Earlier exclusions are dropped with the new columns.
    m_excluded.clear();
    return propose();
}

bool Session::setDefaults(Defaults defaults)
{
    if (const auto why = normalise(defaults)) {
        m_error = *why;
        return false;
    }
    m_defaults = defaults;
    // The defaults are stored in every case. Re-proposing happens only with a grid and usable
    // columns; otherwise the result is true.
    return m_grid.rows.isEmpty() || !m_columns.missing().isEmpty() || propose();
}

void Session::setKeep(qsizetype row, bool keep)
{
    // Refused rows can never be kept.
    if (row < 0 || row >= m_rows.size() || m_rows[row].status == Row::Status::Refused)
        return;
    m_rows[row].keep = keep;
    // Only New rows are remembered in m_excluded, by file line, so that propose can reapply the
    // choice. Duplicates start unkept at every proposal.
    if (m_rows[row].status == Row::Status::New) {
        if (keep)
            m_excluded.remove(m_rows[row].line);
        else
            m_excluded.insert(m_rows[row].line);
    }
}

Session::Counts Session::counts() const
{
    Counts n;
    for (const Row &r : m_rows) {
        n.added += r.keep;
        n.duplicate += r.status == Row::Status::Duplicate;
        n.refused += r.status == Row::Status::Refused;
    }
    return n;
}

Appended Session::add()
{
    // The number of cards read at the last proposal is the count append expects to find.
    const Appended o = append(m_archivePath, m_rows, m_known.size());
    if (o.status == Appended::Status::Written)
        propose();
    return o;
}

bool Session::propose()
{
    m_error.clear();
    auto known = knownMembers(m_archivePath);
    if (!known) {
        m_rows.clear();
        m_error = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\n(%1)").arg(known.error());
        return false;
    }
    m_known = known.value();
    m_rows = MemberImport::propose(m_grid, m_columns, m_defaults, m_known, m_today);
    for (Row &r : m_rows)
        if (r.status == Row::Status::New && m_excluded.contains(r.line))
            r.keep = false;
    return true;
}

QStringList refusedLines(const QList<Row> &rows)
{
    QStringList lines;
    // Every unkept row is listed, whether refused, duplicate or excluded. The line is
    // right-aligned in 5 characters, a blank name shows as "-" and a missing reason as "esclusa.".
    for (const Row &r : rows)
        if (!r.keep)
            lines.append(QStringLiteral("Riga %1  %2  %3")
                             .arg(r.line, 5)
                             .arg(TextRules::fit(r.card.Dipendente.isEmpty() ? QStringLiteral("-") : r.card.Dipendente, 30),
                                  r.reason.isEmpty() ? QStringLiteral("esclusa.") : r.reason));
    return lines;
}

} // namespace MemberImport
