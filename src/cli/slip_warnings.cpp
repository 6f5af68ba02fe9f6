#include "cli/slip_warnings.h"

#include <QFileInfo>

#include "batch/slip_rows.h"
#include "cli/command_io.h"
#include "platform/error.h"
#include "render/slip_check.h"

namespace zelvora::cli {

namespace {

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
    if (slips.rows == nullptr) {
        Add(warnings, FileName(slips.documentPath), CheckSlip(slips.document, positions, geometry));
        return warnings;
    }
    const QString rowsFile = FileName(slips.rowsPath);
    Add(warnings, rowsFile, ColumnsThatWillNotPrint(slips.document, slips.rows->columns()));
    SlipRecord slip = slips.document;  // every row sets the same fields
    for (qsizetype row = 0; row < slips.rows->size(); ++row) {
        slips.rows->Apply(row, slip);
        Add(warnings, QStringLiteral("%1 の %2 行目").arg(rowsFile).arg(slips.rows->LineOf(row)),
            CheckSlip(slip, positions, geometry));
    }
    return warnings;
}

void Warn(const QStringList& warnings, bool strict, const QString& refused) {
    for (const QString& warning : warnings) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: 警告: ") + warning);
    }
    if (strict && !warnings.isEmpty()) {
        throw Error(QStringLiteral("--strict が指定されているため%1").arg(refused));
    }
}

}  // namespace zelvora::cli
