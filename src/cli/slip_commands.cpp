#include "cli/slip_commands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPrinterInfo>
#include <QScreen>
#include <memory>
#include <optional>

#include "calibration/calibration_sheet.h"
#include "calibration/printer_calibration.h"
#include "cli/command_io.h"
#include "cli/printers_json.h"
#include "cli/render_output.h"
#include "cli/slip_warnings.h"
#include "cli/usage_error.h"
#include "history/print_guard.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "render/app_printer.h"
#include "render/print_job.h"
#include "render/printer_pages.h"
#include "render/slip_pdf.h"
#include "settings/history_settings.h"
#include "settings/settings_document.h"
#include "slip/slip_json.h"
#include "slip/slip_rows.h"

namespace zelvora::cli {

namespace {

// Both limits are inclusive and are enforced by PositiveOption.
constexpr int kMaxDpi = 2400;
constexpr int kMaxCopies = 10000;

// Returns def unchecked when the option is absent. Text that is not a whole number, or that
// overflows int, clears ok and is refused like a value out of range: for --copies, 1 and 10000
// pass while 0, 10001 and "2x" throw.
int PositiveOption(const QCommandLineParser& parser, const QString& name, int def, int max) {
    if (!parser.isSet(name)) {
        return def;
    }
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 1 || value > max) {
        throw UsageError{QStringLiteral("--%1 には 1 から %2 までの整数を指定してください: %3")
                             .arg(name)
                             .arg(max)
                             .arg(parser.value(name))};
    }
    return value;
}

// Returns the scale as the integer PrintScale works in, unity when the option is absent. Text that
// cannot be parsed and a number out of range get the same message, since it states both the range
// and the allowed decimals.
int ScaleOption(const QCommandLineParser& parser, const QString& name) {
    if (!parser.isSet(name)) {
        return PrintScale::Unity;
    }
    const std::optional<int> value = ParsePercent(parser.value(name));
    if (!value || !PrintScale::InRange(*value)) {
        throw UsageError{
            QStringLiteral("--%1 には 95.00 から 105.00 までの数（%、小数点以下 2 桁まで）を"
                           "指定してください: %2")
                .arg(name, parser.value(name))};
    }
    return *value;
}

// Each axis is read on its own, so giving --scale-x alone leaves the other axis at unity.
PrintScale ScaleOptions(const QCommandLineParser& parser) {
    return {ScaleOption(parser, QStringLiteral("scale-x")),
            ScaleOption(parser, QStringLiteral("scale-y"))};
}

// The returned optional always holds a value, because an unknown suffix throws; callers rely on
// this and dereference it without a check.
std::optional<OutputFormat> RequireFormat(const QString& output) {
    const std::optional<OutputFormat> format = FormatOf(output);
    if (!format) {
        throw UsageError{
            QStringLiteral("出力ファイルの拡張子は .pdf、.png、.svg のいずれかにしてください: %1")
                .arg(Shown(output))};
    }
    return format;
}

// LoadSettings reports failure as text, which becomes an Error here, so a state that is returned
// was loaded without one. The screen size it is given falls back to 1024 by 768 when Qt has no
// primary screen.
SettingsState LoadDocument(const QString& path) {
    RequireExisting(path);
    SettingsState state;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString error = LoadSettings(path, state, screen ? screen->size() : QSize(1024, 768));
    if (!error.isEmpty()) {
        throw Error(error);
    }
    return state;
}

// The item positions as the desktop program would start with them. A position that is not a
// number is warned of; with strict nothing is done (refused).
PrintPositions LoadStatePositions(const QCommandLineParser& parser, bool strict,
                                  const QString& refused) {
    const IniFile ini(StatePath(parser));  // no file for a new user: the standard positions
    if (!ini.loadError().isEmpty()) {
        throw Error(ini.loadError());
    }
    PrintPositions positions;
    std::vector<JobLine> warnings;
    for (const QString& problem : ReadStatePositions(ini, positions)) {
        warnings.push_back({problem});
    }
    Warn(warnings, strict, refused);
    return positions;
}

// The rows file's slips, when one is given; checked whole before anything is drawn.
std::optional<SlipRows> LoadRows(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("rows"))) {
        return std::nullopt;
    }
    const QString path = parser.value(QStringLiteral("rows"));
    RequireExisting(path);
    SlipRows rows = ReadSlipRows(path);
    RefuseFaultyRows(rows, path);
    return rows;
}

// --orientation's value; the paper lies as the printer has it unless given.
PaperOrientation OrientationOption(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("orientation"))) {
        return PaperOrientation::AsPrinter;
    }
    const std::optional<PaperOrientation> orientation =
        ParsePaperOrientation(parser.value(QStringLiteral("orientation")));
    if (!orientation) {
        throw UsageError{
            QStringLiteral("--orientation には portrait、landscape、auto のいずれかを指定して"
                           "ください: %1")
                .arg(parser.value(QStringLiteral("orientation")))};
    }
    return *orientation;
}

bool Strict(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("strict"));
}

