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

#include "batch/rows_pdf.h"
#include "batch/slip_print.h"
#include "batch/slip_rows.h"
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
#include "platform/painter_canvas.h"
#include "render/app_printer.h"
#include "render/print_setup.h"
#include "settings/history_settings.h"
#include "settings/settings_document.h"
#include "slip/slip_json.h"

namespace zelvora::cli {

namespace {

constexpr int kMaxDpi = 2400;
constexpr int kMaxCopies = 10000;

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

PrintScale ScaleOptions(const QCommandLineParser& parser) {
    return {ScaleOption(parser, QStringLiteral("scale-x")),
            ScaleOption(parser, QStringLiteral("scale-y"))};
}

std::optional<OutputFormat> RequireFormat(const QString& output) {
    const std::optional<OutputFormat> format = FormatOf(output);
    if (!format) {
        throw UsageError{
            QStringLiteral("出力ファイルの拡張子は .pdf、.png、.svg のいずれかにしてください: %1")
                .arg(Shown(output))};
    }
    return format;
}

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

// The start-up state file named by --state, else the user's; empty for a new user, who has none.
QString StatePath(const QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("state"))) {
        const QString path = parser.value(QStringLiteral("state"));
        RequireExisting(path);
        return path;
    }
    return QFileInfo::exists(StartupStateFilePath()) ? StartupStateFilePath() : QString();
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
    Warn(ReadStatePositions(ini, positions), strict, refused);
    return positions;
}

// The rows file's slips, when one is given; checked whole before anything is drawn.
std::optional<SlipRows> LoadRows(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("rows"))) {
        return std::nullopt;
    }
    const QString path = parser.value(QStringLiteral("rows"));
    RequireExisting(path);
    return ReadSlipRows(path);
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
// file sets it; none with --no-history.
std::unique_ptr<JobHistory> OpenHistory(const QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("no-history"))) {
        return nullptr;
    }
    HistoryUse use;
    if (const QString statePath = StatePath(parser); !statePath.isEmpty()) {
        const HistorySettings settings = ReadHistorySettings(IniFile(statePath));
        use.guardDays = settings.guardDays.value_or(kDefaultGuardDays);
        use.location = settings.location;
    }
    return std::make_unique<JobHistory>(use);
}

// Records the slips of a job that was handed over whole. The job is done: a history that cannot
// take it is a warning, and an error with --strict.
int RecordJob(JobHistory* history, const std::vector<PrintedSlip>& slips, bool strict) {
    const QString failure = history ? history->Record(slips) : QString();
    if (failure.isEmpty()) {
        return kExitOk;
    }
    PrintLine(stderr, QStringLiteral("zelvora-cli: 警告: ") + failure);
    return strict ? kExitFileError : kExitOk;
}

