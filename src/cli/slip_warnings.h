#pragma once

// What render and print tell of the slips they are about to draw: every problem the slip check
// finds, warned on standard error; with --strict, a reason to write and print nothing.
#include <QString>
#include <QStringList>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {
class JobHistory;
class SlipRows;
}  // namespace zelvora

namespace zelvora::cli {

// The slips a command draws: the document's, or one per row of a rows file.
struct SlipsToCheck {
    QString documentPath;
    const SlipRecord& document;
    const SlipRows* rows = nullptr;  // with rowsPath, when the command has --rows
    QString rowsPath;
    JobHistory* history = nullptr;  // the guard looks here; nullptr with --no-history
};

// One line per problem, "FILE: label: problem" for the document's slip, "FILE の N 行目: label:
// problem" for a row's (N the row's line in the file); the columns of the rows file that will
// not print are told once, naming the file alone. The guard's problems are among them: a slip
// printed lately ("印刷済み"), a row that repeats an earlier one; and so is a history that cannot
// be used, last.
QStringList SlipWarnings(const SlipsToCheck& slips, const PrintPositions& positions,
                         const PrintGeometry& geometry);

// Writes each warning to standard error as "zelvora-cli: 警告: <warning>". With strict, any
// warning throws Error saying that nothing is done (refused, "出力しません" or "印刷しません").
void Warn(const QStringList& warnings, bool strict, const QString& refused);

}  // namespace zelvora::cli
