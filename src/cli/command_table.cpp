/*
 * Holds the tables that describe the program's commands and options, and the lookups over them. An
 * option is defined once for all commands, and each command lists by long name the ones it takes,
 * in groups of which at most one member may be given. ReadCommandLine feeds the options to the
 * parser, finds the command and checks the groups; the command's function then receives the parser
 * and the positional arguments, with its own name at index 0. The tables are static and built on
 * first use, so the pointers and references handed out stay valid while commands run.
 */
#include "cli/command_table.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/book_command.h"
#include "cli/command_io.h"
#include "cli/history_command.h"
#include "cli/postal_command.h"
#include "cli/slip_commands.h"
#include "cli/text_commands.h"
#include "cli/usage_error.h"

namespace zelvora::cli {

namespace {

// An empty valueName makes the option a plain switch that takes no value. When there are several
// names the long one goes last, because ReadCommandLine compares options and words its messages by
// the last name. The texts are UTF-8 literals, hence fromUtf8.
QCommandLineOption Option(const QStringList& names, const char* valueName,
                          const char* description) {
    return QCommandLineOption(names, QString::fromUtf8(description), QString::fromUtf8(valueName));
}

// A group of one name, which may be left out. With a single member the rule of at most one per
// group has nothing to exclude.
OptionGroup Optional(const char* name) {
    return {{QString::fromLatin1(name)}, false};
}

// Also a group of one, but ReadCommandLine refuses the command when the option is absent, before
// the command's function is called.
OptionGroup Required(const char* name) {
    return {{QString::fromLatin1(name)}, true};
}

// The one settings document a command names.
QString DocumentArgument(const QStringList& positional) {
    // Index 0 is the command's own name, so exactly two elements are wanted.
    if (positional.size() < 2) {
        throw UsageError{QStringLiteral("文書ファイルを指定してください")};
    }
    if (positional.size() > 2) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(2))};
    }
    const QString document = positional.at(1);
    // suffix() takes what follows the last dot, in lower case here: "A.TVD" passes, while
    // "a.tvd.bak" has the suffix "bak" and is refused. Only the name is looked at; whether the
    // file exists is left to the command.
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix != QLatin1String("tvd") && suffix != QLatin1String("dat") &&
        suffix != QLatin1String("ini")) {
        throw UsageError{
            QStringLiteral("文書ファイルの拡張子は .tvd、.dat、.ini のいずれかにしてください: %1")
                .arg(Shown(document))};
    }
    return document;
}

// For commands that work without arguments. The command's name is still in the list, so a size of
// 1 is the normal case.
void NoArguments(const QStringList& positional) {
    if (positional.size() > 1) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(1))};
    }
}

}  // namespace

// A group holds just one name of an option, so the test runs over all names of the option given:
// -o is accepted wherever a group has "output", because both belong to the same
// QCommandLineOption.
bool CommandSpec::Takes(const QCommandLineOption& option) const {
    for (const OptionGroup& group : options) {
        for (const QString& optionName : group.names) {
            if (option.names().contains(optionName)) {
                return true;
            }
        }
    }
    return false;
}

// Kept apart from CommandOptions(), as no command lists it in its groups: Takes would refuse it,
// and ReadCommandLine answers it before any command is looked up.
const QCommandLineOption& HelpOption() {
    static const QCommandLineOption help =
        Option({QStringLiteral("h"), QStringLiteral("help")}, "", "この説明を表示する");
    return help;
}

const QCommandLineOption& VersionOption() {
    static const QCommandLineOption version =
        Option({QStringLiteral("v"), QStringLiteral("version")}, "", "版を表示する");
    return version;
}

