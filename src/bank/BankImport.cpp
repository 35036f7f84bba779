#include "BankImport.h"

#include "BankText.h"

#include "common/TextRules.h"
#include "movements/MovementCardRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QStringList wordsOf(const QString &text)
{
    return BankText::fold(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every word of the name is among the words of the text.
bool names(const QStringList &textWords, const QStringList &nameWords)
{
    for (const QString &w : nameWords)
        if (!textWords.contains(w))
            return false;
    return true;
}

// The days a movement expects its payment: from its date to its due date; a
// movement with one of the two, or dated after its due date, has that one day.
struct Expected
{
    QDate from, to;
};

Expected expectedOf(const TSchedaMovimento &m)
{
    const auto date = TextRules::parseDate(TextRules::trim(m.Data));
    const auto due = TextRules::parseDate(TextRules::trim(m.DataSca));
    if (!due)
        return {date.value_or(QDate()), date.value_or(QDate())};
    return {date && *date < *due ? *date : *due, *due};
}

QString plainAmount(qint64 cents)
{
    const qint64 a = std::llabs(cents);
    return QStringLiteral("%1,%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Proposal::actionText() const
{
    switch (action) {
    case Action::Settle:
        return QStringLiteral("Segna come saldato");
    case Action::Create:
        return row.cents > 0 ? QStringLiteral("Nuova entrata") : QStringLiteral("Nuova uscita");
    case Action::Skip:
        break;
    }
    switch (origin) {
    case Origin::AlreadyImported:
        return QStringLiteral("Già importato");
    case Origin::OtherYear:
        return QStringLiteral("Altro anno");
    default:
        return QStringLiteral("Non registrare");
    }
}

namespace BankImport {

std::optional<qint64> signedCents(const TSchedaMovimento &m)
{
    const auto amount = TextRules::parseAmount(TextRules::trim(m.Importo));
    if (!amount || !(std::fabs(*amount) < 1e12))
        return std::nullopt;
    const qint64 cents = std::llround(std::fabs(*amount) * 100);
    const bool entrata = TextRules::trim(m.Entrata) == kYes;
    const bool uscita = TextRules::trim(m.Uscita) == kYes;
    if (entrata == uscita)
        return std::nullopt;
    return entrata ? cents : -cents;
}

TSchedaMovimento newMovement(const BankRow &row, const LearnedRules &rules, const ImportSetting &setting)
{
    MovementCardValues card = MovementCardRules::newCard(row.booking);
    card.entrata = row.cents > 0;
    card.uscita = !card.entrata;
    card.saldato = true;
    card.texts.Importo = plainAmount(row.cents);
    QString causale = row.description.isEmpty() ? row.extended : row.description;
    QString person = row.counterparty;
    if (const auto rule = rules.match(row)) {
        causale = rule->causale;
        if (!rule->person.isEmpty())
            person = rule->person;
    }
    card.texts.Causale = causale;
    card.texts.DataSca = card.texts.Data;
    // The card asks for both names: the bank's counterparty on one side, the association on the other.
    (card.entrata ? card.texts.Pagatore : card.texts.Beneficiario) =
        person.isEmpty() ? QStringLiteral("Non indicato") : person;
    (card.entrata ? card.texts.Beneficiario : card.texts.Pagatore) = setting.association;
    card.texts.Pagamento = setting.bankPayment;
    const QString bankText = (row.description + QLatin1Char(' ') + row.extended).simplified();
    card.texts.Note = QStringLiteral("Estratto conto: ") + bankText;
    return MovementCardRules::compose(card);
}

void choose(Proposal &p, Proposal::Action action, const LearnedRules &rules, const ImportSetting &setting)
{
    if (action == Proposal::Action::Settle && p.settles == 0)
        return;
    p.action = action;
    if (action == Proposal::Action::Create)
        p.movement = newMovement(p.row, rules, setting);
    else if (action == Proposal::Action::Settle) {
        p.movement = p.settled;
        p.movement.Saldato = kYes;
        p.movement.Pagamento = setting.bankPayment;
    }
}

QList<Proposal> propose(const QList<BankRow> &rows, const QList<StoredMovement> &movements, const ImportLedger &ledger,
                        const LearnedRules &rules, const ImportSetting &setting)
{
    // The movements a row may settle: unsettled, with an amount and a date;
    // ordered by amount and due date, so a row looks only at those of its amount
    // due no earlier than its window's start and dated no later than its end.
    struct Open
    {
        const StoredMovement *m;
        qint64 cents;
        QDate from, due;
        qsizetype order; // in the list given
        bool taken = false;
        bool folded = false;
        QStringList personWords; // once folded, when first needed
    };
    QList<Open> candidates;
    qint64 longestWait = 0; // the most days between a candidate's date and its due date
    for (const StoredMovement &m : movements) {
        if (TextRules::trim(m.record.Saldato) != kNo)
            continue;
        const auto cents = signedCents(m.record);
        const Expected expected = expectedOf(m.record);
        if (cents && expected.to.isValid()) {
            candidates.append({&m, *cents, expected.from, expected.to, candidates.size(), false, false, {}});
            longestWait = std::max(longestWait, expected.from.daysTo(expected.to));
        }
    }
    const auto before = [](const Open &a, qint64 cents, const QDate &due) {
        return a.cents < cents || (a.cents == cents && a.due < due);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Open &a, const Open &b) { return before(a, b.cents, b.due); });

    const QStringList keys = ImportLedger::keysOf(rows);
    QList<Proposal> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Proposal p;
        p.row = rows[i];
        p.key = keys[i];
        if (ledger.contains(p.key)) {
            p.origin = Proposal::Origin::AlreadyImported;
            p.note = QStringLiteral("Importato in precedenza.");
            out.append(std::move(p));
            continue;
        }
        if (p.row.booking.year() != setting.year) {
            p.origin = Proposal::Origin::OtherYear;
            p.note = QStringLiteral("Movimento del %1: va importato nel registro di quell'anno.").arg(p.row.booking.year());
            out.append(std::move(p));
            continue;
        }
        if (p.key.contains(QLatin1String(";#"))) {
            // The same row twice without the bank's reference: a second payment, or the row repeated?
            const QString base = ImportLedger::baseKey(p.row);
            qsizetype first = 0;
            while (first < i && keys[first] != base)
                ++first;
            p.origin = Proposal::Origin::Repeated;
            p.note = QStringLiteral("Uguale alla riga %1 del file e senza riferimento della banca: scegliere "
                                    "\"%2\" se è un secondo pagamento.")
                         .arg(rows[first].line)
                         .arg(p.row.cents > 0 ? QStringLiteral("Nuova entrata") : QStringLiteral("Nuova uscita"));
            out.append(std::move(p));
            continue;
        }
        const QStringList textWords =
            wordsOf(p.row.description + QLatin1Char(' ') + p.row.extended + QLatin1Char(' ') + p.row.counterparty);
        Open *best = nullptr;
        qint64 bestDistance = 0;
        const QDate from = p.row.booking.addDays(-setting.windowDays);
        const QDate to = p.row.booking.addDays(setting.windowDays);
        for (auto o = std::lower_bound(candidates.begin(), candidates.end(), std::pair(p.row.cents, from),
                                       [&](const Open &a, const auto &key) { return before(a, key.first, key.second); });
             o != candidates.end() && o->cents == p.row.cents && o->due <= to.addDays(longestWait); ++o) {
            if (o->taken || o->from > to)
                continue;
            // Paid between the movement's date and its due date is on time; otherwise
            // the days before the first or after the second.
            const qint64 distance = p.row.booking < o->from ? p.row.booking.daysTo(o->from)
                                    : p.row.booking > o->due ? o->due.daysTo(p.row.booking)
                                                             : 0;
            if (!o->folded) {
                o->personWords = wordsOf(o->cents > 0 ? o->m->record.Pagatore : o->m->record.Beneficiario);
                o->folded = true;
            }
            if (!names(textWords, o->personWords))
                continue;
            // The nearest in date; of two as near, the first in the list.
            if (!best || distance < bestDistance || (distance == bestDistance && o->order < best->order)) {
                best = &*o;
                bestDistance = distance;
            }
        }
        if (best) {
            best->taken = true;
            p.settles = best->m->position;
            p.settled = best->m->record;
            choose(p, Proposal::Action::Settle, rules, setting);
            p.note = QStringLiteral("Salda il movimento n. %1 del %2: %3.")
                         .arg(p.settles)
                         .arg(TextRules::trim(p.settled.Data), TextRules::trim(p.settled.Causale));
        } else {
            choose(p, Proposal::Action::Create, rules, setting);
            p.note = rules.match(p.row) ? QStringLiteral("Causale proposta da una scelta precedente.") : QString();
        }
        out.append(std::move(p));
    }
    return out;
}

} // namespace BankImport
