/*
 * Reads a year's movements, adding each one's cents to its group's list of day totals, counted
 * from 1 January.
 */
#include "DatedYear.h"

DatedYear DatedYear::read(const QString &path, int year)
{
    DatedYear out;
    const QDate first(year, 1, 1);
    const int days = first.daysInYear();
    out.movements = YearMovements::read(path, year, [&](qsizetype group, const QDate &date, qint64 cents) {
        if (group == out.dayCents.size())
            out.dayCents.append(QList<qint64>(days, 0));
        out.dayCents[group][first.daysTo(date)] += cents;
    });
    return out;
}
