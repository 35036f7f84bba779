/*
 * Turns a bank file into either a grid of cells or a ready statement. load checks that the path is
 * a plain file, reads it up to the size limit and passes the bytes to fromBytes, which picks a
 * reader from the leading bytes and the content. Table formats (XLSX, XLS, HTML, CSV) fill grid
 * and leave kind untouched; camt and CBI set kind and fill statement directly. rows later reads
 * the grid through a ColumnMapping, or returns the prepared statement as it is.
 */
#include "BankFile.h"

#include "BankReaders.h"

#include "common/FileAccess.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The error is marked as Cbi so that rows() returns this statement and its error instead of trying
// to read an empty grid.
BankFile failed(const QString &why)
{
    BankFile f;
    f.kind = BankFile::Kind::Cbi;
    f.statement.error = why;
    return f;
}

bool looksLikeCbi(const QByteArray &bytes)
{
    // Only the trimmed first 512 bytes are looked at: the first eight characters must open with a
    // record type RH, 61 or 62, after at most one blank, and a ';' or tab anywhere in the head
    // means a delimited table instead; " RH12345" passes, "RH;data;importo" does not.
    const QByteArray head = bytes.left(512).trimmed();
    static const QRegularExpression first(QStringLiteral("^ ?(RH|61|62)[ 0-9A-Z]"));
    return first.match(QString::fromLatin1(head.left(8))).hasMatch() && !head.contains(';') && !head.contains('\t');
}

} // namespace

BankFile BankFile::fromBytes(const QByteArray &bytes, const QString &path)
{
    BankFile f;
    if (bytes.trimmed().isEmpty())
        return failed(QStringLiteral("Il file è vuoto."));
    // The order of tests matters: binary signatures first, then a web page, then XML, then CBI,
    // and CSV only as the fallback for anything else.
    if (bytes.startsWith("PK\x03\x04")) {
        f.grid = BankReaders::readXlsx(bytes);
    } else if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // The legacy workbook reader works from the path, so bytes with no path cannot be read.
        if (path.isEmpty())
            return failed(QStringLiteral("Il file Excel (.xls) va letto dal disco."));
        f.grid = BankReaders::readXls(path);
    } else if (BankReaders::looksLikeHtml(bytes)) {
        f.grid = BankReaders::readHtml(bytes);
    } else if (bytes.left(1024).contains("<?xml") || bytes.left(1024).contains("<Document")) {
        f.kind = Kind::Camt;
        f.statement = BankReaders::readCamt(bytes);
    } else if (looksLikeCbi(bytes)) {
        f.kind = Kind::Cbi;
        f.statement = BankReaders::readCbi(bytes);
    } else {
        f.grid = BankReaders::readCsv(bytes);
    }
    return f;
}

BankFile BankFile::load(const QString &path)
{
    // Only Entry::File falls through to the reading below; every other entry type returns its own
    // message.
    switch (FileAccess::entryAt(path)) {
    case FileAccess::Entry::File:
        break;
    case FileAccess::Entry::Missing:
        return failed(QStringLiteral("Il file %1 non esiste.").arg(path));
    case FileAccess::Entry::Link:
        return failed(QStringLiteral("%1 è un collegamento a un altro file: scegliere direttamente il file da importare.").arg(path));
    case FileAccess::Entry::Folder:
        return failed(QStringLiteral("%1 è una cartella, non un file da importare.").arg(path));
    case FileAccess::Entry::Other:
        return failed(QStringLiteral("%1 non è un file ordinario: non può essere importato.").arg(path));
    }
    QFile file;
    QString why;
    // Links are refused again when opening, not only by the entryAt check above.
    if (!FileAccess::openForReading(file, path, FileAccess::Links::Refuse, &why))
        return failed(QStringLiteral("Il file %1 non può essere letto: %2").arg(path, why));
    // The MB figures use integer division, so 5,500,000 bytes is shown as 5 MB.
    if (file.size() > kMaxBytes)
        return failed(QStringLiteral("Il file %1 è di %2 MB: troppo grande per essere importato (al massimo %3 MB).")
                          .arg(path)
                          .arg(file.size() / (1024 * 1024))
                          .arg(kMaxBytes / (1024 * 1024)));
    // Reading one byte past the limit lets the check below catch a file that grew after its size
    // was checked.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Il file %1 non può essere letto: %2").arg(path, file.errorString()));
    if (bytes.size() > kMaxBytes)
        return failed(QStringLiteral("Il file %1 è troppo grande per essere importato.").arg(path));
    return fromBytes(bytes, path);
}

// Tables need a mapping; CBI, camt and failed loads return their statement unchanged, whatever the
// mapping.
BankStatement BankFile::rows(const ColumnMapping &mapping) const
{
    if (kind != Kind::Table)
        return statement;
    BankStatement s;
    if (!grid.error.isEmpty()) {
        s.error = grid.error;
        return s;
    }
    return readTable(grid, mapping);
}
