/*
 * Builds the import screens' two tables and fills the column preview from a SheetGrid: show() puts
 * a choice box above each shown column and the first grid rows beneath, and chosen() later reads
 * those boxes back from row 0 as indices into the same choices list. So chosen() is only
 * meaningful after show() and before clear().
 */
#include "ColumnPreview.h"

#include "bank/BankText.h"
#include "common/TextRules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>

namespace ColumnPreview {

namespace {
// The preview holds at most this many grid rows under the choice row, and at most kMaxColumns
// columns, however wide the grid.
constexpr int kPreviewRows = 12;
constexpr int kMaxColumns = 40;
} // namespace

QTableWidget *create(QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(QStringLiteral("tblColonne"));
    table->setGeometry(20, 140, 960, 148);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(22);
    return table;
}

QTableView *rowsTable(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    return view;
}

void show(QTableWidget *table, const SheetGrid &grid, int headerRow, const QStringList &choices,
          const QList<int> &chosen, const QList<int> &dateChoices)
{
    table->clear();
    const int columns = int(std::min<qsizetype>(grid.columnCount(), kMaxColumns));
    // A headerRow of -1 (no header found) starts the preview at the grid's first row; otherwise it
    // starts at the header row itself.
    const int first = std::max(0, headerRow);
    // For example, 30 grid rows with the header at 5 leave 25, cut to 12; a header past the end
    // gives 0 and only the choice row.
    const int rows = int(std::clamp<qsizetype>(grid.rows.size() - first, 0, kPreviewRows));
    table->setColumnCount(columns);
    table->setRowCount(rows + 1);
    QStringList lines{QStringLiteral("Contiene")};
    for (int r = 0; r < rows; ++r)
        lines.append(QString::number(grid.rows[first + r].line));
    table->setVerticalHeaderLabels(lines);
    for (int col = 0; col < columns; ++col) {
        auto *combo = new QComboBox(table);
        combo->setObjectName(QStringLiteral("cmbColonna%1").arg(col + 1));
        combo->addItems(choices);
        // A column with no entry in chosen starts on choice 0.
        combo->setCurrentIndex(chosen.value(col, 0));
        table->setCellWidget(0, col, combo);
        const bool dates = dateChoices.contains(chosen.value(col, 0));
        for (int r = 0; r < rows; ++r) {
            const GridRow &row = grid.rows[first + r];
            // A cell whose number cannot be read as a date serial falls back to its own text.
            const auto date = dates ? BankText::dateOfSerial(row.number(col), 1900) : std::nullopt;
            table->setItem(r + 1, col, new QTableWidgetItem(date ? TextRules::formatDate(*date) : row.cell(col)));
        }
    }
    table->resizeColumnsToContents();
}

void clear(QTableWidget *table)
{
    table->clear();
    // clear() alone keeps the row and column counts, so they are zeroed here.
    table->setRowCount(0);
    table->setColumnCount(0);
}

QList<int> chosen(const QTableWidget *table)
{
    QList<int> out;
    for (int col = 0; col < table->columnCount(); ++col) {
        const auto *combo = qobject_cast<const QComboBox *>(table->cellWidget(0, col));
        // A missing box or one with no current item (-1) counts as choice 0.
        out.append(combo ? std::max(0, combo->currentIndex()) : 0);
    }
    return out;
}

} // namespace ColumnPreview
