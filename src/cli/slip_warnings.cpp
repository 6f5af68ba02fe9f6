/*
 * Collects the problems of the slips about to be drawn as lines of text, then prints them.
 * SlipWarnings checks either the document's slip or one slip per row, asking the history about
 * each, and Warn writes the lines and throws if strict.
 */
#include "cli/slip_warnings.h"

#include <QFileInfo>

#include "batch/slip_rows.h"
#include "cli/command_io.h"
#include "history/print_guard.h"
#include "platform/error.h"
#include "render/slip_check.h"

namespace zelvora::cli {

namespace {

// Warnings name the file without its directories.
QString FileName(const QString& path) {
    return Shown(QFileInfo(path).fileName());
}

void Add(QStringList& warnings, const QString& where, const std::vector<SlipProblem>& problems) {
    for (const SlipProblem& problem : problems) {
        warnings << where + QStringLiteral(": ") + ProblemText(problem);
    }
}

}  // namespace

QStringList SlipWarnings(const SlipsToCheck& slips, const PrintPositions& positions,
                         const PrintGeometry& geometry) {
    QStringList warnings;
    // Without a history the guard finds nothing, so callers need no null check.
    const auto guard = [&](const SlipRecord& slip) {
        return slips.history ? slips.history->GuardProblems(slip) : std::vector<SlipProblem>{};
    };
    if (slips.rows == nullptr) {
        const QString where = FileName(slips.documentPath);
        Add(warnings, where, CheckSlip(slips.document, positions, geometry));
        Add(warnings, where, guard(slips.document));
    } else {
        const QString rowsFile = FileName(slips.rowsPath);
        Add(warnings, rowsFile, ColumnsThatWillNotPrint(slips.document, slips.rows->columns()));
        SlipRecord slip = slips.document;  // every row sets the same fields
        RepeatFinder repeats;
        for (qsizetype row = 0; row < slips.rows->size(); ++row) {
            // Fields the rows file does not set keep the document's values.
            slips.rows->Apply(row, slip);
            const int line = slips.rows->LineOf(row);
            const QString where = QStringLiteral("%1 の %2 行目").arg(rowsFile).arg(line);
            Add(warnings, where, CheckSlip(slip, positions, geometry));
            if (const std::optional<int> earlier = repeats.Repeats(slip, line)) {
                Add(warnings, where, {RepeatedRowProblem(*earlier)});
            }
            Add(warnings, where, guard(slip));
        }
    }
    // Asked after the guard calls, so a failure during them is seen too.
    if (slips.history && !slips.history->Failure().isEmpty()) {
        warnings << slips.history->Failure() +
                        QStringLiteral("（印刷済みかどうかを確かめず、記録もしません）");
    }
    return warnings;
}

void Warn(const QStringList& warnings, bool strict, const QString& refused) {
    for (const QString& warning : warnings) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: 警告: ") + warning);
    }
    // Throws after the loop, so the reasons are printed first.
    if (strict && !warnings.isEmpty()) {
        throw Error(QStringLiteral("--strict が指定されているため%1").arg(refused));
    }
}

}  // namespace zelvora::cli
