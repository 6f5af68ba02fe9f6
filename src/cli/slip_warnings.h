#pragma once

// What render and print tell of the job they are about to draw: every problem the job finds,
// warned on standard error; a slip whose digits do not fit their boxes refuses the job; with
// --strict, any problem is a reason to write and print nothing.
#include <QString>
#include <vector>

#include "render/print_job.h"
#include "slip/slip_rows.h"

namespace zelvora::cli {

// The files a command's slips come from, to name them.
struct JobFiles {
    QString document;
    QString rows;  // empty without --rows
};

// One line of what a command tells of its job.
struct JobLine {
    QString text;
    bool refused = false;  // the job is not done for it
};

// Where a slip of the job comes from: "FILE" for the document's, "FILE の N 行目" for a row's.
QString WhereOf(const SlipProblems& slip, const JobFiles& files);

// One line per problem, in the job's order: the columns of the rows file that will not print,
// naming the file alone; then "FILE: label: problem" for the document's slip, "FILE の N 行目:
// label: problem" for a row's (N the row's line in the file), the guard's among them (a slip
// printed lately, a row that repeats an earlier one); then pageFitText when the page cuts the
// slip, and a history that cannot be used, last.
std::vector<JobLine> JobLines(const JobProblems& problems, const JobFiles& files,
                              const QString& pageFitText);

// Writes each line to standard error, "zelvora-cli: 警告: <line>" or, for a refused one,
// "zelvora-cli: <line>". A refused line, or with strict any line, then throws Error saying that
// nothing is done (refused: "出力しません" or "印刷しません").
void Warn(const std::vector<JobLine>& lines, bool strict, const QString& refused);

// Refuses a rows file with faulty rows: "zelvora-cli: FILE の N 行目: fault" on standard error
// for each of the first 100, then how many more, then Error saying that nothing is done.
void RefuseFaultyRows(const SlipRows& rows, const QString& rowsFile);

// Refuses rows whose columns the document's slip would not print (a block it switches off):
// "zelvora-cli: FILE: label: problem" for each such column on standard error, then Error saying
// that nothing is done.
void RefuseUnprintedColumns(const SlipRecord& document, const SlipRows& rows,
                            const QString& rowsFile, const QString& refused);

}  // namespace zelvora::cli
