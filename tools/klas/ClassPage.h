#pragma once

#include "Summary.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace klas {

// The figures of one cell, as the table and the page both write them.
struct CellFigures
{
    QString answered;  // "да", "не" or "решение на автора"
    QString passed;    // tests passed now; empty when not checked
    QString tests;     // tests of the task; empty when not checked
    QString hint;      // "да", "не" or "—" (no activity record)
    QString solution;  // the same for the author's solution
    QString checks;    // a number, or "—"
};
CellFigures figuresOf(const TaskCell &cell);

// The column heads of the table, one per figure of CellFigures, for task n.
QStringList columnHeads(int task);

// klas.csv: a row of heads, then one row per student (folder, name, tasks
// solved, what could not be read, then each task's figures); UTF-8 with a
// byte order mark, ";" between fields, fields quoted as RFC 4180 asks, CR LF.
QByteArray csvText(const ClassSummary &summary);

// klas.html: one page that needs nothing else; every text from the students'
// files escaped.
QByteArray htmlPage(const ClassSummary &summary, const QDateTime &made);

} // namespace klas
