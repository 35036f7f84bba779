/*
 * Reads and writes the per-year budgets kept in a text file, and sets a year's budget beside the
 * cash statement's actual figures. load parses the file strictly, as year headings each followed
 * by item lines, and gives back either a whole Budget or a problem. save writes it back in the
 * form's order through SafeSave. BudgetComparison::lines walks the statement's lines and puts the
 * budget beside each item and section total; the text helpers turn those lines into the figures
 * that views and reports show.
 */
#include "Budget.h"

#include "common/SafeSave.h"
#include "common/TextRules.h"
#include "common/IniText.h"
#include "statement/StatementItems.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace {

// An amount as the file writes it: no grouping, two decimals ("-1234,50").
QString written(qint64 cents) { return CashStatement::amount(cents).remove(QLatin1Char('.')); }

std::optional<qint64> readCents(const QString &text)
{
    const auto v = TextRules::parseAmount(text);
    if (!v || !(std::fabs(*v) < 1e12))
        return std::nullopt;
    return qint64(std::llround(*v * 100));
}

} // namespace

Budget::Loaded Budget::load(const QString &folder)
{
    Loaded out;
    const QString path = folder + fileName();
    const QFileInfo info(path);
    // A missing file is an empty budget, not a problem. A link that points nowhere is not missing
    // and fails at the open below.
    if (!info.exists() && !info.isSymLink()) {
        out.budget = Budget{};
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.problem = QStringLiteral("il file non si può leggere (%1)").arg(f.errorString());
        return out;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // A decoding error or a NUL byte marks the file as not being text, and nothing of it is taken.
    if (utf8.hasError() || bytes.contains('\0')) {
        out.problem = QStringLiteral("il file non contiene testo");
        return out;
    }
    // Every line that is not blank must be a year's heading or an item of it.
    Budget b;
    int year = 0;
    int number = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++number;
        line = line.trimmed();
        // Only the first line may start with a byte-order mark, which is dropped before the line
        // is read.
        if (number == 1 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            bool ok = false;
            year = line.mid(1, line.size() - 2).trimmed().toInt(&ok);
            // A heading must hold a whole number from 1 to 9999. A later heading for a year
            // already seen adds to that same year.
            if (!ok || year < 1 || year > 9999) {
                out.problem = QStringLiteral("la riga %1 non indica un anno").arg(number);
                return out;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString code = IniText::unescape(QStringView(line).left(eq < 0 ? 0 : eq).trimmed());
        const auto cents = eq < 0 ? std::nullopt : readCents(IniText::unescape(QStringView(line).mid(eq + 1).trimmed()));
        // Any of these rejects the whole file and names the line, counted from 1: an item before
        // any heading (year still 0), a code the form does not know, or a missing or unreadable
        // amount.
        if (year == 0 || !StatementItems::find(code) || !cents) {
            out.problem = QStringLiteral("la riga %1 non è una voce con il suo importo").arg(number);
            return out;
        }
        // A code given twice in one year keeps the later amount.
        b.m_years[year][code] = *cents;
    }
    out.budget = b;
    return out;
}

bool Budget::save(const QString &folder, QString *error) const
{
    IniText ini;
    // Years left with no items are not written. Only codes that StatementItems::all lists are
    // written; any other code in the map is left out.
    for (auto y = m_years.begin(); y != m_years.end(); ++y) {
        if (y->isEmpty())
            continue;
        const QString section = QString::number(y.key());
        ini.addSection(section);
        // Items in the form's order.
        for (const StatementItems::Item &i : StatementItems::all())
            if (y->contains(i.code))
                ini.add(section, i.code, written(y->value(i.code)));
    }
    return SafeSave::saveBytes(folder + fileName(), ini.toBytes(), error);
}

std::optional<qint64> Budget::amount(int year, const QString &code) const
{
    const auto y = m_years.find(year);
    if (y == m_years.end() || !y->contains(code))
        return std::nullopt;
    return y->value(code);
}

void Budget::setAmount(int year, const QString &code, std::optional<qint64> cents)
{
    if (cents)
        m_years[year][code] = *cents;
    else if (m_years.contains(year))
        m_years[year].remove(code);
}

void Budget::setYear(int year, const QMap<QString, qint64> &items)
{
    if (items.isEmpty())
        m_years.remove(year);
    else
        m_years[year] = items;
}

QMap<QString, qint64> Budget::proposal(const CashStatement::Year &yearBefore)
{
    QMap<QString, qint64> out;
    for (const StatementItems::Item &i : StatementItems::all())
        if (const qint64 v = yearBefore.value(i.code); v != 0)
            out[i.code] = v;
    return out;
}

namespace BudgetComparison {

std::optional<double> Line::percent() const
{
    if (kind == Kind::Heading || !budget || *budget == 0)
        return std::nullopt;
    return double(actual) * 100.0 / double(*budget);
}

QString budgetText(const Line &line) { return line.budget ? CashStatement::amount(*line.budget) : QString(); }

QString percentText(const Line &line)
{
    const auto p = line.percent();
    if (!p)
        return {};
    // The percentage is kept to tenths and formatted as if it were a number of cents, so it reuses
    // the amount's grouping. For example, 95.3 gives tenths 953; the amount of 9530 cents is
    // "95,30", and dropping its last digit leaves "95,3 %".
    const qint64 tenths = std::llround(*p * 10);
    const QString whole = CashStatement::amount(tenths * 10);
    // "1.234,5 %" from the grouping of amounts, one decimal kept.
    return whole.left(whole.size() - 1) + QStringLiteral(" %");
}

QList<Line> lines(const CashStatement &actual, const QMap<QString, qint64> &budget)
{
    using StatementKind = CashStatement::Line::Kind;
    QList<Line> out;
    // The sum of the budgets of the current section's items. It stays empty until an item with a
    // budget is met, so a total has no budget when none of its items has one.
    std::optional<qint64> running;
    for (const CashStatement::Line &l : actual.lines()) {
        switch (l.kind) {
        case StatementKind::Heading:
            out.append({Line::Kind::Heading, {}, l.text, std::nullopt, 0});
            running.reset();
            break;
        case StatementKind::Item: {
            const auto b = budget.contains(l.id) ? std::optional<qint64>(budget.value(l.id)) : std::nullopt;
            const StatementItems::Item *item = StatementItems::find(l.id);
            out.append({Line::Kind::Item, l.id, l.text, b, l.current,
                        item && item->side == StatementItems::Side::Income});
            // For example, items budgeted 300,00 and 200,00 plus one with no budget give the
            // section total a budget of 500,00.
            if (b)
                running = running.value_or(0) + *b;
            break;
        }
        case StatementKind::Total:
            // The section totals; the overall ones of the operations are left to the statement.
            if (l.id.contains(QLatin1Char('.')))
                out.append({Line::Kind::Total, {}, l.text, running, l.current, l.id.endsWith(QStringLiteral("TE"))});
            running.reset();
            break;
        case StatementKind::Result:
        case StatementKind::Balance:
            break;
        }
    }
    return out;
}

} // namespace BudgetComparison
