/*
 * Reads one year's movement file record by record and keeps only the settled movements dated in
 * that year. It sums them into groups keyed by sign, reason and payment method, and counts or
 * lists every other record so that the totals can be checked. Grouping works on the stored bytes
 * through a hash from key to group index, and the texts are decoded once per group after the loop.
 * The optional settled callback sees each counted movement with its group index; those indexes
 * stay valid because groups only grow by appending.
 */
#include "YearMovements.h"

#include "common/RecordFile.h"
#include "common/TSchedaMovimento.h"
#include "common/TextRules.h"
#include "common/Win1252.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace {

using Slot = RecordCodec::FieldSlot;

// A group of movements as stored: kind, reason and payment method.
struct GroupKey
{
    bool income = false;
    QByteArray causale;
    QByteArray pagamento;
    // Equality compares the exact bytes, so reasons that differ only in case or accents form
    // separate groups.
    bool operator==(const GroupKey &) const = default;
};

// Hashes the same three fields that operator== compares, as QHash lookups require.
size_t qHash(const GroupKey &k, size_t seed = 0) { return qHashMulti(seed, k.income, k.causale, k.pagamento); }

} // namespace

YearMovements YearMovements::read(const QString &path, int year, const Settled &settled)
{
    using RecordCodec::slotOf;
    // The slots are static, so they are worked out once and then reused by every read.
    static const Slot data = slotOf(&TSchedaMovimento::Data);
    static const Slot causale = slotOf(&TSchedaMovimento::Causale);
    static const Slot totale = slotOf(&TSchedaMovimento::Totale);
    static const Slot pagamento = slotOf(&TSchedaMovimento::Pagamento);
    static const Slot saldato = slotOf(&TSchedaMovimento::Saldato);
    // "Sì" as stored.
    static const QByteArray yesBytes = Win1252::encode(kYes);

    YearMovements out;
    out.year = year;
    // A year without a file has no movements; the file is not created.
    const QFileInfo info(path);
    // A symbolic link counts as present even when its target is missing, so it reaches open and is
    // reported rather than treated as an empty year.
    if (!info.exists() && !info.isSymLink())
        return out;
    out.exists = true;

    RecordFile<TSchedaMovimento> file;
    if (!file.open(path, RecordFileBase::Access::Read)) {
        out.error = file.errorString();
        return out;
    }
    const qint64 count = file.count();
    // A negative count is how the file reports failure.
    if (count < 0) {
        out.error = file.errorString();
        return out;
    }
    out.records = count;

    // Groups in the order first met, found by their stored bytes.
    QHash<GroupKey, qsizetype> index;
    const QByteArrayView yes(yesBytes);
    RecordCodec::FieldChars dateChars;
    RecordCodec::FieldChars amountChars;
    for (qint64 position = 1; position <= count; ++position) {
        const char *record = file.readNextInPlace();
        // A failed read keeps the groups summed so far but sets error, so readable() turns false.
        if (!record) {
            out.error = file.errorString();
            break;
        }
        const QStringView dateText = RecordCodec::trimmedText(record, data, dateChars);
        const auto date = TextRules::parseDate(dateText);
        if (!date) {
            out.unreadable.append({position, QStringLiteral("data"), dateText.toString()});
            continue;
        }
        // The date is checked before the sign and amount, so a record from another year with a
        // damaged amount is counted as another year's, not as unreadable.
        if (date->year() != year) {
            ++out.otherYearCount;
            continue;
        }
        const QStringView amountText = RecordCodec::trimmedText(record, totale, amountChars);
        // The sign alone decides the kind; an amount with neither '+' nor '-' is unreadable.
        const bool income = amountText.startsWith(QLatin1Char('+'));
        if (!income && !amountText.startsWith(QLatin1Char('-'))) {
            out.unreadable.append({position, QStringLiteral("segno"), amountText.toString()});
            continue;
        }
        const auto amount = TextRules::parseAmount(amountText);
        // Writing !(x <= max) also rejects NaN, which a plain x > max would let through.
        if (!amount || !(std::fabs(*amount) <= kMaxAmount)) {
            out.unreadable.append({position, QStringLiteral("importo"), amountText.toString()});
            continue;
        }
        // A parsed 1250.5 becomes 125050 cents; llround rounds halves away from zero.
        const qint64 cents = std::llround(std::fabs(*amount) * 100);
        // Any stored value other than the exact yes bytes, blank included, counts as unsettled.
        // Those amounts are summed by sign and never grouped.
        if (RecordCodec::trimmedBytes(record, saldato) != yes) {
            ++out.unsettledCount;
            (income ? out.unsettledIncome : out.unsettledExpense) += cents;
            continue;
        }
        // Looked up over the record's own bytes; only a new group keeps a copy.
        const QByteArrayView c = RecordCodec::trimmedBytes(record, causale);
        const QByteArrayView m = RecordCodec::trimmedBytes(record, pagamento);
        // The lookup key points into the record's bytes without copying them. For that reason it
        // is never stored.
        auto it = index.find(GroupKey{income, QByteArray::fromRawData(c.data(), c.size()),
                                      QByteArray::fromRawData(m.data(), m.size())});
        if (it == index.end()) {
            // The new index equals groups.size() before the append, which keeps index and groups
            // in step.
            it = index.insert(GroupKey{income, c.toByteArray(), m.toByteArray()}, out.groups.size());
            out.groups.append({income, {}, {}, 0, 0});
        }
        Group &g = out.groups[*it];
        ++g.count;
        g.cents += cents;
        if (settled)
            settled(*it, *date, cents);
    }
    file.close();

    // Texts are made once per group, not once per movement.
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        out.groups[it.value()].causale = Win1252::decode(it.key().causale);
        out.groups[it.value()].pagamento = Win1252::decode(it.key().pagamento);
    }
    return out;
}
