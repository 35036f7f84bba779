/*
 * Parses the values of bank files into signed cents, dates and text. Text amounts go through
 * parseCents or parsePointCents, which both rebuild a "whole,dd" string for centsOfComma and hence
 * for TextRules::parseAmount and the kMaxCents ceiling; spreadsheet numbers go through
 * centsOfNumber. Dates come from text, from spreadsheet serials or from DDMMYY records. decode
 * picks one encoding for the whole file, and fold reduces text to lower-case accentless words for
 * comparing names and descriptions.
 */
#include "BankText.h"

#include "common/TextRules.h"
#include "common/Win1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

// More than any association's account holds: a larger figure is a misread column.
constexpr qint64 kMaxCents = 100'000'000'000LL;

// Callers strip the sign first, so only the upper bound is checked; "1234,56" gives 123456.
std::optional<qint64> centsOfComma(const QString &plain)
{
    // Here the text is digits with at most one ',' and two digits after it.
    const auto value = TextRules::parseAmount(plain);
    if (!value)
        return std::nullopt;
    const qint64 cents = std::llround(*value * 100);
    if (cents > kMaxCents)
        return std::nullopt;
    return cents;
}

// The decoded text is thrown away: only the decoder's error flag is wanted.
bool utf8Valid(const char *data, qsizetype size)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = d.decode(QByteArrayView(data, size));
    return !d.hasError();
}

} // namespace

namespace BankText {

std::optional<qint64> parseCents(const QString &text)
{
    // Example: "€ -1.234,56" loses the euro sign, then the '-' sets negative, the comma form gives
    // whole "1234" and decimals "56", and centsOfComma("1234,56") gives 123456, returned as
    // -123456.
    QString t = TextRules::trim(text);
    t.remove(QChar(0x20AC));
    if (t.startsWith(QLatin1String("EUR"), Qt::CaseInsensitive))
        t = t.mid(3);
    if (t.endsWith(QLatin1String("EUR"), Qt::CaseInsensitive))
        t.chop(3);
    t = TextRules::trim(t);
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = TextRules::trim(t.mid(1));
    }
    // The comma form takes dot-grouped thousands or plain digits with an optional ",dd"; the point
    // form needs ".dd". "1,234" fits neither, because after a comma exactly two digits must end
    // the text.
    static const QRegularExpression comma(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{2}))?$"));
    static const QRegularExpression point(QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d+)\\.(\\d{2})$"));
    QString whole, decimals;
    if (const auto m = comma.match(t); m.hasMatch()) {
        whole = m.captured(1);
        decimals = m.captured(2);
        // "1.234" with no decimals may be one thousand or one point something.
        if (decimals.isEmpty() && whole.contains(QLatin1Char('.')))
            return std::nullopt;
        whole.remove(QLatin1Char('.'));
    } else if (const auto p = point.match(t); p.hasMatch()) {
        whole = p.captured(1);
        decimals = p.captured(2);
        whole.remove(QLatin1Char(','));
    } else {
        return std::nullopt;
    }
    // More than twelve whole digits is refused before any conversion.
    if (whole.size() > 12)
        return std::nullopt;
    const auto cents = centsOfComma(decimals.isEmpty() ? whole : whole + QLatin1Char(',') + decimals);
    if (!cents)
        return std::nullopt;
    return negative ? -*cents : *cents;
}

std::optional<qint64> centsOfNumber(double value)
{
    if (!std::isfinite(value) || std::fabs(value) * 100 > double(kMaxCents))
        return std::nullopt;
    const double scaled = value * 100;
    const qint64 cents = std::llround(scaled);
    if (std::fabs(scaled - double(cents)) > 1e-6)
        return std::nullopt;
    return cents;
}

std::optional<qint64> parsePointCents(const QString &text)
{
    // One or two decimals, then only zeros: "123.4" becomes "123,40" (12340), "7" becomes "7,00"
    // (700), "1.2300" gives 123, and "1.234" fails.
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{1,12})(?:\\.(\\d{1,2})0*)?$"));
    const auto m = form.match(TextRules::trim(text));
    if (!m.hasMatch())
        return std::nullopt;
    const auto cents = centsOfComma(m.captured(2) + QLatin1Char(',') + m.captured(3).leftJustified(2, QLatin1Char('0')));
    if (!cents)
        return std::nullopt;
    return m.captured(1).isEmpty() ? *cents : -*cents;
}

