/*
 * Turns the classification, the statement and the results of reading files into the Italian texts,
 * drop-down entries and table rows that the statement screen shows, and reads the user's typing
 * back. The drop-down positions are shared with the screen: chosenItem and chosenAccount return
 * indexes into the lists that itemChoices and accountChoices build, so those lists and the
 * searches must keep the same order. Typed opening balances pass through typedOpening before
 * takeOpening stores them. readFiles loads the classification before the association data and
 * stops at the first file it cannot read.
 */
#include "StatementView.h"

#include "StatementSheet.h"
#include "common/TextRules.h"

using Side = StatementItems::Side;
using Account = Classification::Account;

namespace StatementView {

namespace {

// Separates a refusal or problem message from the text that follows it, such as kAdvice or the
// problem summary.
const QString kParagraph = QStringLiteral("\n\r\n\r");
// Separates a notice from the yes/no question asked after it.
const QString kQuestion = QStringLiteral("\r\n\r\n");
// Closes every read, write and save refusal.
const QString kAdvice = QStringLiteral("Accertarsi di possedere i privilegi di lettura e scrittura nella cartella di "
                                       "installazione del programma.");

// An amount as the balance edits take it: no thousands points.
QString centsForEdit(qint64 cents) { return CashStatement::amount(cents).remove(QLatin1Char('.')); }

} // namespace

// Any side other than Income gives "Uscita".
QString sideText(Side side) { return side == Side::Income ? QStringLiteral("Entrata") : QStringLiteral("Uscita"); }

QString accountText(Account account)
{
    // Account::None, and any other value, gives an empty text, which the payment rows show as no
    // suggestion.
    return account == Account::Cassa   ? QStringLiteral("Cassa")
           : account == Account::Banca ? QStringLiteral("Banca")
                                       : QString();
}

QString enteHeading(const EnteData &ente)
{
    // Without a name the tax code is not shown, even when it is known.
    if (ente.denominazione.isEmpty())
        return QStringLiteral("Dati dell'associazione non indicati");
    return ente.denominazione +
           (ente.codiceFiscale.isEmpty() ? QString() : QStringLiteral("\nC.F. ") + ente.codiceFiscale);
}

std::optional<int> typedYear(const QString &text)
{
    // Trimming first accepts " 2025 ". "025" or "20251" fail the size test, and a sign or an inner
    // blank fails the digit loop.
    const QString typed = TextRules::trim(text);
    // A wrong length starts the flag false, and the && in the loop keeps it false.
    bool digits = typed.size() == 4;
    for (const QChar c : typed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        return std::nullopt;
    // Only four ASCII digits reach this point, so toInt cannot fail. For example, "0999" gives
    // 999.
    return typed.toInt();
}

QList<ItemChoice> itemChoices(Side side)
{
    // Entry 0 is always the unclassified one with an empty code. chosenItem falls back to it, and
    // choosing it stores an empty item code.
    QList<ItemChoice> out{{QStringLiteral("- da classificare -"), QString()}};
    for (const StatementItems::Item &i : StatementItems::ofSide(side))
        out.append({StatementItems::label(i), i.code});
    return out;
}

QList<AccountChoice> accountChoices()
{
    // This order is also the order chosenAccount searches, and the screen stores each entry's
    // account as an int to cast back.
    return {{QStringLiteral("-"), Account::None},
            {accountText(Account::Cassa), Account::Cassa},
            {accountText(Account::Banca), Account::Banca}};
}

int chosenItem(const Classification &classification, const ClassificationRows::Reason &reason)
{
    const QString code = classification.itemOf(reason.side, reason.causale);
    const QList<ItemChoice> choices = itemChoices(reason.side);
    // The search starts at 1 because entry 0 is the fallback. A code not among this side's items
    // gives 0.
    for (int i = 1; i < choices.size(); ++i)
        if (choices.at(i).code == code)
            return i;
    return 0;
}

int chosenAccount(const Classification &classification, const QString &pagamento)
{
    const Account account = classification.accountOf(pagamento);
    const QList<AccountChoice> choices = accountChoices();
    // Account::None matches entry 0, "-".
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).account == account)
            return i;
    return 0;
}

QList<ReasonRow> reasonRows(const ClassificationRows &rows)
{
    // Both lists are built once and shared by every row of their side, rather than built again for
    // each row.
    const QList<ItemChoice> income = itemChoices(Side::Income);
    const QList<ItemChoice> expense = itemChoices(Side::Expense);
    QList<ReasonRow> out;
    out.reserve(rows.reasons.size());
    for (const ClassificationRows::Reason &r : rows.reasons) {
        // A suggestion code that find does not know leaves suggestionName empty, while the code
        // itself is still shown.
        const StatementItems::Item *suggested = StatementItems::find(r.suggestion);
        out.append({sideText(r.side), r.causale, QString::number(r.count), CashStatement::amount(r.current),
                    CashStatement::amount(r.previous), r.suggestion,
                    suggested ? StatementItems::label(*suggested) : QString(),
                    r.side == Side::Income ? income : expense});
    }
    return out;
}

QList<PaymentRow> paymentRows(const ClassificationRows &rows)
{
    QList<PaymentRow> out;
    out.reserve(rows.payments.size());
    for (const ClassificationRows::Payment &p : rows.payments)
        out.append({p.pagamento.isEmpty() ? QStringLiteral("(non indicata)") : p.pagamento, QString::number(p.count),
                    accountText(p.suggestion)});
    return out;
}

