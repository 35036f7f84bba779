#pragma once

#include "bank/MemberImport.h"
#include "common/ui/Screens.h"

class FieldEdit;
class MemberRowsModel;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

// "Importa soci": a list of members (CSV, XLSX or XLS) made into new cards.
// The user chooses the file, checks (and, for words the program does not know,
// names) its columns, gives what the rows leave out, sees every row with its
// outcome and ticks or unticks any; "Aggiungi all'archivio" appends the ticked
// cards together. The rows left out can be printed with their reasons.
class TfrmImportaSoci : public FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmImportaSoci(QWidget *parent = nullptr);
    ~TfrmImportaSoci() override;

    // Reads the list at path, as "Scegli il file..." does with the file chosen.
    void openFile(const QString &path);

    QPushButton *btnScegli;
    QLabel *lblFile;
    QTableWidget *tblColonne;
    QPushButton *btnColonne;
    FieldEdit *txtQuota;
    FieldEdit *txtScadenza;
    FieldEdit *txtPreavviso;
    QTableView *tblSoci;
    QLabel *lblRiepilogo;
    QPushButton *btnAggiungi;
    QPushButton *btnStampa;
    QPushButton *btnChiudi;

    MemberRowsModel *rows() const { return m_model; }

private:
    void btnScegliClick();
    void btnColonneClick();
    void btnAggiungiClick();
    void btnStampaClick();
    void defaultsEdited();
    void showColumns();
    void showRows();

    MemberImport::Session m_session;
    MemberRowsModel *m_model = nullptr;
};
