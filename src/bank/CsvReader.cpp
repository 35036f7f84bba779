/*
 * Turns the bytes of a delimited text export into a SheetGrid. textOf refuses binary content and
 * decodes the bytes. separatorOf tries each candidate separator on the first 80 records and keeps
 * the one whose most frequent width, of three fields or more, covers the most records. split then
 * cuts the whole text with that separator. Each GridRow keeps the line it starts on, so messages
 * can point at it even when a quoted field spans lines. A failure leaves its message in grid.error
 * and no rows.
 */
#include "BankReaders.h"
#include "BankText.h"

#include <QMap>

#include <limits>

namespace {

// Splits text into records of fields; a quoted field may hold the separator,
// doubled quotes and line breaks. Each record keeps the line it starts on.
QList<GridRow> split(const QString &text, QChar sep, qsizetype maxRows)
{
    QList<GridRow> rows;
    GridRow row;
    QString field;
    // fieldStarted stays true after a quoted part closes, so a later quote in the same field is
    // kept as text: "ab"c"d yields abc"d.
    bool quoted = false, fieldStarted = false;
    int line = 1;
    row.line = 1;
    const auto endField = [&] {
        row.cells.append(field);
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        rows.append(std::move(row));
        row = GridRow();
        // line has already been advanced past the newline here, so the next record gets the line
        // it begins on.
        row.line = line;
    };
    for (qsizetype i = 0; i < text.size() && rows.size() < maxRows; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes gives one quote and skips the second.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                // Carriage returns inside quotes are dropped, so a CRLF break within a field comes
                // out as a single newline.
                if (c != QLatin1Char('\r'))
                    field.append(c);
            }
        } else if (c == QLatin1Char('"') && !fieldStarted && field.trimmed().isEmpty()) {
            quoted = true;
            fieldStarted = true;
            // Blanks before the opening quote are discarded.
            field.clear();
        } else if (c == sep) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow();
        } else if (c != QLatin1Char('\r')) {
            field.append(c);
        }
    }
    // A last record with no trailing newline is still kept, while the empty remainder after a
    // final newline adds no record.
    if (!field.isEmpty() || !row.cells.isEmpty())
        endRow();
    return rows;
}

// The separator that splits the most lines into the same number (3 or more)
// of fields; ';' before tab before ',' on a tie.
QChar separatorOf(const QString &text)
{
    QChar best = QLatin1Char(';');
    qsizetype bestScore = -1;
    for (const QChar sep : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        const QList<GridRow> rows = split(text, sep, 80);
        QMap<qsizetype, qsizetype> widths;
        for (const GridRow &r : rows)
            if (r.cells.size() >= 3)
                ++widths[r.cells.size()];
        qsizetype score = 0;
        for (const qsizetype n : widths)
            score = std::max(score, n);
        // The strict comparison keeps the earlier separator on a tie. With no record of three or
        // more fields, every score is 0 and ';' wins.
        if (score > bestScore) {
            best = sep;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

namespace BankReaders {

std::optional<QString> textOf(const QByteArray &bytes, SheetGrid &grid)
{
    if (bytes.contains('\0')) {
        grid.error = QStringLiteral("Il file non è un testo: contiene dati binari.");
        return std::nullopt;
    }
    int badLine = 0;
    auto text = BankText::decode(bytes, &badLine);
    if (!text)
        grid.error = QStringLiteral("Riga %1: i caratteri sono scritti in una codifica diversa dal resto del file.")
                         .arg(badLine);
    return text;
}

SheetGrid readCsv(const QByteArray &bytes)
{
    SheetGrid grid;
    if (const auto text = textOf(bytes, grid))
        grid.rows = split(*text, separatorOf(*text), std::numeric_limits<qsizetype>::max());
    return grid;
}

} // namespace BankReaders