std::pair<QString, QString> reasonTotalHeads(int year)
{
    // Year 2025 gives "Totale 2025" and "Totale 2024".
    return {QStringLiteral("Totale %1").arg(year), QStringLiteral("Totale %1").arg(year - 1)};
}

QStringList statementHeads(int year)
{
    return {QStringLiteral("Codice"), QStringLiteral("Voce"), QString::number(year), QString::number(year - 1)};
}

std::pair<QString, QString> openingTexts(const Classification &classification, int year)
{
    const auto own = classification.opening(year);
    // A year without its own opening gives two empty texts, so the edits are cleared.
    if (!own)
        return {};
    // centsForEdit drops the thousands points, so "3.200,00" is shown as "3200,00".
    return {centsForEdit(own->cassa), centsForEdit(own->banca)};
}

TypedOpening typedOpening(const QString &cassa, const QString &banca)
{
    // The outer optional is empty when the text is not an amount; the inner one is empty when the
    // text is blank.
    const auto c = Classification::typedBalance(cassa);
    const auto b = Classification::typedBalance(banca);
    TypedOpening out{c.has_value(), b.has_value(), std::nullopt};
    // An opening is set only when both texts are valid and at least one is not blank. For example,
    // cassa "" with a valid banca gives cassa 0 and banca's cents; two blanks leave no opening.
    if (c && b && (c->has_value() || b->has_value()))
        out.opening = Classification::Opening{c->value_or(0), b->value_or(0)};
    return out;
}

bool takeOpening(Classification &classification, int year, const TypedOpening &typed)
{
    // Invalid typing leaves the classification untouched. Comparing with the stored opening keeps
    // an unchanged value from marking the screen as modified.
    if (!typed.valid() || typed.opening == classification.opening(year))
        return false;
    classification.setOpening(year, typed.opening);
    return true;
}

QString statusText(const CashStatement &statement)
{
    return statement.complete() ? QStringLiteral("Rendiconto %1 completo").arg(statement.year())
                                : QStringLiteral("Rendiconto %1 INCOMPLETO").arg(statement.year());
}

QString notesText(const CashStatement &statement)
{
    // The balance check comes first, then the warnings; the incomplete notice is put in front of
    // both when it applies.
    QStringList notes{statement.checkText()};
    notes += statement.warnings();
    if (!statement.complete())
        notes.prepend(StatementSheet::incompleteNotice());
    return notes.join(QStringLiteral("\n"));
}

Files readFiles(const QString &folder)
{
    Files out;
    QString error;
    // The lambda captures error by reference, so it reports whatever the failing load wrote into
    // it.
    const auto refusal = [&](const QString &name) {
        return QStringLiteral("Attenzione: non è possibile leggere il file %1 (%2).").arg(name, error) + kParagraph +
               kAdvice;
    };
    const auto c = Classification::load(folder, &error);
    if (!c) {
        // On a refusal the classification and ente stay default-built, so the caller must test
        // refusal before using them.
        out.refusal = refusal(Classification::fileName());
        return out;
    }
    const auto e = EnteData::load(folder, &error);
    if (!e) {
        out.refusal = refusal(EnteData::fileName());
        return out;
    }
    out.classification = *c;
    out.ente = *e;
    // Lines that were not understood do not stop loading; they are only reported.
    if (!c->problems().isEmpty())
        out.problems = QStringLiteral("Attenzione: alcune righe del file %1 non sono state comprese e "
                                      "non vengono usate:")
                           .arg(Classification::fileName()) +
                       kParagraph + c->problemSummary();
    return out;
}

QString exportName(int year, bool workbook)
{
    // The same workbook flag must be given to exportStatement, so that the name and the writer
    // match.
    return workbook ? StatementSheet::workbookFileName(year) : StatementSheet::fileName(year);
}

bool exportStatement(const QString &path, bool workbook, const CashStatement &statement, const EnteData &ente,
                     QString *error)
{
    return workbook ? StatementSheet::saveWorkbook(path, statement, ente, error)
                    : StatementSheet::save(path, statement, ente, error);
}

QString writeRefusal(const QString &name, const QString &error)
{
    return QStringLiteral("Attenzione: non è stato possibile scrivere il file %1 (%2).").arg(name, error) +
           kParagraph + kAdvice;
}

QString saveRefusal(const QString &error)
{
    // This refusal always names the classification file, whatever was being saved.
    return QStringLiteral("Attenzione: non è stato possibile salvare il file %1 (%2).")
               .arg(Classification::fileName(), error) +
           kParagraph + kAdvice;
}

QString savedNotice()
{
    return QStringLiteral("La classificazione è stata salvata nel file %1.").arg(Classification::fileName());
}

QString leaveQuestion()
{
    return QStringLiteral("La classificazione è stata modificata. Salvarla nel file %1 prima di uscire?")
        .arg(Classification::fileName());
}

QString exportedQuestion(const QString &name)
{
    return QStringLiteral("Il rendiconto è stato esportato nel file %1.").arg(name) + kQuestion +
           QStringLiteral("Aprire il file adesso?");
}

QString pdfSavedQuestion(const QString &name)
{
    return QStringLiteral("Il rendiconto è stato salvato in PDF/A nel file %1.").arg(name) + kQuestion +
           QStringLiteral("Aprire il file adesso?");
}

QString incompletePdfQuestion(int year)
{
    return QStringLiteral("Attenzione: il rendiconto %1 non è completo.").arg(year) + kQuestion +
           QStringLiteral("Salvare comunque il PDF?");
}

} // namespace StatementView