std::optional<QDate> parseDate(const QString &text)
{
    const QString t = TextRules::trim(text);
    // In the ISO form any time part after the date is matched but ignored; dd/mm/yy is read as
    // 20yy, and every other form goes to TextRules::parseDate.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ][0-9:.+\\-Z]*)?$"));
    static const QRegularExpression shortYear(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{2})$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // The QDate is invalid for a day such as 2023-02-30, which then gives nothing.
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (const auto m = shortYear.match(t); m.hasMatch()) {
        const QDate d(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    return TextRules::parseDate(t);
}

std::optional<QDate> dateOfSerial(double serial, int firstYear)
{
    // The bounds are the serials of 1 March 1900 and 1 January 2100; floor drops a time of day, so
    // 45000.75 counts as day 45000.
    if (!std::isfinite(serial) || serial < 61 || serial > 73051)
        return std::nullopt;
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
    // With the default of 1950, a small number such as 100 (April 1900) is not taken for a date.
    if (date.year() < firstYear)
        return std::nullopt;
    return date;
}

std::optional<QDate> parseDdmmyy(const QString &text)
{
    // The text is not trimmed here; "311223" gives 31 December 2023.
    static const QRegularExpression form(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? std::optional(d) : std::nullopt;
}

// Dots go every three digits from the right of the whole part: 1234567 cents gives "12.345,67",
// and -5 gives "-0,05".
QString formatCents(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    QString whole = QString::number(a / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3").arg(cents < 0 ? QStringLiteral("-") : QString(), whole).arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<QString> decode(const QByteArray &bytes, int *badLine)
{
    // A leading UTF-8 byte-order mark is dropped before either decoding.
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    if (utf8Valid(data.data(), data.size()))
        return QString::fromUtf8(data);
    // Not UTF-8 as a whole: Windows-1252, unless some lines are UTF-8 with
    // accented letters and others are not (two exports pasted together).
    int firstUtf8 = 0, firstOther = 0, line = 1;
    qsizetype start = 0;
    // Using <= also visits the piece after the last newline, even when it is empty.
    while (start <= data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        const QByteArrayView l = data.sliced(start, end - start);
        bool ascii = true;
        for (char c : l)
            if (uchar(c) >= 0x80) {
                ascii = false;
                break;
            }
        // Pure ASCII lines are valid in both encodings, so they count for neither.
        if (!ascii) {
            int &first = utf8Valid(l.data(), l.size()) ? firstUtf8 : firstOther;
            if (!first)
                first = line;
        }
        start = end + 1;
        ++line;
    }
    if (firstUtf8 && firstOther) {
        if (badLine)
            *badLine = std::max(firstUtf8, firstOther);
        return std::nullopt;
    }
    return Win1252::decode(data.data(), int(data.size()));
}

// Example: "  Caffè-Bar  " decomposes è into e plus a combining mark, drops the mark, lowers the
// letters and makes the '-' one blank: "caffe bar".
QString fold(const QString &text)
{
    // Accents come apart from their letters; plain ASCII has none to part.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString source = ascii ? text : text.normalized(QString::NormalizationForm_D);
    // Never longer than its source: written in place, then cut to length.
    QString out(source.size(), Qt::Uninitialized);
    QChar *end = out.data();
    // Starting as blank keeps leading separators from writing a blank; a mark is skipped without
    // changing this state.
    bool blank = true;
    for (const QChar c : source) {
        if (c.isLetterOrNumber()) {
            *end++ = c.toLower();
            blank = false;
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        } else if (!blank) {
            *end++ = QLatin1Char(' ');
            blank = true;
        }
    }
    if (end != out.data() && end[-1] == QLatin1Char(' '))
        --end;
    out.truncate(end - out.data());
    return out;
}

} // namespace BankText
