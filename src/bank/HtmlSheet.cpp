#include "BankReaders.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace {

// Tables larger than this are no movement or member list.
constexpr qsizetype kMaxRows = 200000;
constexpr qsizetype kMaxColumns = 256;

struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

bool named(const xmlNode *n, const char *name)
{
    return n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

// The words of a cell as a browser shows them: a line break is a blank, a table
// inside the cell is its own rows, not part of the cell.
void appendText(const xmlNode *n, QString &out)
{
    for (const xmlNode *c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            out += QString::fromUtf8(reinterpret_cast<const char *>(c->content));
        else if (named(c, "br") || named(c, "p") || named(c, "div"))
            out += QLatin1Char(' ');
        if (c->type == XML_ELEMENT_NODE && !named(c, "table") && !named(c, "script") && !named(c, "style"))
            appendText(c, out);
    }
}

class Rows
{
public:
    explicit Rows(SheetGrid &grid)
        : m_grid(grid)
    {
    }

    // Every row of every table in document order; false once the table is too large.
    bool collect(const xmlNode *n)
    {
        for (const xmlNode *c = n; c; c = c->next) {
            if (named(c, "tr") && !addRow(c))
                return false;
            if (c->type == XML_ELEMENT_NODE && !named(c, "script") && !named(c, "style") && !collect(c->children))
                return false;
        }
        return true;
    }

private:
    bool addRow(const xmlNode *tr)
    {
        GridRow row;
        row.line = int(m_grid.rows.size()) + 1;
        for (const xmlNode *c = tr->children; c; c = c->next) {
            if (!named(c, "td") && !named(c, "th"))
                continue;
            QString text;
            appendText(c, text);
            row.cells.append(text.simplified());
            // A cell spread over several columns leaves the next ones empty, so the columns stay in line.
            if (xmlChar *span = xmlGetProp(c, reinterpret_cast<const xmlChar *>("colspan"))) {
                const int more = std::clamp(QByteArrayView(reinterpret_cast<const char *>(span)).trimmed().toInt(), 1,
                                            int(kMaxColumns)) - 1;
                xmlFree(span);
                for (int i = 0; i < more && row.cells.size() <= kMaxColumns; ++i)
                    row.cells.append(QString());
            }
        }
        if (row.cells.isEmpty())
            return true;
        if (row.cells.size() > kMaxColumns || m_grid.rows.size() >= kMaxRows) {
            m_grid.rows.clear();
            m_grid.error = QStringLiteral("La tabella della pagina è troppo grande per una lista di movimenti o di soci.");
            return false;
        }
        m_grid.rows.append(std::move(row));
        return true;
    }

    SheetGrid &m_grid;
};

} // namespace

namespace BankReaders {

bool looksLikeHtml(const QByteArray &bytes)
{
    QByteArray head = bytes.left(4096).toLower();
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    head = head.trimmed();
    return head.startsWith('<') && (head.contains("<html") || head.contains("<table"));
}

SheetGrid readHtml(const QByteArray &bytes)
{
    SheetGrid grid;
    const auto text = textOf(bytes, grid);
    if (!text)
        return grid;
    // The text is decoded already: the page's own word on its encoding is not heard again.
    const QByteArray utf8 = text->toUtf8();
    const std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                           HTML_PARSE_IGNORE_ENC));
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root)
        Rows(grid).collect(root);
    if (grid.error.isEmpty() && grid.rows.isEmpty())
        grid.error = QStringLiteral("La pagina non contiene una tabella leggibile.");
    return grid;
}

} // namespace BankReaders