// The history a job of render (to PDF) or print looks in and records in, as the start-up state
// file sets it; none with --no-history, nor for a preview (PNG, SVG). A job without one still
// finds rows that repeat each other.
HistoryUse JobHistoryUse(const QCommandLineParser& parser, bool print) {
    if (!print || parser.isSet(QStringLiteral("no-history"))) {
        return {false, 0, {}};
    }
    const HistorySettings settings = StateHistorySettings(parser);
    return {settings.record, settings.guardDays.value_or(kDefaultGuardDays), settings.location};
}

// Claims the job's slips before anything is drawn. A slip printed or claimed elsewhere since it
// was checked refuses the job; a history that cannot take the claims is a warning (with --strict,
// nothing is done), and the job then prints unrecorded.
void ClaimJob(JobHistory& history, const PrintJob& job, const JobFiles& files, bool strict,
              const QString& refused) {
    const JobHistory::ClaimOutcome claim = history.Claim(job);
    for (const SlipProblems& slip : claim.conflicts) {
        for (const SlipProblem& problem : slip.problems) {
            PrintLine(stderr, QStringLiteral("zelvora-cli: ") + WhereOf(slip, files) +
                                  QStringLiteral(": ") + ProblemText(problem));
        }
    }
    if (!claim.conflicts.empty()) {
        throw Error(QStringLiteral("確かめた後で同じ払出書がほかで印刷されたため%1").arg(refused));
    }
    if (!claim.failure.isEmpty()) {
        Warn({{claim.failure + QStringLiteral("（この印刷は記録されません）")}}, strict, refused);
    }
}

// Settles the job's claims once its first pages pages were handed over. The job is done: a
// history that could not take it (now or at the claim) is a warning and exit 3, naming what was
// printed.
int RecordJob(JobHistory& history, const PrintJob& job, qint64 pages) {
    const QString failure = history.Settle(job, pages);
    if (!failure.isEmpty()) {
        PrintPrefixed(stderr, QStringLiteral("zelvora-cli: 警告: "), failure);
    }
    if (pages == 0 || (failure.isEmpty() && !history.RecordingLost())) {
        return kExitOk;  // nothing went out that the history lacks
    }
    PrintLine(stderr, QStringLiteral("zelvora-cli: 警告: %1（%2 枚）を出力しましたが、印刷履歴には"
                                     "記録されていません")
                          .arg(Shown(job.output))
                          .arg(pages));
    if (job.rows) {
        for (const QString& line : HandedOverText(job, pages).split(QLatin1Char('\n'))) {
            PrintLine(stderr, QStringLiteral("zelvora-cli: 警告: ") + line);
        }
    }
    return kExitNotRecorded;
}

// The document's slip, the positions the desktop program would start with and the rows file's
// slips, copies pages each.
PrintJob LoadJob(const QCommandLineParser& parser, const QString& document,
                 const std::optional<SlipRows>& rows, int copies, const QString& refused) {
    PrintJob job;
    job.document = LoadDocument(document).slip;
    job.positions = LoadStatePositions(parser, Strict(parser), refused);
    job.rows = rows ? &*rows : nullptr;
    job.copies = copies;
    if (rows) {
        RefuseUnprintedColumns(job.document, *rows, parser.value(QStringLiteral("rows")), refused);
    }
    return job;
}

JobFiles FilesOf(const QCommandLineParser& parser, const QString& document) {
    return {document, parser.value(QStringLiteral("rows"))};
}

// The printer named on the command line, or the system's default (or only) printer. The
// built-in PDF printer is not offered here: render writes PDF files.
QString ChosenPrinter(const QCommandLineParser& parser) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // The desktop program's built-in PDF printer, which printers lists, writes files: render's.
    const QString toPdf =
        QStringLiteral("（PDF ファイルは zelvora-cli render 文書 -o ファイル.pdf で書き出します）");
    if (parser.isSet(QStringLiteral("printer"))) {
        const QString name = parser.value(QStringLiteral("printer"));
        if (name == AppPrinter::PdfPrinterName() && !printers.contains(name)) {
            throw Error(QStringLiteral("%1 は組み込みの PDF プリンタで、print では使えません%2")
                            .arg(name, toPdf));
        }
        if (!printers.contains(name)) {
            throw Error(
                printers.isEmpty()
                    ? QStringLiteral("プリンタ %1 はありません（使えるプリンタがありません）")
                          .arg(name)
                    : QStringLiteral("プリンタ %1 はありません（使えるプリンタ: %2）")
                          .arg(name, printers.join(QStringLiteral("、"))));
        }
        return name;
    }
    if (printers.isEmpty()) {
        throw Error(QStringLiteral("使えるプリンタがありません") + toPdf);
    }
    const QString fallback = QPrinterInfo::defaultPrinterName();
    return printers.contains(fallback) ? fallback : printers.first();
}

}  // namespace

int RunShow(const QCommandLineParser& parser, const QString& document) {
    const SettingsState state = LoadDocument(document);
    const PrintPositions positions = LoadStatePositions(parser, false, QString());
    return PrintJson(QJsonDocument(SlipJson(state.slip, positions)));
}

