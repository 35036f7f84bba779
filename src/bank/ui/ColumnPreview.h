#pragma once

#include "bank/SheetGrid.h"

#include <QList>
#include <QStringList>

class QRect;
class QTableView;
class QTableWidget;
class QWidget;

// The first rows of a table under its header, with a choice above each column
// of what the column holds; the import screens read the choices back.
namespace ColumnPreview {

// The preview table "tblColonne", in the place both import screens give it.
QTableWidget *create(QWidget *parent);
// A read-only table of whole rows, one selected at a time, as the import screens list a file's rows.
QTableView *rowsTable(QWidget *parent, const QString &name, const QRect &geometry);

// Shows the rows after `headerRow` (at most a dozen) and, in the first row, a
// choice among `choices` for each column, set to `chosen` (index into choices).
// In a column chosen as one of `dateChoices`, a spreadsheet's date serial is
// shown as the date it stands for.
void show(QTableWidget *table, const SheetGrid &grid, int headerRow, const QStringList &choices,
          const QList<int> &chosen, const QList<int> &dateChoices);
// Empties the table.
void clear(QTableWidget *table);
// The index of the choice made above each column.
QList<int> chosen(const QTableWidget *table);

} // namespace ColumnPreview
