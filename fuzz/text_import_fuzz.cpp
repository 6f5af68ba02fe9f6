// Arbitrary bytes through everything that reads a text file from outside: decoding, the read
// bounded by lines (which must agree with how the parsers split lines), the subscriber and payer
// parsers, the pane's clean-up operations, and back out through the CSV export, which must stay
// one line whatever the values hold.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/text_file.h"
#include "text/text_cleanup.h"
#include "text/text_export.h"
#include "text/text_import.h"

using namespace zelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextFileResult read = TextOfFileBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        QStringLiteral("fuzz.txt"));
    if (!read.error.isEmpty()) {
        return 0;  // no text: refused before any parser sees it
    }
    const QString& text = read.text;

    // The bounded read refuses exactly the files of more lines than the bound, as split here.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::abort();
    }
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    constexpr qsizetype kBound = 8;
    const TextFileResult bounded = ReadTextFile(path, kMaxTextFileBytes, kBound);
    const qsizetype lines = ImportLines(TextWithLineFeeds(text).remove(QChar(u'\0'))).size();
    // A NUL ends the parsers' text; the bounded read counts the whole file's lines.
    if (!text.contains(QChar(u'\0')) && bounded.error.isEmpty() != (lines <= kBound)) {
        std::abort();
    }

    const SubscriberImport subscriber = ParseSubscriberText(text);
    if (subscriber.missingLine == 0 && subscriber.fields.Ekanyu.size() != 1) {
        std::abort();
    }
    const PayerFields payer = ParsePayerText(text);
    LeadingDigitCount(NormalizeImportText(text));

    const QString pane = TextWithLineFeeds(text);
    RemoveCommas(RemoveEmptyLines(RemoveTabsAndOuterBlanks(FullWidthDigitsToHalfWidth(pane))));

    SlipRecord slip;
    slip.Ekouza1 = subscriber.fields.Ekouza1;
    slip.Ekanyu = ImportLines(text);
    slip.Maddres = payer.Maddres;
    slip.MemoTsuushin = {text};
    const QString csv = ExportCsv(slip, QStringLiteral("2026年12月16日(水)"));
    if (csv.indexOf(QLatin1Char('\n')) != csv.size() - 1) {
        std::abort();
    }
    EncodeExport(csv);
    return 0;
}