// Descriptions hold their own line breaks: --help indents the lines after the first.
const QList<QCommandLineOption>& CommandOptions() {
    // The parser gets this whole list before the command is known, so a name can stand for only
    // one option across all commands. Those that share a name share the definition too: --export
    // serves both book and history, and its description covers both. Whether an option takes a
    // value is therefore also the same everywhere. A new option belongs here as well as in the
    // groups of its commands in Commands().
    static const QList<QCommandLineOption> options = {
        Option({QStringLiteral("rows")}, "行ファイル",
               "1 行を 1 枚として描く（render、PDF 出力のみ）または印刷する（print）CSV\n"
               "（.tsv と .txt はタブ区切り）。1 行目は列の見出し（欄の名前 Ekouza1 など、\n"
               "または 口座番号1 などの日本語名）"),
        Option({QStringLiteral("o"), QStringLiteral("output")}, "出力",
               "出力ファイル。render と calibrate: .pdf、.png または .svg（既定は render では\n"
               "文書名の拡張子を .pdf にしたもの、calibrate では calibration.pdf）。\n"
               "export: .txt または .csv（指定が必要）"),
        Option({QStringLiteral("state")}, "ファイル",
               "起動時状態ファイル（既定は利用者の zelvora.ini）。render と show は\n"
               "印刷位置を、print は印刷位置とそのプリンタの倍率を、\n"
               "export は文書にない項目の値を、book は登録を、history は\n"
               "印刷履歴の保存先をここから読む（book の --delete と --import は、登録簿を\n"
               "印刷履歴と同じ場所に保存するとき以外はここに書く）"),
        Option({QStringLiteral("printer")}, "名前",
               "print で使うプリンタ（既定は通常使うプリンタ）"),
        Option({QStringLiteral("orientation")}, "向き",
               "print で用紙を置く向き: portrait（縦）、landscape（横）、auto（縦で払出書が\n"
               "切れ、横なら収まるときは横）。既定はプリンタの設定のまま"),
        Option({QStringLiteral("strict")}, "",
               "render と print で、警告（収まらない文字、印刷されない列、ページや用紙で\n"
               "切れることなど）があれば誤りとし、何も書き出さず印刷もせずに 1 で終わる\n"
               "（同じ払出書を印刷済みであること、印刷履歴を使えないことも警告になる。\n"
               "枠より多い桁は --strict がなくても誤り）"),
        Option({QStringLiteral("no-history")}, "",
               "render（PDF 出力）と print で、印刷履歴を見ず（印刷済みの警告なし）、\n"
               "記録もしない"),
        Option({QStringLiteral("date")}, "YYYY-MM-DD",
               "export で書く保存日（0001-01-01〜9999-12-31。既定は今日）"),
        Option({QStringLiteral("dpi")}, "N",
               "render と calibrate の解像度（1 インチあたりの画素数、1〜2400。既定は 600。\n"
               "PNG は 8000 万画素（およそ 1240 dpi）まで）"),
        Option({QStringLiteral("copies")}, "N",
               "render と print で 1 枚あたりの部数（1〜10000。既定は 1。render で 2 以上は\n"
               "PDF 出力のみ。PDF では各部が同じページの中身を共有し、print は部数を\n"
               "刷れるプリンタには各払出書を 1 回送って部数を頼む）"),
        Option({QStringLiteral("outline")}, "", "render で用紙の枠線も描く"),
        Option({QStringLiteral("scale-x")}, "P",
               "render と calibrate の横の倍率（%、95.00〜105.00、小数点以下 2 桁まで。\n"
               "既定は 100）"),
        Option({QStringLiteral("scale-y")}, "P", "縦の倍率（同上）"),
        Option({QStringLiteral("delete")}, "N", "book で N 番目（0 から数える）の登録を削除する"),
        Option({QStringLiteral("export")}, "出力.csv",
               "book で登録を、history で印刷履歴を CSV（UTF-8、BOM 付き、\n"
               "見出し行あり）に書き出す"),
        Option({QStringLiteral("import")}, "入力.csv",
               "book で CSV（UTF-8 または Shift-JIS）の各行を新しい登録として追加する"),
        Option({QStringLiteral("to-office")}, "",
               "book で状態ファイルの登録を印刷履歴の PostgreSQL データベースに写す。\n"
               "同じ内容の登録は飛ばし、追加と飛ばした件数を JSON で表示する\n"
               "（状態ファイルの登録はそのまま残る）"),
        Option({QStringLiteral("since")}, "YYYY-MM-DD", "history でこの日以降の印刷だけを表示する"),
        Option({QStringLiteral("until")}, "YYYY-MM-DD", "history でこの日までの印刷だけを表示する"),
        Option({QStringLiteral("search")}, "文字列",
               "history で加入者名、受取人名、住所、口座番号、金額のどれかに\n"
               "文字列を含む印刷だけを表示する"),
        Option({QStringLiteral("spoil")}, "ID",
               "history で番号 ID の印刷を書損（詰まり、ずれ、用紙違いなど）にする。\n"
               "書損は二重払いの確認に数えない（--reason が必要）"),
        Option({QStringLiteral("reason")}, "理由", "--spoil で記録する書損の理由"),
        Option({QStringLiteral("report")}, "month",
               "history で印刷済みの払出書を月ごと、支払先ごとに集計し、枚数と金額の\n"
               "合計を JSON で表示する"),
    };
    return options;
}

