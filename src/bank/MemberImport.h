#pragma once

#include "SheetGrid.h"

#include "common/ArchiveResult.h"
#include "common/TSchedaSocio.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// New members brought in from a spreadsheet or a CSV list: which column holds
// which field of the card, the cards the rows make, checked as the card checks
// them, and the rows whose member the archive (or an earlier row) already holds.
namespace MemberImport {

enum class Field {
    None, Name, Surname, FirstName, Card, Fee, BirthPlace, BirthDate, TaxCode, VatNumber, Address, City,
    Province, Postcode, Qualification, Office, Iban, Notes, Expiry, Notice, Phone, Email
};
inline constexpr int kFieldCount = 22;
QString fieldName(Field field);
// The field a header names ("Cognome", "Codice fiscale", "Scadenza"...), None for any other word.
Field fieldOfHeader(const QString &header);

struct Columns
{
    int headerRow = -1; // index in the grid of the header; the members follow it
    QList<Field> fields;
    // What is missing before the rows can be read, as a sentence for the user.
    QString missing() const;
    // The first of the first 60 rows whose words name the member's name.
    static std::optional<Columns> detect(const SheetGrid &grid);
    bool operator==(const Columns &) const = default;
};

// What the card needs and a row may leave out.
struct Defaults
{
    QString fee;    // "25,00"
    QString expiry; // dd/mm/yyyy
    QString notice; // days
};

// The defaults as the card stores them (fee with its decimals, a real day, a
// number of days); the first that cannot be read, as a sentence for the user.
std::optional<QString> normalise(Defaults &defaults);

// A member already known: in the archive (position > 0), or an earlier row of the file (position 0).
struct Known
{
    qint64 position = 0;
    int line = 0;
    QString name;
    QString taxCode;
    QString birthDate;
};

struct Row
{
    enum class Status { New, Duplicate, Refused };
    int line = 0;
    TSchedaSocio card;
    Status status = Status::New;
    QString reason; // a refused row: why; a duplicate: who holds the member already
    bool keep = true;
};

// The cards of the rows under the header. `today` decides the century of a
// two-digit birth year. Blank rows are left out.
QList<Row> propose(const SheetGrid &grid, const Columns &columns, const Defaults &defaults,
                   const QList<Known> &archive, const QDate &today);

// The members of the archive as the duplicate check compares them.
ArchiveResult<QList<Known>> knownMembers(const QString &archivePath);

// Appends the kept cards after the last one under the archive's lock, all of them
// or none. `knownCount`: how many cards the archive held when the rows were
// compared with it; a card stored since (another workstation) may be one of them.
struct Appended
{
    enum class Status { Written, Nothing, Changed, Failed };
    Status status = Status::Nothing;
    qint64 first = 0; // positions of the first and last card appended
    qint64 last = 0;
    QString reason;
    int count() const { return status == Status::Written ? int(last - first + 1) : 0; }
};
Appended append(const QString &archivePath, const QList<Row> &rows, qint64 knownCount);
// The message for the user.
QString message(const Appended &outcome);

// The lines of the printable list of the rows that will not be stored.
QStringList refusedLines(const QList<Row> &rows);

// The import as its screen goes through it: the file read into a grid, its
// columns named, the rows compared with the archive, then the kept ones appended.
class Session
{
public:
    Session(QString archivePath, QDate today);

    // Reads the file and proposes its rows; false with error() for a file that is no table.
    bool open(const QString &path);
    // The same from a grid already read (the file's name only for the messages).
    bool open(SheetGrid grid);
    const QString &error() const { return m_error; }
    const SheetGrid &grid() const { return m_grid; }
    const Columns &columns() const { return m_columns; }
    const Defaults &defaults() const { return m_defaults; }
    const QList<Row> &rows() const { return m_rows; }

    // false with error() when the columns cannot be used or the defaults read.
    bool setColumns(const Columns &columns);
    bool setDefaults(Defaults defaults);
    // A new or duplicate row is kept or left out; a refused row stays out.
    void setKeep(qsizetype row, bool keep);

    struct Counts
    {
        int added = 0;     // rows that become cards
        int duplicate = 0; // of the rows the archive or the file already holds
        int refused = 0;
    };
    Counts counts() const;

    // Appends the kept rows; once written, the rows are compared again, so a second
    // add adds nothing the first one added.
    Appended add();

private:
    bool propose();

    QString m_archivePath;
    QDate m_today;
    SheetGrid m_grid;
    Columns m_columns;
    Defaults m_defaults;
    QList<Known> m_known;
    QList<Row> m_rows;
    QSet<int> m_excluded; // lines of new members the user left out
    QString m_error;
};

} // namespace MemberImport
