#pragma once

#include "bank/SheetGrid.h"

#include <QList>
#include <QStringList>

class QTableWidget;

// The first rows of a table under its header, with a choice above each column
// of what the column holds; the import screens read the choices back.
namespace ColumnPreview {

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