const QCommandLineOption* FindOption(const QString& name) {
    // The loop runs over pointers because an initializer list of the options themselves would hold
    // copies, and the address returned would then point at a copy that is gone after the loop.
    for (const QCommandLineOption* option : {&HelpOption(), &VersionOption()}) {
        if (option->names().contains(name)) {
            return option;
        }
    }
    // Bound by reference for the same reason: the address returned must be that of the element in
    // the static list.
    for (const QCommandLineOption& option : CommandOptions()) {
        if (option.names().contains(name)) {
            return &option;
        }
    }
    // ReadCommandLine passes over a name that gives null here, without checking it against the
    // command.
    return nullptr;
}

// The order here is the order in which the error for a missing command names them. Group names are
// long names without dashes and must exist in CommandOptions(). Options in one group exclude each
// other, as --delete, --export, --import and --to-office do for book; those in groups of their own
// combine freely, as --since and --until do for history. A group cannot say that one option needs
// another, so ReadCommandLine lets --spoil through without --reason.
const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {QStringLiteral("render"),
         QStringLiteral("文書"),
         {Optional("rows"), Optional("output"), Optional("state"), Optional("dpi"),
          Optional("copies"), Optional("outline"), Optional("scale-x"), Optional("scale-y"),
          Optional("strict"), Optional("no-history")},
         QStringLiteral("文書の払出書を PDF、PNG または SVG に描く"),
         [](const QCommandLineParser& parser, const QStringList& positional) {
             // DocumentArgument is evaluated before the call, so a missing, extra or wrongly named
             // document throws before any rendering starts.
             return RunRender(parser, DocumentArgument(positional));
         }},
        {QStringLiteral("print"),
         QStringLiteral("文書"),
         {Optional("rows"), Optional("printer"), Optional("copies"), Optional("state"),
          Optional("orientation"), Optional("strict"), Optional("no-history")},
         QStringLiteral("文書の払出書をプリンタで印刷する"),
         [](const QCommandLineParser& parser, const QStringList& positional) {
             return RunPrint(parser, DocumentArgument(positional));
         }},
        {QStringLiteral("show"),
         QStringLiteral("文書"),
         {Optional("state")},
         QStringLiteral("文書の内容を JSON で表示する"),
         [](const QCommandLineParser& parser, const QStringList& positional) {
             return RunShow(parser, DocumentArgument(positional));
         }},
        {QStringLiteral("printers"),
         QString(),
         {},
         QStringLiteral("使えるプリンタ（内蔵の PDF プリンタを含む）と用紙を JSON で表示する"),
         [](const QCommandLineParser& /*parser*/, const QStringList& positional) {
             // RunPrinters is not given the arguments, so a stray one has to be refused here or it
             // would go unnoticed.
             NoArguments(positional);
             return RunPrinters();
         }},
        {QStringLiteral("export"),
         QStringLiteral("文書"),
         {Required("output"), Optional("date"), Optional("state")},
         QStringLiteral("文書の払出書の情報をテキスト（.txt）または CSV（.csv）に保存する"),
         [](const QCommandLineParser& parser, const QStringList& positional) {
             // The output option is in a required group, so ReadCommandLine has already made sure
             // that it was given.
             return RunExport(parser, DocumentArgument(positional));
         }},
        {QStringLiteral("import"),
         QStringLiteral("subscriber|payer テキストファイル"),
         {},
         QStringLiteral("加入者（subscriber）または払込人（payer）のテキストファイルから\n"
                        "読み込まれる項目を JSON で表示する（10002 行まで）"),
         [](const QCommandLineParser& /*parser*/, const QStringList& positional) {
             // The list is passed on whole, since this command takes a kind and a text file:
             // DocumentArgument would refuse the second argument as one too many.
             return RunImport(positional);
         }},
        {QStringLiteral("book"),
         QStringLiteral("payers|subscribers"),
         {Optional("state"),
          {{QStringLiteral("delete"), QStringLiteral("export"), QStringLiteral("import"),
            QStringLiteral("to-office")}}},
         QStringLiteral("登録払込人（payers）または登録加入者（subscribers）を扱う。\n"
                        "--delete、--export、--import、--to-office のどれもなければ一覧を\n"
                        "JSON で表示する（「登録簿を印刷履歴と同じ場所に保存する」のときは\n"
                        "印刷履歴のデータベースの登録を扱う）"),
         RunBook},
        {QStringLiteral("history"),
         QString(),
         {Optional("since"),
          Optional("until"),
          Optional("search"),
          {{QStringLiteral("export"), QStringLiteral("spoil"), QStringLiteral("report")}},
          Optional("reason"),
          Optional("state")},
         QStringLiteral(
             "印刷履歴を新しい順に JSON の配列で表示する（--export なら CSV に保存する。\n"
             "--spoil なら印刷を書損にする。--report month なら月ごとに集計する）"),
         RunHistory},
        {QStringLiteral("postal"),
         QStringLiteral("郵便番号"),
         {},
         QStringLiteral("郵便番号の住所を JSON の配列で表示する（見つからなければ []）"),
         [](const QCommandLineParser& /*parser*/, const QStringList& positional) {
             // The argument is a postal code and not a file, so it goes on without
             // DocumentArgument's check of the extension.
             return RunPostal(positional);
         }},
        {QStringLiteral("calibrate"),
         QString(),
         {Optional("output"), Optional("dpi"), Optional("scale-x"), Optional("scale-y")},
         QStringLiteral("位置合わせ用紙（十字の間隔 200.0 mm と 100.0 mm、角の目盛り）を描く"),
         [](const QCommandLineParser& parser, const QStringList& positional) {
             // Unlike printers this command has options, so RunCalibrate gets the parser, but a
             // stray argument is refused before the sheet is drawn.
             NoArguments(positional);
             return RunCalibrate(parser);
         }},
    };
    return commands;
}

// The comparison is exact and case-sensitive, so "Print" finds nothing. ReadCommandLine turns the
// null into its unknown-command error, and otherwise keeps the pointer in its result, which is why
// the table must outlive the call.
const CommandSpec* FindCommand(const QString& name) {
    for (const CommandSpec& command : Commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Explains the argument words that Commands() uses. The names repeat those words exactly, so a
// word changed in one table has to change in the other. Commands whose argument text spells out
// its choices, such as book and import, have no entry.
const std::vector<ArgumentSpec>& Arguments() {
    static const std::vector<ArgumentSpec> arguments = {
        {QStringLiteral("文書"), QStringLiteral("設定ファイル（.tvd、.dat または .ini）")},
        {QStringLiteral("郵便番号"),
         QStringLiteral("7 桁の数字（全角も可。3 桁目の後の「-」、先頭の「〒」も可）")},
    };
    return arguments;
}

}  // namespace zelvora::cli
