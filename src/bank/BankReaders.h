#pragma once

#include "BankStatement.h"
#include "SheetGrid.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The readers of the files banks give, bytes in. Tables (CSV, XLSX, XLS) give a
// grid whose columns are named by ColumnMapping; the fixed-width CBI records
// and the camt.053 XML statement give the rows themselves.
namespace BankReaders {

// Text with ';', ',' or tab between fields (found from the file), fields in
// double quotes with doubled quotes and line breaks inside.
SheetGrid readCsv(const QByteArray &bytes);
// The first sheet of an Office Open XML workbook.
SheetGrid readXlsx(const QByteArray &bytes);
// The first sheet of a legacy Excel workbook, from a file on disk.
SheetGrid readXls(const QString &path);
// The rows of the tables of a web page, as some banks (and the program's own
// ".xls" export) write a sheet: every <tr> in order, its cells' words.
SheetGrid readHtml(const QByteArray &bytes);
// A page starts with a tag and holds <html> or <table> near its start.
bool looksLikeHtml(const QByteArray &bytes);

// The text of a file of words (a CSV or a page): UTF-8 or Windows-1252. Nothing,
// with the reason in grid.error, for binary data or two encodings in one file.
std::optional<QString> textOf(const QByteArray &bytes, SheetGrid &grid);

// CBI "rendicontazione movimenti" (RH) records.
BankStatement readCbi(const QByteArray &bytes);
// ISO 20022 camt.053 bank-to-customer statement.
BankStatement readCamt(const QByteArray &bytes);

} // namespace BankReaders
