/*
 * Shows the session's import rows as a table without copying them: every call reads
 * m_session.rows() afresh, so after the session recomputes its rows reload() must be called to
 * reset the views. The Outcome column carries a check box for rows that are not refused; ticking
 * it goes through Session::setKeep and emits rowsChanged so the screen can refresh its counts.
 */
#include "MemberRowsModel.h"

#include "common/ui/Palette.h"

#include <QBrush>

using MemberImport::Row;

// Only a reference is kept, so the session must outlive the model.
MemberRowsModel::MemberRowsModel(MemberImport::Session &session, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
{
}

void MemberRowsModel::reload()
{
    // The reset pair is empty because the data already lives in the session; it only tells views
    // the whole row list may differ.
    beginResetModel();
    endResetModel();
    Q_EMIT rowsChanged();
}

int MemberRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_session.rows().size());
}

int MemberRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MemberRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const names[] = {"Riga",      "Esito",    "Cognome e nome", "Codice fiscale",
                                        "Nato il", "Scadenza", "Quota",          "Note"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}

QVariant MemberRowsModel::data(const QModelIndex &index, int role) const
{
    // rowCount() is called with the default parent, that is, the session's current row count.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &r = m_session.rows()[index.row()];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Line:
            return r.line;
        case Outcome:
            if (r.status == Row::Status::Refused)
                return QStringLiteral("Scartata");
            if (r.status == Row::Status::Duplicate)
                return r.keep ? QStringLiteral("Doppia, aggiunta") : QStringLiteral("Doppia");
            return r.keep ? QStringLiteral("Nuova scheda") : QStringLiteral("Esclusa");
        case Name:
            return r.card.Dipendente;
        case TaxCode:
            return r.card.CodFisc;
        case BirthDate:
            return r.card.DataNasc;
        case Expiry:
            return r.card.DataSca;
        case Fee:
            return r.card.Stipendio;
        case Reason:
            return r.reason;
        }
    }
    // Refused rows get no check state at all, so no box is drawn for them.
    if (role == Qt::CheckStateRole && index.column() == Outcome && r.status != Row::Status::Refused)
        return r.keep ? Qt::Checked : Qt::Unchecked;
    // The reason can be longer than its column.
    if (role == Qt::ToolTipRole && index.column() == Reason && !r.reason.isEmpty())
        return r.reason;
    if (role == Qt::TextAlignmentRole && (index.column() == Line || index.column() == Fee))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Only rows that are left out are coloured: refused ones red, rows the user excluded grey.
    if (role == Qt::ForegroundRole && !r.keep)
        return QBrush(r.status == Row::Status::Refused ? Palette::red : Palette::grey);
    return {};
}

Qt::ItemFlags MemberRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Refused rows are never checkable, which is also what makes setData refuse them.
    if (index.isValid() && index.column() == Outcome && m_session.rows()[index.row()].status != Row::Status::Refused)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool MemberRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // The outcome shown is read back from the session, so a keep the session does not accept is
    // not displayed as kept.
    m_session.setKeep(index.row(), value.toInt() == Qt::Checked);
    // The whole row is refreshed because the keep flag changes the foreground of every column as
    // well as the Outcome text.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    Q_EMIT rowsChanged();
    return true;
}