int RunRender(const QCommandLineParser& parser, const QString& document) {
    const QFileInfo info(document);
    const QString output =
        parser.isSet(QStringLiteral("output"))
            ? parser.value(QStringLiteral("output"))
            : info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    const std::optional<OutputFormat> format = RequireFormat(output);
    const int dpi = PositiveOption(parser, QStringLiteral("dpi"), 600, kMaxDpi);
    const int copies = PositiveOption(parser, QStringLiteral("copies"), 1, kMaxCopies);
    const PrintScale scale = ScaleOptions(parser);
    if (copies > 1 && *format != OutputFormat::Pdf) {
        throw UsageError{QStringLiteral("--copies に 2 以上を指定できるのは PDF 出力だけです")};
    }
    if (parser.isSet(QStringLiteral("rows")) && *format != OutputFormat::Pdf) {
        throw UsageError{QStringLiteral("--rows を指定できるのは PDF 出力だけです")};
    }
    const std::optional<SlipRows> rows = LoadRows(parser);
    PrintJob job = LoadJob(parser, document, rows, copies, QStringLiteral("出力しません"));
    job.calibration = ShiftOf(job.document, scale);
    // A PNG or SVG file is a preview: only a PDF is a print.
    JobHistory history(JobHistoryUse(parser, *format == OutputFormat::Pdf));
    const JobProblems problems = job.Problems(SlipPageMetrics(dpi), &history);
    Warn(JobLines(problems, FilesOf(parser, document), SlipPageFitText(problems.fit)),
         Strict(parser), QStringLiteral("出力しません"));
    job.output = QFileInfo(output).absoluteFilePath();
    ClaimJob(history, job, FilesOf(parser, document), Strict(parser),
             QStringLiteral("出力しません"));
    try {
        RenderToFile(SlipSizePages(job, dpi, parser.isSet(QStringLiteral("outline")),
                                   info.completeBaseName()),
                     output, *format);
    } catch (const Error&) {
        history.Settle(job, 0);  // the file is written whole or not at all
        throw;
    }
    return RecordJob(history, job, job.PageCount());
}

int RunPrinters() {
    return PrintJson(QJsonDocument(PrintersJson()));
}

int RunCalibrate(const QCommandLineParser& parser) {
    const QString output = parser.isSet(QStringLiteral("output"))
                               ? parser.value(QStringLiteral("output"))
                               : QStringLiteral("calibration.pdf");
    const std::optional<OutputFormat> format = RequireFormat(output);
    const int dpi = PositiveOption(parser, QStringLiteral("dpi"), 600, kMaxDpi);
    // On a page of its own size the sheet shows no shift, only the scale asked for.
    PrintJob job;
    job.calibration.scale = ScaleOptions(parser);
    job.sheet = [](const PrintGeometry& geometry, Canvas& canvas) {
        DrawCalibrationSheet(geometry, canvas, QString());
    };
    RenderToFile(SlipSizePages(job, dpi, false, QStringLiteral("位置合わせ用紙")), output, *format);
    return kExitOk;
}

int RunPrint(const QCommandLineParser& parser, const QString& document) {
    const int copies = PositiveOption(parser, QStringLiteral("copies"), 1, kMaxCopies);
    const PaperOrientation orientation = OrientationOption(parser);
    const std::optional<SlipRows> rows = LoadRows(parser);
    PrintJob job = LoadJob(parser, document, rows, copies, QStringLiteral("印刷しません"));
    const QString name = ChosenPrinter(parser);
    // As in the window: the document's shift, the scale kept for this printer.
    job.calibration = SlipPrintSetup(job.document, StatePath(parser), name);
    AppPrinter printer;
    printer.Select(name);
    if (const std::optional<QPageLayout::Orientation> turned =
            OrientationFor(orientation, printer.IsPortrait(), job.Fit(printer.Metrics()))) {
        printer.SetOrientation(*turned);
    }
    JobHistory history(JobHistoryUse(parser, true));
    const JobProblems problems = job.Problems(printer.Metrics(), &history);
    // A script cannot be asked, but a cut slip must not pass unnoticed.
    Warn(JobLines(problems, FilesOf(parser, document),
                  PageFitText(printer.Metrics(), printer.IsPortrait(), problems.fit)),
         Strict(parser), QStringLiteral("印刷しません"));
    printer.printer().setDocName(PrintJobTitle(job.SlipAt(0)));
    // A printer that makes copies is sent each slip once; the history says who made them.
    job.copiesByPrinter = copies > 1 && PrinterMakesCopies(printer.printer());
    job.output = job.copiesByPrinter ? PrinterCopiesOutput(name) : name;
    ClaimJob(history, job, FilesOf(parser, document), Strict(parser),
             QStringLiteral("印刷しません"));
    const PrintOutcome outcome = PrintJobPages(printer.printer(), job.Pages(printer.Metrics()));
    if (printer.printer().printerState() == QPrinter::Error) {
        throw Error(QStringLiteral("%1 で印刷できませんでした").arg(name));
    }
    if (outcome.pagesPrinted == 0) {
        RecordJob(history, job, 0);
        return kExitFileError;
    }
    return RecordJob(history, job, outcome.pagesPrinted);
}

}  // namespace zelvora::cli
