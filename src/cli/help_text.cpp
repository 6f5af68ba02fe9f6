/*
 * Builds the --help text as one string. Usage lines, arguments and options come from the command
 * table, while the exit statuses and the environment variable are spelled out in HelpText itself.
 * Two layouts do the work: one wraps a command's usage between its parts, the other sets a
 * description in a column beside or below its head. Both measure text in terminal columns rather
 * than characters, or lines with Japanese text would run too wide and the columns would not line
 * up.
 */
#include "cli/help_text.h"

#include <QStringList>

#include "cli/command_table.h"

namespace zelvora::cli {

namespace {

constexpr int kWidth = 100;             // terminal columns the usage lines are wrapped to
constexpr int kDescriptionColumn = 22;  // where an option's or argument's description starts
constexpr int kCommandIndent = 6;       // where a command's description starts
const QString kProgram = QStringLiteral("zelvora-cli");

// Columns a text takes in a terminal: Japanese characters take two.
int Columns(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        // "-o 出力" is five characters but counts 3 + 2 * 2 = 7 columns.
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    }
    return columns;
}

QString Spaces(int count) {
    return QString(qMax(count, 0), QLatin1Char(' '));
}

// "-o 出力", "--outline": the option as a usage line shows it, by its first name.
QString Synopsis(const QCommandLineOption& option) {
    // Takes the name declared first, so the order of names in an option's declaration decides what
    // usage lines show.
    const QString name = option.names().constFirst();
    QString text = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    if (!option.valueName().isEmpty()) {
        text += QLatin1Char(' ') + option.valueName();
    }
    return text;
}

QString Synopsis(const OptionGroup& group) {
    QStringList alternatives;
    for (const QString& name : group.names) {
        // FindOption returns null for an unknown name and the result is dereferenced, so each name
        // in a group must belong to a declared option.
        alternatives << Synopsis(*FindOption(name));
    }
    const QString text = alternatives.join(QStringLiteral(" | "));
    // Brackets mark a group that may be left out; a required one stands bare, even with several
    // alternatives.
    return group.required ? text : QStringLiteral("[%1]").arg(text);
}

// A command's usage line, wrapped under its first argument.
QString UsageLines(const CommandSpec& command) {
    const QString start = QStringLiteral("  %1 %2").arg(kProgram, command.name);
    QStringList parts;
    if (!command.arguments.isEmpty()) {
        parts << command.arguments;
    }
    for (const OptionGroup& group : command.options) {
        parts << Synopsis(group);
    }
    // text gathers the whole result, while line holds just the current output line, so that its
    // width can be measured.
    QString text = start;
    QString line = start;
    for (const QString& part : parts) {
        // A part is never split, and the first one stays beside the command's name however wide it
        // is. The 1 is the space before the part; a line of exactly kWidth columns still fits.
        if (line != start && Columns(line) + 1 + Columns(part) > kWidth) {
            text += QLatin1Char('\n');
            // "  zelvora-cli render" takes 20 columns, so its further lines start after 21 spaces,
            // right under the first argument.
            line = Spaces(Columns(start) + 1);
            text += line + part;
            line += part;
        } else {
            text += QLatin1Char(' ') + part;
            line += QLatin1Char(' ') + part;
        }
    }
    return text + QLatin1Char('\n');
}

// Each line of description indented to column, the first after head.
QString Described(const QString& head, const QString& description, int column) {
    QString text = head;
    const QStringList lines = description.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line shares the head's line if at least two spaces remain between them. "
        // ZELVORA_HISTORY_URL" takes 21 columns, and 21 + 2 is past 22, so its description starts
        // on the next line.
        if (i == 0 && Columns(head) + 2 <= column) {
            text += Spaces(column - Columns(head));
        } else {
            text += QLatin1Char('\n') + Spaces(column);
        }
        text += lines.at(i);
    }
    return text + QLatin1Char('\n');
}

// Unlike Synopsis, gives every name of the option, as in "-h, --help", followed by the value's
// name if it takes one.
QString OptionHead(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) {
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        head += QLatin1Char(' ') + option.valueName();
    }
    return head;
}

}  // namespace

QString HelpText() {
    QString text = QStringLiteral("使い方:\n");
    for (const CommandSpec& command : Commands()) {
        text += UsageLines(command);
        for (const QString& line : command.description.split(QLatin1Char('\n'))) {
            text += Spaces(kCommandIndent) + line + QLatin1Char('\n');
        }
    }
    text += QStringLiteral("\n引数:\n");
    for (const ArgumentSpec& argument : Arguments()) {
        text += Described(QStringLiteral("  ") + argument.name, argument.description,
                          kDescriptionColumn);
    }
    text += QStringLiteral("\nオプション:\n");
    for (const QCommandLineOption& option : CommandOptions()) {
        text += Described(OptionHead(option), option.description(), kDescriptionColumn);
    }
    // These two come from functions of their own, not from CommandOptions(), so they are added
    // after the commands' options.
    for (const QCommandLineOption* option : {&HelpOption(), &VersionOption()}) {
        text += Described(OptionHead(*option), option->description(), kDescriptionColumn);
    }
    // What a script decides on: above all, never to print again what was printed.
    text += QStringLiteral("\n終了ステータス:\n");
    // Kept by hand: a change to what an exit code means has to be made here too.
    const std::pair<const char*, const char*> statuses[] = {
        {"0", "完了"},
        {"1",
         "ファイルや内容の誤り、印刷できない払出書、--strict での警告、確かめた後で\n"
         "同じ払出書がほかで印刷された（何も印刷も書き出しもしていない）"},
        {"2", "コマンドラインの誤り"},
        {"3", "印刷（書き出し）はしたが、印刷履歴に記録できなかった"},
    };
    for (const auto& [status, meaning] : statuses) {
        // The meanings are narrow literals with Japanese text and need decoding as UTF-8; the
        // statuses are plain digits.
        text += Described(QStringLiteral("  ") + QLatin1String(status), QString::fromUtf8(meaning),
                          kDescriptionColumn);
    }
    text += QStringLiteral("\n環境変数:\n");
    text += Described(
        QStringLiteral("  ZELVORA_HISTORY_URL"),
        QStringLiteral("印刷履歴の保存先（postgresql://利用者@ホスト:ポート/データベース）。\n"
                       "起動時状態ファイルの「印刷履歴の保存先」より優先します"),
        kDescriptionColumn);
    return text;
}

}  // namespace zelvora::cli
