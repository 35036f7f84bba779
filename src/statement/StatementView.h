#pragma once

#include "CashStatement.h"
#include "Classification.h"
#include "ClassificationRows.h"
#include "common/EnteData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the statement screen shows, as the texts of its labels, table cells and
// drop-downs, and what it takes from the user's typing: the screen only puts
// these into its controls and hands its edits' texts here.
namespace StatementView {

// "Entrata" or "Uscita".
QString sideText(StatementItems::Side side);
// "Cassa", "Banca", or empty for neither.
QString accountText(Classification::Account account);

// The association's name, and "C.F. <code>" on a second line when known.
QString enteHeading(const EnteData &ente);

// The year typed in its field: four digits, blanks around them aside.
std::optional<int> typedYear(const QString &text);

// The entries of the drop-downs: the text shown and what it stands for.
struct ItemChoice
{
    QString text; // "A.E4 - Erogazioni liberali"
    QString code; // empty for "- da classificare -"
};
struct AccountChoice
{
    QString text;
    Classification::Account account;
};

// "- da classificare -", then the items of that side in the form's order.
QList<ItemChoice> itemChoices(StatementItems::Side side);
// "-", "Cassa", "Banca".
QList<AccountChoice> accountChoices();
// The entry the classification chooses for a reason or a payment method; 0 when none.
int chosenItem(const Classification &classification, const ClassificationRows::Reason &reason);
int chosenAccount(const Classification &classification, const QString &pagamento);

// A row of the reasons table; amounts as "3.200,00".
struct ReasonRow
{
    QString kind; // "Entrata" or "Uscita"
    QString causale;
    QString count; // movements of the year
    QString current;
    QString previous;
    QString suggestion;     // the suggested item's code, or empty
    QString suggestionName; // its code and name, or empty
    QList<ItemChoice> choices;
};
// A row of the payment methods table.
struct PaymentRow
{
    QString method; // "(non indicata)" for movements without one
    QString count;
    QString suggestion; // "Cassa", "Banca" or empty
};
QList<ReasonRow> reasonRows(const ClassificationRows &rows);
QList<PaymentRow> paymentRows(const ClassificationRows &rows);

// The heads of the reasons table's two year columns ("Totale 2025", "Totale 2024")
// and those of the statement table ("Codice", "Voce", "2025", "2024").
std::pair<QString, QString> reasonTotalHeads(int year);
QStringList statementHeads(int year);

// The year's opening balances as the edits show them ("1000,00"); empty when not given.
std::pair<QString, QString> openingTexts(const Classification &classification, int year);

// The opening balances as typed in the two edits.
struct TypedOpening
{
    bool cassaOk = false; // empty or an amount
    bool bancaOk = false;
    // Nothing when both are empty; an empty one counts as 0 beside the other.
    std::optional<Classification::Opening> opening;
    bool valid() const { return cassaOk && bancaOk; }
};
TypedOpening typedOpening(const QString &cassa, const QString &banca);
// Makes a valid typed opening the year's own; true when that changed the classification.
bool takeOpening(Classification &classification, int year, const TypedOpening &typed);

// "Rendiconto 2025 completo" or "Rendiconto 2025 INCOMPLETO".
QString statusText(const CashStatement &statement);
// The notice of an unfinished statement when it is one, the balance check and
// the warnings, one a line.
QString notesText(const CashStatement &statement);

// Rendiconto.ini and Ente.ini as the screen starts on them. When one cannot be
// read, `refusal` says which and why (and the other is not looked at); `problems`
// names the lines of Rendiconto.ini that are passed over, empty when none.
struct Files
{
    Classification classification;
    EnteData ente;
    QString refusal;
    QString problems;
};
Files readFiles(const QString &folder);

// The export as the program's spreadsheet document or as a workbook: its name
// and the checked save.
QString exportName(int year, bool workbook);
bool exportStatement(const QString &path, bool workbook, const CashStatement &statement, const EnteData &ente,
                     QString *error = nullptr);

// The messages that name a file, a year or a reason.
QString writeRefusal(const QString &name, const QString &error);
QString saveRefusal(const QString &error); // of Rendiconto.ini
QString savedNotice();
QString leaveQuestion();
QString exportedQuestion(const QString &name);
QString pdfSavedQuestion(const QString &name);
QString incompletePdfQuestion(int year);

} // namespace StatementView
