/*
 * Learns and applies rules that link the wording of bank rows to a causale and a person. wordsOf
 * reduces a row to its sorted, distinct, significant words. learn stores a rule, or replaces one
 * with the same direction and words. match picks the rule best covered by a row's words. load and
 * save keep the rules in an ini-style file, with one section for income and one for expenses.
 */
#include "LearnedRules.h"

#include "BankText.h"

#include "common/SafeSave.h"
#include "common/IniText.h"
#include "common/FileAccess.h"

#include <QSet>

namespace {

const QString kIncome = QStringLiteral("Entrate");
const QString kExpense = QStringLiteral("Uscite");

// Words every bank writes on many rows, which tell nothing of what a row is.
bool isCommon(const QString &w)
{
    static const QSet<QString> common{QStringLiteral("del"), QStringLiteral("della"), QStringLiteral("per"),
                                      QStringLiteral("da"),  QStringLiteral("di"),    QStringLiteral("a"),
                                      QStringLiteral("il"),  QStringLiteral("la"),    QStringLiteral("e"),
                                      QStringLiteral("vostro"), QStringLiteral("vostra"), QStringLiteral("favore"),
                                      QStringLiteral("data"), QStringLiteral("rif"),  QStringLiteral("eur")};
    // Single-letter words are dropped as well.
    return w.size() < 2 || common.contains(w);
}

} // namespace

QStringList LearnedRules::wordsOf(const BankRow &row)
{
    QStringList out;
    // Description, extended text and counterparty are folded together, so a word from any of them
    // counts.
    const QString text = BankText::fold(row.description + QLatin1Char(' ') + row.extended + QLatin1Char(' ') + row.counterparty);
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Any word holding a digit is dropped, e.g. "bon123".
        bool figure = false;
        for (const QChar c : w)
            figure = figure || c.isDigit();
        if (!figure && !isCommon(w) && !out.contains(w))
            out.append(w);
    }
    // Sorting lets learn compare word lists with == whatever their order in the row.
    out.sort();
    return out;
}

std::optional<LearnedRules::Rule> LearnedRules::match(const BankRow &row) const
{
    if (m_rules.isEmpty())
        return std::nullopt;
    const QStringList words = wordsOf(row);
    // Zero cents counts as an expense.
    const bool income = row.cents > 0;
    const Rule *best = nullptr;
    double bestScore = 0;
    for (const Rule &r : m_rules) {
        if (r.income != income || r.words.isEmpty())
            continue;
        qsizetype shared = 0;
        for (const QString &w : r.words)
            shared += words.contains(w);
        const double score = double(shared) / double(r.words.size());
        // A rule of 3 words sharing 2 scores 0.667 and passes. A rule of 4 sharing 2 scores 0.5
        // and fails. A one-word rule needs only that word. On equal scores the earlier rule stays,
        // because the comparison is strict.
        if (shared >= std::min<qsizetype>(2, r.words.size()) && score >= 2.0 / 3.0 && score > bestScore) {
            best = &r;
            bestScore = score;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

void LearnedRules::learn(const BankRow &row, const QString &causale, const QString &person)
{
    Rule rule{row.cents > 0, wordsOf(row), causale.trimmed(), person.trimmed()};
    // Rules with no significant words or no causale are never kept.
    if (rule.words.isEmpty() || rule.causale.isEmpty())
        return;
    for (Rule &r : m_rules)
        if (r.income == rule.income && r.words == rule.words) {
            r = rule;
            return;
        }
    m_rules.append(rule);
}

LearnedRules LearnedRules::load(const QString &folder)
{
    LearnedRules out;
    const auto bytes = FileAccess::readSmallFile(folder + fileName(), IniText::kMaxFileSize, nullptr);
    if (!bytes)
        return out;
    const IniText ini = IniText::parse(*bytes);
    for (const bool income : {true, false})
        if (const auto *s = ini.section(income ? kIncome : kExpense))
            for (const auto &e : s->entries) {
                // The value is causale, a tab, then person. A missing person reads as empty
                // through value(1).
                const QStringList parts = e.value.split(QLatin1Char('\t'));
                Rule r{income, e.key.split(QLatin1Char(' '), Qt::SkipEmptyParts), parts.value(0).trimmed(),
                       parts.value(1).trimmed()};
                if (!r.words.isEmpty() && !r.causale.isEmpty())
                    out.m_rules.append(r);
            }
    return out;
}

bool LearnedRules::save(const QString &folder, QString *error) const
{
    IniText ini;
    // Both sections are written even when empty.
    ini.addSection(kIncome);
    ini.addSection(kExpense);
    for (const Rule &r : m_rules)
        ini.add(r.income ? kIncome : kExpense, r.words.join(QLatin1Char(' ')), r.causale + QLatin1Char('\t') + r.person);
    return SafeSave::saveBytes(folder + fileName(), ini.toBytes(), error);
}
