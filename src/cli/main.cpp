// zelvora-cli: renders a settings document (or one slip per row of a rows file) to PDF, PNG or
// SVG, prints it, shows what it holds, exports it, keeps the address books, looks up postal codes
// and draws the alignment sheet, without a display.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPrinterInfo>
#include <QScreen>
#include <cstdio>
#include <optional>

#include "batch/slip_print.h"
#include "batch/slip_rows.h"
#include "calibration/printer_calibration.h"
#include "cli/book_command.h"
#include "cli/postal_command.h"
#include "cli/printers_json.h"
#include "cli/render_output.h"
#include "cli/slip_json.h"
#include "cli/text_commands.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "postal/postal_directory.h"
#include "render/app_printer.h"
#include "settings/settings_document.h"

namespace zelvora::cli {

namespace {

constexpr int kMaxDpi = 2400;
constexpr int kMaxCopies = 10000;

const char kUsage[] =
    "使い方:\n"
    "  zelvora-cli render 文書 [--rows 行ファイル] [-o 出力] [--state ファイル] [--dpi N]\n"
    "                     [--copies N] [--outline] [--scale-x P] [--scale-y P]\n"
    "  zelvora-cli print 文書 [--rows 行ファイル] [--printer 名前] [--copies N] [--state "
    "ファイル]\n"
    "  zelvora-cli show 文書 [--state ファイル]\n"
    "  zelvora-cli printers\n"
    "  zelvora-cli export 文書 -o 出力 [--date YYYY-MM-DD] [--state ファイル]\n"
    "  zelvora-cli import subscriber|payer テキストファイル\n"
    "  zelvora-cli postal 郵便番号\n"
    "  zelvora-cli calibrate [-o 出力] [--dpi N] [--scale-x P] [--scale-y P]\n"
    "\n"
    "  render         文書の払出書を PDF、PNG または SVG に描く\n"
    "  show           文書の内容を JSON で表示する\n"
    "  export         文書の払出書の情報をテキスト（.txt）または CSV（.csv）に保存する\n"
    "  import         加入者（subscriber）または払込人（payer）のテキストファイルから\n"
    "                 読み込まれる項目を JSON で表示する\n"
    "\n"
    "  render         PDF、PNG または SVG に描く\n"
    "  print          プリンタで印刷する（既定は通常使うプリンタ）\n"
    "  show           文書の内容を JSON で表示する\n"
    "\n"
    "  文書           設定ファイル（.tvd、.dat または .ini）\n"
    "  --rows 行ファイル  1 行を 1 枚として印刷する CSV（.tsv と .txt はタブ区切り）。1 "
    "行目は列の\n"
    "                 見出し（欄の名前 Ekouza1 など、または 口座番号1 などの日本語名）。PDF のみ\n"
    "  --printer 名前 印刷するプリンタ\n"
    "  -o 出力        出力ファイル（render: .pdf、.png または .svg。既定は文書名の拡張子を .pdf "
    "にしたもの。export: .txt または .csv）\n"
    "  --state ファイル  起動時状態ファイル（既定は利用者の zelvora.ini）。render と show は\n"
    "                 印刷位置を、print は印刷位置とそのプリンタの倍率を、export は文書にない\n"
    "                 項目の値をここから読む\n"
    "  --date YYYY-MM-DD  export で書く保存日（既定は今日）\n"
    "  --dpi N        解像度（1 インチあたりの画素数、1〜2400。既定は 600）\n"
    "  --copies N     1 枚あたりの部数（1〜10000。既定は 1。render では PDF のみ）\n"
    "  --outline      用紙の枠線も描く\n"
    "  --scale-x P    横の倍率（%、95.00〜105.00、小数点以下 2 桁まで。既定は 100）\n"
    "  --scale-y P    縦の倍率（同上）\n"
    "  calibrate      位置合わせ用紙（十字の間隔 200.0 mm と 100.0 mm、角の目盛り）を描く\n"
    "                 （出力の既定は calibration.pdf）\n"
    "  郵便番号       7 桁の数字（全角も可。3 桁目の後の「-」、先頭の「〒」も可）\n"
    "  -h, --help     この説明を表示する\n"
    "  -v, --version  版を表示する\n"
    "\n"
    "  printers は使えるプリンタ（内蔵の PDF プリンタを含む）と用紙を JSON で表示する\n";

void PrintLine(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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

void RequireExisting(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("%1 が見つかりません").arg(Shown(path)));
    }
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

// The item positions as the desktop program would start with them.
PrintPositions LoadStatePositions(const QCommandLineParser& parser) {
    const QString statePath = StatePath(parser);
    if (statePath.isEmpty()) {
        return PrintPositions::Standard();  // a new user's first start
    }
    const IniFile ini(statePath);
    if (!ini.loadError().isEmpty()) {
        throw Error(ini.loadError());
    }
    PrintPositions positions = PrintPositions::FirstStart();
    LoadPositions(ini, positions);
    LoadExtraPositions(ini, positions);
    return positions;
}

// Options that only some commands take.
void RejectOptions(const QCommandLineParser& parser, const QStringList& options,
                   const QString& commands) {
    for (const QString& option : options) {
        if (parser.isSet(option)) {
            throw UsageError{QStringLiteral("--%1 は %2 でのみ指定できます").arg(option, commands)};
        }
    }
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

int Show(const QCommandLineParser& parser, const QString& document) {
    RejectOptions(parser,
                  {QStringLiteral("output"), QStringLiteral("dpi"), QStringLiteral("outline"),
                   QStringLiteral("scale-x"), QStringLiteral("scale-y")},
                  QStringLiteral("render"));
    RejectOptions(parser, {QStringLiteral("copies"), QStringLiteral("rows")},
                  QStringLiteral("render と print"));
    RejectOptions(parser, {QStringLiteral("printer")}, QStringLiteral("print"));
    const SettingsState state = LoadDocument(document);
    const PrintPositions positions = LoadStatePositions(parser);
    const QByteArray json = QJsonDocument(SlipJson(state.slip, positions)).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

int Render(const QCommandLineParser& parser, const QString& document) {
    const QFileInfo info(document);
    const QString output =
        parser.isSet(QStringLiteral("output"))
            ? parser.value(QStringLiteral("output"))
            : info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    const std::optional<OutputFormat> format = RequireFormat(output);
    RejectOptions(parser, {QStringLiteral("printer")}, QStringLiteral("print"));
    RenderJob job;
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
    job.positions = LoadStatePositions(parser);
    const std::optional<SlipRows> rows = LoadRows(parser);
    job.rows = rows ? &*rows : nullptr;
    job.title = info.completeBaseName();
    RenderToFile(job, output, *format);
    return kExitOk;
}

int Printers(const QCommandLineParser& parser) {
    for (const QString& option :
         {QStringLiteral("output"), QStringLiteral("state"), QStringLiteral("dpi"),
          QStringLiteral("copies"), QStringLiteral("outline")}) {
        if (parser.isSet(option)) {
            throw UsageError{QStringLiteral("--%1 は printers では指定できません").arg(option)};
        }
    }
    if (parser.positionalArguments().size() > 1) {
        throw UsageError{
            QStringLiteral("余分な引数があります: %1").arg(parser.positionalArguments().at(1))};
    }
    const QByteArray json = QJsonDocument(PrintersJson()).toJson();
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

// Prints the towns for a postal code as a JSON array.
int Postal(const QCommandLineParser& parser, const QStringList& positional) {
    if (!parser.optionNames().isEmpty()) {
        throw UsageError{QStringLiteral("postal ではオプション %1 を指定できません")
                             .arg(parser.optionNames().first())};
    }
    if (positional.size() < 2) {
        throw UsageError{QStringLiteral("郵便番号を指定してください")};
    }
    if (positional.size() > 2) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(2))};
    }
    const std::optional<QByteArray> json =
        PostalJson(positional.at(1), PostalDirectory::Installed());
    if (!json) {
        throw UsageError{
            QStringLiteral("郵便番号は 7 桁の数字で指定してください: %1").arg(positional.at(1))};
    }
    std::fwrite(json->constData(), 1, static_cast<size_t>(json->size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

int Calibrate(const QCommandLineParser& parser) {
    for (const QString& other :
         {QStringLiteral("copies"), QStringLiteral("outline"), QStringLiteral("state"),
          QStringLiteral("rows"), QStringLiteral("printer")}) {
        if (parser.isSet(other)) {
            throw UsageError{QStringLiteral("--%1 は calibrate では指定できません").arg(other)};
        }
    }
    const QString output = parser.isSet(QStringLiteral("output"))
                               ? parser.value(QStringLiteral("output"))
                               : QStringLiteral("calibration.pdf");
    const std::optional<OutputFormat> format = RequireFormat(output);
    RenderJob job;
    job.dpi = PositiveOption(parser, QStringLiteral("dpi"), 600, kMaxDpi);
    job.scale = ScaleOptions(parser);
    job.alignmentSheet = true;
    job.title = QStringLiteral("位置合わせ用紙");
    RenderToFile(job, output, *format);
    return kExitOk;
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

int Print(const QCommandLineParser& parser, const QString& document) {
    RejectOptions(parser,
                  {QStringLiteral("output"), QStringLiteral("dpi"), QStringLiteral("outline"),
                   QStringLiteral("scale-x"), QStringLiteral("scale-y")},
                  QStringLiteral("render"));
    const int copies = PositiveOption(parser, QStringLiteral("copies"), 1, kMaxCopies);
    const SlipRecord slip = LoadDocument(document).slip;
    const PrintPositions positions = LoadStatePositions(parser);
    const std::optional<SlipRows> rows = LoadRows(parser);
    const QString name = ChosenPrinter(parser);
    // As in the window: the document's shift, the scale kept for this printer.
    PrintScale scale;
    if (const QString statePath = StatePath(parser); !statePath.isEmpty()) {
        scale = PrinterCalibrationStore(statePath).Find(name).value_or(PrinterCalibration{}).scale;
    }
    AppPrinter printer;
    printer.Select(name);
    printer.printer().setDocName(PrintJobTitle(rows ? rows->SlipAt(slip, 0) : slip));
    const PrintOutcome outcome =
        PrintSlips(printer, slip, rows ? &*rows : nullptr, {}, positions, scale, copies);
    if (printer.printer().printerState() == QPrinter::Error) {
        throw Error(QStringLiteral("%1 で印刷できませんでした").arg(name));
    }
    return outcome.pagesPrinted > 0 ? kExitOk : kExitFileError;
}

// The settings document a render, print or show command names: one, of a known kind.
QString DocumentArgument(const QCommandLineParser& parser, const QStringList& positional) {
    if (parser.isSet(QStringLiteral("date"))) {
        throw UsageError{QStringLiteral("--date は export でのみ指定できます")};
    }
    if (positional.size() < 2) {
        throw UsageError{QStringLiteral("文書ファイルを指定してください")};
    }
    if (positional.size() > 2) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(2))};
    }
    const QString document = positional.at(1);
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix != QLatin1String("tvd") && suffix != QLatin1String("dat") &&
        suffix != QLatin1String("ini")) {
        throw UsageError{
            QStringLiteral("文書ファイルの拡張子は .tvd、.dat、.ini のいずれかにしてください: %1")
                .arg(Shown(document))};
    }
    return document;
}

struct Command {
    const char* name;
    // Null for book, which reads its own options before the others are parsed.
    int (*run)(const QCommandLineParser& parser, const QStringList& positional);
};

const Command kCommands[] = {
    {"render",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         return Render(parser, DocumentArgument(parser, positional));
     }},
    {"print",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         return Print(parser, DocumentArgument(parser, positional));
     }},
    {"show",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         return Show(parser, DocumentArgument(parser, positional));
     }},
    {"printers", [](const QCommandLineParser& parser,
                    const QStringList& /*positional*/) { return Printers(parser); }},
    {"book", nullptr},
    {"export", RunTextCommand},
    {"import", RunTextCommand},
    {"postal", Postal},
    {"calibrate",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         if (positional.size() > 1) {
             throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(1))};
         }
         return Calibrate(parser);
     }},
};

