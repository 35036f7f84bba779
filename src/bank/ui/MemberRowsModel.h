#pragma once

#include "bank/MemberImport.h"

#include <QAbstractTableModel>

// The rows of a members' list as the import shows them: the card each makes,
// whether it is added (a tick the user may take away, or give to a member the
// archive already holds) and why a row stays out.
class MemberRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Line, Outcome, Name, TaxCode, BirthDate, Expiry, Fee, Reason, ColumnCount };

    explicit MemberRowsModel(MemberImport::Session &session, QObject *parent = nullptr);

    // Shows the session's rows again after it read a file, changed columns or wrote.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    void rowsChanged();

private:
    MemberImport::Session &m_session;
};