// The printer named on the command line, or the system's default (or only) printer. The
// built-in PDF printer is not offered here: render writes PDF files.
QString ChosenPrinter(const QCommandLineParser& parser) {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (parser.isSet(QStringLiteral("printer"))) {
        const QString name = parser.value(QStringLiteral("printer"));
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
        throw Error(QStringLiteral("使えるプリンタがありません"));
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
    SlipPdfJob job;
    job.dpi = PositiveOption(parser, QStringLiteral("dpi"), 600, kMaxDpi);
    job.copies = PositiveOption(parser, QStringLiteral("copies"), 1, kMaxCopies);
    job.outline = parser.isSet(QStringLiteral("outline"));
    job.scale = ScaleOptions(parser);
    if (job.copies > 1 && *format != OutputFormat::Pdf) {
        throw UsageError{QStringLiteral("--copies に 2 以上を指定できるのは PDF 出力だけです")};
    }
    if (parser.isSet(QStringLiteral("rows")) && *format != OutputFormat::Pdf) {
        throw UsageError{QStringLiteral("--rows を指定できるのは PDF 出力だけです")};
    }
    job.slip = LoadDocument(document).slip;
    job.positions = LoadStatePositions(parser, Strict(parser), QStringLiteral("出力しません"));
    const std::optional<SlipRows> rows = LoadRows(parser);
    job.rows = rows ? &*rows : nullptr;
    // A PNG or SVG file is a preview: only a PDF is a print.
    const std::unique_ptr<JobHistory> history =
        *format == OutputFormat::Pdf ? OpenHistory(parser) : nullptr;
    const SlipsToCheck slips{document, job.slip, job.rows, parser.value(QStringLiteral("rows")),
                             history.get()};
    Warn(SlipWarnings(slips, job.positions, SlipPageGeometry(job.slip, job.dpi, job.scale)),
         Strict(parser), QStringLiteral("出力しません"));
    job.title = info.completeBaseName();
    RenderToFile(PagesOf(job), output, *format);
    return RecordJob(history.get(),
                     PrintedSlips(job.slip, job.rows, {}, job.positions,
                                  QFileInfo(output).absoluteFilePath(), job.copies),
                     Strict(parser));
}

int RunPrinters() {
    return PrintJson(QJsonDocument(PrintersJson()));
}

int RunCalibrate(const QCommandLineParser& parser) {
    const QString output = parser.isSet(QStringLiteral("output"))
                               ? parser.value(QStringLiteral("output"))
                               : QStringLiteral("calibration.pdf");
    const std::optional<OutputFormat> format = RequireFormat(output);
    SlipPages sheet;
    sheet.dpi = PositiveOption(parser, QStringLiteral("dpi"), 600, kMaxDpi);
    sheet.title = QStringLiteral("位置合わせ用紙");
    // On a page of its own size the sheet shows no shift, only the scale asked for.
    const PrintGeometry geometry = SlipPageGeometry(SlipRecord{}, sheet.dpi, ScaleOptions(parser));
    sheet.draw = [&](qint64, QPainter& painter) {
        PainterCanvas canvas(painter, sheet.dpi);
        DrawCalibrationSheet(geometry, canvas, QString());
    };
    RenderToFile(sheet, output, *format);
    return kExitOk;
}

int RunPrint(const QCommandLineParser& parser, const QString& document) {
    const int copies = PositiveOption(parser, QStringLiteral("copies"), 1, kMaxCopies);
    const PaperOrientation orientation = OrientationOption(parser);
    const SlipRecord slip = LoadDocument(document).slip;
    const PrintPositions positions =
        LoadStatePositions(parser, Strict(parser), QStringLiteral("印刷しません"));
    const std::optional<SlipRows> rows = LoadRows(parser);
    const QString name = ChosenPrinter(parser);
    // As in the window: the document's shift, the scale kept for this printer.
    const PrinterCalibration setup = SlipPrintSetup(slip, StatePath(parser), name);
    AppPrinter printer;
    printer.Select(name);
    if (const std::optional<QPageLayout::Orientation> turned = OrientationFor(
            orientation, printer.IsPortrait(), CheckPageFit(printer.Metrics(), setup))) {
        printer.SetOrientation(*turned);
    }
    const std::unique_ptr<JobHistory> history = OpenHistory(parser);
    const SlipsToCheck slips{document, slip, rows ? &*rows : nullptr,
                             parser.value(QStringLiteral("rows")), history.get()};
    QStringList warnings = SlipWarnings(slips, positions, SetupGeometry(printer.Metrics(), setup));
    // A script cannot be asked, but a cut slip must not pass unnoticed.
    if (const PageFit fit = CheckPageFit(printer.Metrics(), setup); !fit.Fits()) {
        warnings << PageFitText(printer.Metrics(), printer.IsPortrait(), fit);
    }
    Warn(warnings, Strict(parser), QStringLiteral("印刷しません"));
    printer.printer().setDocName(PrintJobTitle(rows ? rows->SlipAt(slip, 0) : slip));
    const PrintOutcome outcome =
        PrintSlips(printer, slip, rows ? &*rows : nullptr, {}, positions, setup.scale, copies);
    if (printer.printer().printerState() == QPrinter::Error) {
        throw Error(QStringLiteral("%1 で印刷できませんでした").arg(name));
    }
    if (outcome.pagesPrinted == 0) {
        return kExitFileError;
    }
    return RecordJob(history.get(),
                     PrintedSlips(slip, rows ? &*rows : nullptr, {}, positions, name, copies),
                     Strict(parser));
}

}  // namespace zelvora::cli
