// Rows files of many slips from arbitrary bytes, comma- and tab-separated: either an error
// naming the file, or rows each either faulty, with its fault named by the file and line, or
// with every value fitting its field and applying to a slip.
#include "fuzz_support.h"
#include "platform/error.h"
#include "slip/slip_rows.h"

namespace {

// Each row's line, values and fault, or the error reading stops with.
QString ReadInPieces(const QByteArray& bytes, bool tabs, qsizetype pieceBytes) {
    using namespace zelvora;
    QString told;
    try {
        const SlipRows rows = ParseSlipRows(bytes, QStringLiteral("rows.csv"), tabs, pieceBytes);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            told += QString::number(rows.LineOf(row)) + rows.Values(row).join('|') +
                    rows.FaultOf(row) + QLatin1Char('\n');
        }
    } catch (const Error& error) {
        told = error.message();
    }
    return told;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const bool tabs : {false, true}) {
        // Read a few bytes a piece as well: the pieces must read as the whole text does.
        fuzz::Require(ReadInPieces(bytes, tabs, 5) == ReadInPieces(bytes, tabs, kRowsPieceBytes));
        try {
            const SlipRows rows = ParseSlipRows(bytes, QStringLiteral("rows.csv"), tabs);
            fuzz::Require(!rows.empty());
            int previousLine = 1;
            for (qsizetype row = 0; row < rows.size(); ++row) {
                fuzz::Require(rows.Values(row).size() ==
                              static_cast<qsizetype>(rows.columns().size()));
                fuzz::Require(rows.LineOf(row) > previousLine);
                previousLine = rows.LineOf(row);
                if (!rows.FaultOf(row).isEmpty()) {
                    fuzz::Require(rows.FaultLine(row, QStringLiteral("rows.csv"))
                                      .startsWith(QStringLiteral("rows.csv の ")));
                    continue;  // never printed: its values are as the file has them
                }
                const SlipRecord slip = rows.SlipAt(SlipRecord{}, row);
                fuzz::Require(slip.ComboBox11 >= 0 && slip.ComboBox11 <= 2);
                fuzz::Require(slip.ComboBox12 >= 0 && slip.ComboBox12 <= 6);
                fuzz::Require(slip.SEkingaku.size() <= 10);
            }
        } catch (const Error& error) {
            fuzz::Require(error.message().startsWith(QStringLiteral("rows.csv")));
        }
    }
    return 0;
}
