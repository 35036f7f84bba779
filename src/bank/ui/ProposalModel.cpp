/*
 * Presents the import session's proposals as a seven-column table, one row per bank statement
 * line, with the session owning the data and the model only reading and forwarding edits. Only two
 * cells can be edited. The Action cell takes one of the texts from actionChoices and maps it back
 * to an action. The Causale cell is editable only while the action is Create. Every change, and
 * every reload, emits proposalsChanged so the dialog can refresh its summary.
 */
#include "ProposalModel.h"

#include "bank/BankText.h"

#include "common/ui/Palette.h"

#include <QBrush>

ProposalModel::ProposalModel(ImportSession &session, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
{
}

// The proposals live in the session, so a reset only tells views to query everything again.
void ProposalModel::reload()
{
    beginResetModel();
    endResetModel();
    Q_EMIT proposalsChanged();
}

int ProposalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_session.proposals().size());
}

int ProposalModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ProposalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const names[] = {"Riga", "Data", "Importo", "Descrizione della banca", "Proposta", "Causale", "Note"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}

QVariant ProposalModel::data(const QModelIndex &index, int role) const
{
    // A valid index already has a row of zero or more, so only the upper bound is checked against
    // the session's current size.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Proposal &p = m_session.proposals()[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Line:
            return p.row.line;
        case Date:
            return p.row.booking.toString(QStringLiteral("dd/MM/yyyy"));
        case Amount:
            return BankText::formatCents(p.row.cents);
        case Description:
            return (p.row.description + QLatin1Char(' ') + p.row.extended).simplified();
        case Action:
            return p.actionText();
        case Causale:
            // A skipped row shows no causale, even if its movement holds one.
            return p.action == Proposal::Action::Skip ? QString() : p.movement.Causale.trimmed();
        case Note:
            return p.note;
        }
    }
    if (role == Qt::TextAlignmentRole && (index.column() == Amount || index.column() == Line))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole) {
        // Grey is tested before red, so a negative amount on a skipped or already imported row
        // shows grey, not red.
        if (p.origin == Proposal::Origin::AlreadyImported || p.action == Proposal::Action::Skip)
            return QBrush(Palette::grey);
        if (index.column() == Amount && p.row.cents < 0)
            return QBrush(Palette::red);
    }
    return {};
}

Qt::ItemFlags ProposalModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const Proposal &p = m_session.proposals()[index.row()];
    // Rows already imported or from another year are read-only. On other rows the Causale cell is
    // editable only while the action is Create.
    const bool changeable = p.origin != Proposal::Origin::AlreadyImported && p.origin != Proposal::Origin::OtherYear;
    if (changeable && (index.column() == Action || (index.column() == Causale && p.action == Proposal::Action::Create)))
        f |= Qt::ItemIsEditable;
    return f;
}

QStringList ProposalModel::actionChoices(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Proposal &p = m_session.proposals()[row];
    QStringList out;
    // Settling is offered only when the row settles at least one stored payment. For example, a
    // row of -1250 cents with settles 2 offers "Segna come saldato", "Nuova uscita" and "Non
    // registrare". A zero amount also gets "Nuova uscita".
    if (p.settles > 0)
        out.append(QStringLiteral("Segna come saldato"));
    out.append(p.row.cents > 0 ? QStringLiteral("Nuova entrata") : QStringLiteral("Nuova uscita"));
    out.append(QStringLiteral("Non registrare"));
    return out;
}

bool ProposalModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags means a combo text can never change a read-only row.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    if (index.column() == Action) {
        Proposal::Action action = Proposal::Action::Skip;
        // Both "Nuova entrata" and "Nuova uscita" map to Create through the prefix, and any text
        // outside the three choices is refused.
        if (text == QLatin1String("Segna come saldato"))
            action = Proposal::Action::Settle;
        else if (text.startsWith(QLatin1String("Nuova")))
            action = Proposal::Action::Create;
        else if (text != QLatin1String("Non registrare"))
            return false;
        m_session.setAction(index.row(), action);
    } else {
        m_session.setCausale(index.row(), text);
    }
    // The whole row is signalled because changing the action also changes the shown causale and
    // the grey colour of the row.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    Q_EMIT proposalsChanged();
    return true;
}