QString CommandNames() {
    QStringList names;
    for (const Command& command : kCommands) {
        names << QString::fromLatin1(command.name);
    }
    return names.join(QStringLiteral("、"));
}

int Run(const QStringList& arguments) {
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("book")) {
        return RunBook(arguments);
    }
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示する"));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示する"));
    parser.addOption(version);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("出力ファイル"),
                      QStringLiteral("出力")});
    parser.addOption({QStringLiteral("state"), QStringLiteral("起動時状態ファイル"),
                      QStringLiteral("ファイル")});
    parser.addOption({QStringLiteral("dpi"), QStringLiteral("解像度"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("copies"), QStringLiteral("部数"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("outline"), QStringLiteral("用紙の枠線も描く")});
    parser.addOption({QStringLiteral("date"), QStringLiteral("保存日"), QStringLiteral("日付")});
    parser.addOption({QStringLiteral("scale-x"), QStringLiteral("横の倍率"), QStringLiteral("P")});
    parser.addOption({QStringLiteral("scale-y"), QStringLiteral("縦の倍率"), QStringLiteral("P")});
    parser.addOption(
        {QStringLiteral("rows"), QStringLiteral("行ファイル"), QStringLiteral("ファイル")});
    parser.addOption(
        {QStringLiteral("printer"), QStringLiteral("プリンタ"), QStringLiteral("名前")});

    try {
        ParseOrThrow(parser, arguments);
        if (parser.isSet(help)) {
            std::fputs(kUsage, stdout);
            std::fputs("\n", stdout);
            std::fputs(kBookUsage, stdout);
            return kExitOk;
        }
        if (parser.isSet(version)) {
            std::fputs("zelvora-cli " ZELVORA_VERSION "\n", stdout);
            return kExitOk;
        }
        const QStringList positional = parser.positionalArguments();
        if (positional.isEmpty()) {
            throw UsageError{
                QStringLiteral("コマンド（%1 のいずれか）を指定してください").arg(CommandNames())};
        }
        for (const Command& command : kCommands) {
            if (positional.first() == QLatin1String(command.name) && command.run != nullptr) {
                return command.run(parser, positional);
            }
        }
        throw UsageError{QStringLiteral("不明なコマンドです: %1").arg(positional.first())};
    } catch (const UsageError& error) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") + error.message);
        std::fputs(kUsage, stderr);
        return kExitUsage;
    } catch (const Error& error) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") + error.message());
        return kExitFileError;
    }
}

}  // namespace

}  // namespace zelvora::cli

int main(int argc, char* argv[]) {
    // Scripts and servers have no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zelvora"));
    zelvora::fonts::RegisterSubstitutions();
    return zelvora::cli::Run(QGuiApplication::arguments());
}
