#include "cli/slip_warnings.h"

#include <QFileInfo>
#include <algorithm>

#include "cli/command_io.h"
#include "platform/error.h"

namespace zelvora::cli {

namespace {

constexpr size_t kListedFaultyRows = 100;

// Warnings name the file without its directories.
QString FileName(const QString& path) {
    return Shown(QFileInfo(path).fileName());
}

void Add(std::vector<JobLine>& lines, const QString& where,
         const std::vector<SlipProblem>& problems) {
    for (const SlipProblem& problem : problems) {
        lines.push_back({where + QStringLiteral(": ") + ProblemText(problem), problem.refused});
    }
}

}  // namespace

QString WhereOf(const SlipProblems& slip, const JobFiles& files) {
    return slip.row < 0 ? FileName(files.document)
                        : QStringLiteral("%1 の %2 行目").arg(FileName(files.rows)).arg(slip.line);
}

std::vector<JobLine> JobLines(const JobProblems& problems, const JobFiles& files,
                              const QString& pageFitText) {
    std::vector<JobLine> lines;
    Add(lines, FileName(files.rows), problems.columns);
    for (const SlipProblems& slip : problems.slips) {
        Add(lines, WhereOf(slip, files), slip.problems);
    }
    if (!problems.fit.Fits()) {
        lines.push_back({pageFitText});
    }
    if (!problems.guardFailure.isEmpty()) {
        lines.push_back({problems.guardFailure +
                         QStringLiteral("（印刷済みかどうかを確かめず、記録もしません）")});
    }
    return lines;
}

void RefuseFaultyRows(const SlipRows& rows, const QString& rowsFile) {
    const std::vector<qsizetype> faulty = rows.FaultyRows();
    if (faulty.empty()) {
        return;
    }
    // Every faulty line, so that one run finds them all; a file of nothing but faults is counted.
    const size_t listed = std::min(faulty.size(), kListedFaultyRows);
    for (size_t i = 0; i < listed; ++i) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") +
                              rows.FaultLine(faulty[i], QFileInfo(rowsFile).fileName()));
    }
    if (faulty.size() > listed) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: %1: ほか %2 行に誤りがあります")
                              .arg(FileName(rowsFile))
                              .arg(faulty.size() - listed));
    }
    throw Error(QStringLiteral("%1 の %2 行に誤りがあるため何もしません（%3 行中）")
                    .arg(FileName(rowsFile))
                    .arg(faulty.size())
                    .arg(rows.size()));
}

void RefuseUnprintedColumns(const SlipRecord& document, const SlipRows& rows,
                            const QString& rowsFile, const QString& refused) {
    const std::vector<SlipProblem> columns = ColumnsThatWillNotPrint(document, rows.columns());
    if (columns.empty()) {
        return;
    }
    // Rows that fill a block the document leaves off would pay the document's payee instead.
    for (const SlipProblem& column : columns) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") + FileName(rowsFile) +
                              QStringLiteral(": ") + ProblemText(column));
    }
    throw Error(
        QStringLiteral("行ファイルの列が文書の設定では印刷されないため%1（その欄を印刷する設定の"
                       "文書を使ってください）")
            .arg(refused));
}

void Warn(const std::vector<JobLine>& lines, bool strict, const QString& refused) {
    for (const JobLine& line : lines) {
        PrintPrefixed(
            stderr,
            line.refused ? QStringLiteral("zelvora-cli: ") : QStringLiteral("zelvora-cli: 警告: "),
            line.text);
    }
    if (std::any_of(lines.begin(), lines.end(), [](const JobLine& line) { return line.refused; })) {
        // The boxes would take the first digits only: another amount or account.
        throw Error(QStringLiteral("数字が枠に収まらない払出書があるため%1").arg(refused));
    }
    if (strict && !lines.empty()) {
        throw Error(QStringLiteral("--strict が指定されているため%1").arg(refused));
    }
}

}  // namespace zelvora::cli
