// zelvora-cli: renders a settings document (or one slip per row of a rows file) to PDF, PNG or
// SVG, prints it, shows what it holds, exports it, keeps the address books, looks up postal codes
// and draws the alignment sheet, without a display.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "cli/book_command.h"
#include "cli/command_io.h"
#include "cli/postal_command.h"
#include "cli/slip_commands.h"
#include "cli/text_commands.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "platform/fonts.h"

namespace zelvora::cli {

namespace {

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
         return RunRender(parser, DocumentArgument(parser, positional));
     }},
    {"print",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         return RunPrint(parser, DocumentArgument(parser, positional));
     }},
    {"show",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         return RunShow(parser, DocumentArgument(parser, positional));
     }},
    {"printers", [](const QCommandLineParser& parser,
                    const QStringList& /*positional*/) { return RunPrinters(parser); }},
    {"book", nullptr},
    {"export", RunTextCommand},
    {"import", RunTextCommand},
    {"postal", RunPostal},
    {"calibrate",
     [](const QCommandLineParser& parser, const QStringList& positional) {
         if (positional.size() > 1) {
             throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(1))};
         }
         return RunCalibrate(parser);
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
