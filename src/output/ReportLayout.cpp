/*
 * Turns a report template into prepared pages of positioned items. `prepare` either places every
 * object once on a single page, when the template has no bands, or sorts the bands by kind and
 * feeds them to `ListLayout`. `ListLayout` stacks the bands down the page, keeping the used height
 * of the last page in `m_y`. A fixed band moves whole to a new page when it overflows; a
 * splittable band is sliced between the lines of its longest text box. All text is measured with
 * the same font settings on one measuring device, so `linesOf` reports exactly the line counts
 * that the layout produces.
 */
#include "ReportLayout.h"

#include "ReportTemplate.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ReportLayout {

namespace {

// Tolerance for every width and height comparison, so that rounding in font metrics or in sums of
// pitches does not push text that meets an edge exactly over it.
constexpr qreal kEps = 0.001;
constexpr qreal kGapX = 2; // inner gap left and right
constexpr qreal kGapY = 1; // inner gap top and bottom
// Added to the font height to give the distance between lines when a box sets no pitch of its own.
constexpr qreal kLineGap = 2;

// The longest start of the text that fits the width: a box without word wrap
// cuts its text at the right edge.
QString cut(const QString &text, const QFontMetricsF &fm, qreal width)
{
    // The whole text fits, so no search is needed.
    if (fm.horizontalAdvance(text) <= width + kEps)
        return text;
    // Binary search on the prefix length; `lo` is always a length known to fit and `hi` a bound
    // above which nothing fits. This relies on the advance growing with the prefix.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up makes `mid` greater than `lo`, so each step shrinks the range. For example,
        // 10 characters of which 4 fit: mid 5 fails (hi 4), mid 2 fits, mid 3 fits, mid 4 fits,
        // and the result is 4.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= width + kEps)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// Splits text into the lines a word-wrapped box shows: breaks at word boundaries, and inside a
// word only when the word alone is wider than the box.
QStringList wrap(const QString &text, const QFont &font, const QFontMetricsF &fm, qreal width)
{
    // An empty text still takes one empty line, so `linesOf` gives 1 and an empty box keeps its
    // height.
    if (text.isEmpty())
        return {QString()};
    QStringList out;
    QTextLayout layout(text, font, measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped to at least 1 so that a box narrower than its gaps still gives the layout a
        // positive width.
        line.setLineWidth(std::max<qreal>(width, 1));
        QString piece = text.mid(line.textStart(), line.textLength());
        // A line broken at a space keeps that space at its end; chopping it stops trailing blanks
        // from being measured against the width.
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        // Each line is cut again, so no printed line is ever wider than the box even where the
        // layout's own line is wider.
        out.append(cut(piece, fm, width));
    }
    layout.endLayout();
    return out;
}

// Copies the style of a text object and turns its lines into the lines printed in `rect`, either
// wrapped or cut at the inner width.
PreparedItem textItem(const ReportObject &o, const QRectF &rect, const QDate &today)
{
    PreparedItem it;
    it.kind = ReportKind::Text;
    it.name = o.name;
    it.rect = rect;
    it.fontFamily = o.fontFamily;
    it.fontSize = o.fontSize;
    it.bold = o.bold;
    it.color = o.color;
    it.fill = o.fill;
    it.hAlign = o.hAlign;
    it.vAlign = o.vAlign;
    const QFont f = font(o.fontFamily, o.fontSize, o.bold);
    const QFontMetricsF fm(f, measuringDevice());
    it.lineHeight = fm.height();
    // An explicit pitch from the template wins; otherwise lines are spaced by the font height plus
    // `kLineGap`.
    it.pitch = o.linePitch > 0 ? o.linePitch : fm.height() + kLineGap;
    // The text area is the box less `kGapX` on each side, never below zero.
    const qreal inner = std::max<qreal>(rect.width() - 2 * kGapX, 0);
    const QString date = today.toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString &line : o.lines) {
        QString s = line;
        // Only boxes with expressions on read placeholders; any other text is printed as it is.
        if (o.expressions)
            s.replace(QLatin1String("[DATE]"), date);
        // A wrapped source line can give several printed lines; an unwrapped one always gives
        // exactly one.
        if (o.wordWrap)
            it.lines += wrap(s, f, fm, inner);
        else
            it.lines.append(cut(s, fm, inner));
    }
    return it;
}

// Prepares one object at `rect`; non-text objects keep only their kind, name, fill and
// orientation, plus a placed picture.
PreparedItem item(const ReportObject &o, const QRectF &rect, const QDate &today)
{
    if (o.kind == ReportKind::Text)
        return textItem(o, rect, today);
    PreparedItem it;
    it.kind = o.kind;
    it.name = o.name;
    it.rect = rect;
    it.fill = o.fill;
    it.vertical = o.vertical;
    // With no image, `pictureRect` keeps its default, so nothing is placed for the picture.
    if (o.kind == ReportKind::Picture && !o.picture.isNull()) {
        it.picture = o.picture;
        // Scaled to fit with its proportions kept.
        const QSizeF size = QSizeF(o.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        QPointF at = rect.topLeft();
        // Centring moves the picture by half the room left over on each axis; otherwise it sits at
        // the box's top-left corner.
        if (o.centred)
            at += QPointF((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2);
        it.pictureRect = QRectF(at, size);
    }
    return it;
}

// Stacks bands onto the pages of `m_out`; `m_y` is the height already used on the last page, in
// page coordinates, and band children are shifted from band coordinates by it.
class ListLayout
{
public:
    ListLayout(const ReportTemplate &t, const QDate &today, PreparedReport &out)
        : m_template(t), m_today(today), m_out(out), m_pageHeight(t.printableArea().height()),
          m_width(t.printableArea().width())
    {
        // The first page is opened here, so `page()` always has a last page to return.
        newPage();
    }

    void fixedBand(const ReportObject &band)
    {
        const qreal h = band.rect.height();
        // A band that overflows moves to a new page only if the current page already holds
        // something; on an empty page it is placed anyway, which stops endless new pages for a
        // band taller than a page.
        if (m_y + h > m_pageHeight + kEps && m_y > 0)
            newPage();
        page().items.append(bandItem(band, m_y, h));
        // Children carry rects relative to their band, so each is moved down by the band's top on
        // the page.
        for (const auto &c : band.children) {
            PreparedItem it = item(*c, c->rect.translated(0, m_y), m_today);
            it.band = band.name;
            page().items.append(it);
        }
        m_y += h;
    }

    // A band that may continue on the next page: it is cut only between two
    // lines of its main text box, so no line is ever split.
    void splittingBand(const ReportObject &band)
    {
        // Every child is prepared once at band coordinates; the loop below only prints slices of
        // these prepared items.
        const qreal h = band.rect.height();
        std::vector<PreparedItem> full;
        const ReportObject *main = nullptr;
        qsizetype mainIndex = -1;
        for (const auto &c : band.children) {
            full.push_back(item(*c, c->rect, m_today));
            // The main box is the text child with the most lines; on a tie the earlier child
            // stays, because the comparison is strict.
            if (c->kind == ReportKind::Text
                && (mainIndex < 0 || full.back().lines.size() > full[size_t(mainIndex)].lines.size())) {
                main = c.get();
                mainIndex = qsizetype(full.size()) - 1;
            }
        }
        // `a` is the band coordinate where the part not yet printed starts.
        qreal a = 0;
        for (;;) {
            const qreal avail = m_pageHeight - m_y;
            // The rest of the band fits on this page: it is printed as the last slice and the band
            // is done.
            if (h - a <= avail + kEps) {
                part(band, full, a, h, true);
                m_y += h - a;
                return;
            }
            // Snapping the cut down to a line boundary of the main box: `k` counts whole pitches
            // from its first line to `b`. For example, top 1, pitch 4.2 and b 20 give k 4 and a
            // boundary of 17.8. `k` is negative when the cut lies above the main box, and then no
            // snapping is done.
            qreal b = a + avail;
            if (main && !full[size_t(mainIndex)].lines.isEmpty()) {
                const PreparedItem &m = full[size_t(mainIndex)];
                const qreal top = m.rect.top() + kGapY;
                const qreal k = std::floor((b - top) / m.pitch + kEps);
                const qreal boundary = top + k * m.pitch;
                const qreal end = top + m.lines.size() * m.pitch;
                if (k >= 0 && boundary >= end - kEps) {
                    // Every line is on this page and only the band's empty tail is
                    // left over: the band ends here, the next band opens a new page.
                    part(band, full, a, a + avail, true);
                    // Marking the page as full sends the next band to a new page.
                    m_y = m_pageHeight;
                    return;
                }
                if (k >= 0) {
                    if (boundary <= a + kEps) {
                        // Not even one line fits here: the band goes on at the next page.
                        if (m_y > 0) {
                            newPage();
                            continue;
                        }
                    } else {
                        b = boundary;
                    }
                }
            }
            // Prints `[a, b)` on this page, then continues from `b` at the top of the next page.
            part(band, full, a, b, false);
            newPage();
            a = b;
        }
    }

private:
    PreparedPage &page() { return m_out.pages.last(); }

    // A new page takes its paper and margin from the template and starts empty at height 0.
    void newPage()
    {
        PreparedPage p;
        p.paper = m_template.paper();
        p.margin = m_template.margin();
        m_out.pages.append(p);
        m_y = 0;
    }

    // A band spans the full printable width; its name is stored both as the item's name and as the
    // band it belongs to.
    PreparedItem bandItem(const ReportObject &band, qreal y, qreal h) const
    {
        PreparedItem it;
        it.kind = ReportKind::Band;
        it.name = band.name;
        it.band = band.name;
        it.rect = QRectF(0, y, m_width, h);
        return it;
    }

    // Prints the slice [a, b) of the band, in band coordinates, at the current height.
    void part(const ReportObject &band, const std::vector<PreparedItem> &full, qreal a, qreal b, bool last)
    {
        // The slice is printed with height `b - a` at the current height; band coordinate `a` maps
        // to page height `m_y`.
        page().items.append(bandItem(band, m_y, b - a));
        for (const PreparedItem &src : full) {
            PreparedItem it = src;
            it.band = band.name;
            if (src.kind != ReportKind::Text) {
                // A non-text item is printed only in the slice that holds its top edge, so it is
                // never repeated or split.
                if (src.rect.top() >= a - kEps && src.rect.top() < b - kEps) {
                    const qreal dy = m_y - a;
                    it.rect.translate(0, dy);
                    it.pictureRect.translate(0, dy);
                    page().items.append(it);
                }
                continue;
            }
            // A text box lying wholly outside the slice is skipped.
            if (src.rect.bottom() < a - kEps || src.rect.top() > b + kEps)
                continue;
            it.lines.clear();
            qsizetype first = -1;
            for (qsizetype i = 0; i < src.lines.size(); ++i) {
                const qreal t = src.rect.top() + kGapY + qreal(i) * src.pitch;
                // A line's top is `top + kGapY + i * pitch`. In a non-last slice the line must end
                // by `b`; in the last slice any line starting from `a` up to the box bottom is
                // kept. For example, top 0, gap 1, pitch 4 and slice [0, 10): the lines at 1 and 5
                // are kept, and the line at 9 goes to the next page.
                const bool inside = last ? (t >= a - kEps && t < src.rect.bottom() + kEps)
                                         : (t >= a - kEps && t + src.pitch <= b + kEps);
                if (inside) {
                    if (first < 0)
                        first = i;
                    it.lines.append(src.lines[i]);
                }
            }
            // The box of the slice starts one gap above its first kept line; with no lines kept it
            // starts at the box top or the slice start, whichever is lower.
            const qreal top = first >= 0 ? src.rect.top() + qreal(first) * src.pitch : std::max(src.rect.top(), a);
            const qreal body = kGapY + qreal(it.lines.size()) * src.pitch;
            // The last slice keeps at least the box's original bottom, so its tail and fill stay
            // as designed; other slices end right after their lines.
            const qreal bottom = last ? std::max(src.rect.bottom(), top + body) : top + body;
            it.rect = QRectF(src.rect.left(), m_y + top - a, src.rect.width(), bottom - top);
            // Lines of a slice are placed from its top, whatever the box's alignment.
            it.vAlign = Qt::AlignTop;
            page().items.append(it);
        }
    }

    const ReportTemplate &m_template;
    QDate m_today;
    PreparedReport &m_out;
    qreal m_pageHeight;
    qreal m_width;
    qreal m_y = 0;
};

// Sort key for bands: titles first, then data, then footers.
int bandOrder(BandKind k)
{
    switch (k) {
    case BandKind::Title:
        return 0;
    case BandKind::Data:
        return 1;
    case BandKind::Footer:
        return 2;
    }
    // Any other value sorts with the data bands.
    return 1;
}

} // namespace

// Builds the font used both to measure text and to print it.
QFont font(const QString &family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    // Same glyph widths at every resolution, so measuring here matches printing.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning off as well, so a string's width is the same whatever text is next to it.
    f.setKerning(false);
    return f;
}

const QPaintDevice *measuringDevice()
{
    // Created once, on first use, and kept for the life of the program; every caller gets the same
    // device.
    static const QImage device = [] {
        QImage img(8, 8, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780); // 96 dots per inch: one dot per report unit
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return &device;
}

int linesOf(const QString &text, qreal width, const QString &family, qreal points, bool bold)
{
    const QFont f = font(family, points, bold);
    // Uses the same inner width and wrapping as `textItem`, so the count matches the lines a
    // single wrapped text yields when laid out.
    return int(wrap(text, f, QFontMetricsF(f, measuringDevice()), std::max<qreal>(width - 2 * kGapX, 0)).size());
}

PreparedReport prepare(const ReportTemplate &t, const QDate &today)
{
    PreparedReport out;
    out.documentTitle = t.documentTitle();
    out.orientation = t.orientation();

    std::vector<const ReportObject *> bands;
    for (const auto &o : t.objects())
        if (o->kind == ReportKind::Band)
            bands.push_back(o.get());

    // With no bands, objects keep their own rects and nothing is ever moved to another page.
    if (bands.empty()) {
        // A card: every object once, at its place on the single page.
        PreparedPage page;
        page.paper = t.paper();
        page.margin = t.margin();
        for (const auto &o : t.objects())
            page.items.append(item(*o, o->rect, today));
        out.pages.append(page);
        return out;
    }

    // The stable sort keeps the template's order among bands of the same kind.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const ReportObject *x, const ReportObject *y) { return bandOrder(x->band) < bandOrder(y->band); });
    ListLayout layout(t, today, out);
    // Bands marked as splittable go through `splittingBand`; all others are kept whole.
    for (const ReportObject *band : bands) {
        if (band->canSplit)
            layout.splittingBand(*band);
        else
            layout.fixedBand(*band);
    }
    return out;
}

} // namespace ReportLayout
