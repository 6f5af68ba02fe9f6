// Arbitrary bytes through everything that reads a text file from outside: decoding, the
// subscriber and payer parsers, the pane's clean-up operations, and back out through the CSV
// export, which must stay one line whatever the values hold.
#include <QByteArray>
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
