/*
 * Rewrites a PDF so that viewers print it unscaled and its slip pages have their exact size.
 * ReadLayout works back from the end of the file to the table and the trailer; WriteActualSizePdf
 * then copies the objects in file order, edits the catalog and the pages on the way, and writes a
 * new table, because the edits move what follows them. The Safely variant first has the pages
 * drawn into a temporary file, and with a repeat count it also keeps the resized copy in one
 * before the target is written.
 */
#include "render/pdf_actual_size.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/error.h"
#include "platform/safe_write.h"
#include "render/pdf_copies.h"
#include "render/print_geometry.h"

namespace zelvora {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.8346 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// How far into an object its dictionary's type is looked for: Qt writes it first.
constexpr qint64 kTypeWindow = 256;
// Used twice: back from the end of the file to find startxref, and onwards from the trailer line
// for its entries.
constexpr qint64 kTailBytes = 4096;
constexpr int kSpareNumbers = 1024;  // free object numbers a table may end with

struct PdfObject {
    qint64 offset = 0;
    int number = 0;
};

// The parts of Qt's PDF file that the copy needs: its objects by offset, where the table starts
// and the trailer's entries.
struct PdfLayout {
    std::vector<PdfObject> objects;  // in file order
    qint64 xrefOffset = 0;
    int size = 0;
    int root = 0;
    // 0 when the trailer has no such entry; the copy's trailer then leaves it out.
    int info = 0;
};

[[noreturn]] void NotAPdf(const QString& source) {
    throw Error(QStringLiteral("%1 は読める PDF ファイルではありません").arg(source));
}

// A range that is negative or ends past the file counts as a broken PDF, so callers may pass
// offsets taken from the table unchecked.
QByteArray ReadAt(QFile& file, qint64 offset, qint64 length, const QString& source) {
    if (offset < 0 || length < 0 || !file.seek(offset)) {
        NotAPdf(source);
    }
    QByteArray bytes = file.read(length);
    if (bytes.size() != length) {
        NotAPdf(source);
    }
    return bytes;
}

// Finds the first number after the key, which for a reference such as "/Root 12 0 R" is the object
// number 12. A missing optional entry gives 0, which is no valid object number.
int Entry(const QByteArray& trailer, const char* key, bool required, const QString& source) {
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(trailer));
    if (!match.hasMatch()) {
        if (required) {
            NotAPdf(source);
        }
        return 0;
    }
    return match.captured(1).toInt();
}

// Each check here protects the copy that follows: the offsets must lie before the table, and the
// numbers must fit the Size that the offsets vector is made from.
PdfLayout ReadLayout(QFile& file, const QString& source) {
    PdfLayout layout;
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
    const QByteArray tail = ReadAt(file, tailStart, size - tailStart, source);
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0) {
        NotAPdf(source);
    }
    bool ok = false;
    // The number is on the line after the keyword, which is nine characters long; the %%EOF line
    // behind it is cut off by the split.
    layout.xrefOffset =
        tail.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || layout.xrefOffset <= 0 || layout.xrefOffset >= size) {
        NotAPdf(source);
    }
    // readLine leaves the file just behind the "xref" line, and the loop below reads on from there
    // without seeking.
    if (!file.seek(layout.xrefOffset) || file.readLine().trimmed() != "xref") {
        NotAPdf(source);
    }
    // Subsections "first count", each followed by count entries, up to the trailer.
    for (;;) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("trailer")) {
            break;
        }
        const QList<QByteArray> parts = line.split(' ');
        bool firstOk = false;
        bool countOk = false;
        const int first = parts.value(0).toInt(&firstOk);
        // Anything but two fields leaves countOk false. That also ends the loop at the end of the
        // file, where readLine gives an empty line.
        const int count = parts.size() == 2 ? parts.value(1).toInt(&countOk) : 0;
        if (!firstOk || !countOk || count < 0) {
            NotAPdf(source);
        }
        for (int i = 0; i < count; ++i) {
            // An entry is exactly twenty bytes: ten digits of offset, a space, five of generation,
            // a space, the letter at index 17 and a two-byte line end. Only entries marked n are
            // in use.
            const QByteArray entry = file.read(20);
            if (entry.size() != 20) {
                NotAPdf(source);
            }
            if (entry.at(17) == 'n') {
                layout.objects.push_back({entry.left(10).toLongLong(), first + i});
            }
        }
    }
    const QByteArray trailer = file.read(kTailBytes);
    layout.size = Entry(trailer, "Size", true, source);
    layout.root = Entry(trailer, "Root", true, source);
    layout.info = Entry(trailer, "Info", false, source);
    // An object's length is stored nowhere in the table, so it is taken as the distance to the
    // next offset, which needs the objects in file order.
    std::sort(layout.objects.begin(), layout.objects.end(),
              [](const PdfObject& a, const PdfObject& b) { return a.offset < b.offset; });
    // The last object ends where the table starts, so an object behind the table could not be
    // measured.
    if (layout.objects.empty() || layout.objects.back().offset >= layout.xrefOffset) {
        NotAPdf(source);
    }
    // The table numbers every object up to Size; a larger Size names objects that are not there.
    int highest = 0;
    for (const PdfObject& object : layout.objects) {
        highest = std::max(highest, object.number);
    }
    // With a highest number of 40, a Size from 41 to 1065 passes. The upper bound also keeps a
    // false Size from making the copy allocate a huge table.
    if (layout.size <= highest || layout.size > highest + 1 + kSpareNumbers) {
        NotAPdf(source);
    }
    return layout;
}

// Fixed notation, because a PDF number may not have an exponent.
QByteArray Number(double value) {
    return QByteArray::number(value, 'f', 4);
}

// The page's media box of pagePoints, its top left corner where Qt put it: what is drawn stays
// where it was measured from.
QByteArray WithExactPage(QByteArray object, QSizeF pagePoints) {
    static const QRegularExpression kMediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    // The search stops at the stream, so that page content or binary data cannot pass for a media
    // box.
    const qsizetype end = object.indexOf("stream");
    // Latin-1 turns each byte into one character, so match positions are also byte positions in
    // object.
    const QString head = QString::fromLatin1(end < 0 ? object : object.left(end));
    const QRegularExpressionMatch match = kMediaBox.match(head);
    if (!match.hasMatch()) {
        return object;
    }
    const double width = match.captured(1).toDouble();
    const double height = match.captured(2).toDouble();
    if (std::abs(width - pagePoints.width()) >= 1.0 ||
        std::abs(height - pagePoints.height()) >= 1.0) {
        return object;  // another paper
    }
    // PDF measures upwards from the bottom, so keeping the old height as the upper edge keeps the
    // top in place, and the difference goes to the lower edge. A box of 682 × 395 becomes [0
    // -0.4331 681.7323 395], which is 395.4331 high.
    const QByteArray box = "/MediaBox [0 " + Number(height - pagePoints.height()) + ' ' +
                           Number(pagePoints.width()) + ' ' + match.captured(2).toLatin1() + ']';
    object.replace(match.capturedStart(), match.capturedLength(), box);
    return object;
}

bool IsPage(const QByteArray& object) {
    const QByteArray head = object.left(kTypeWindow);
    const qsizetype at = head.indexOf("/Type /Page");
    // The byte after the eleven characters of the match tells /Page from /Pages, the page tree's
    // type.
    return at >= 0 && (at + 11 >= head.size() || head.at(at + 11) != 's');
}

QByteArray WithViewerPreferences(QByteArray object, const QString& source) {
    const qsizetype at = object.indexOf("<<");
    if (at < 0) {
        NotAPdf(source);
    }
    // The first "<<" opens the object's outermost dictionary, so the entry lands in the catalog
    // itself and not in a nested dictionary.
    object.insert(at + 2, "\n/ViewerPreferences << /PrintScaling /None >>");
    return object;
}

void Put(QIODevice& output, const QByteArray& bytes) {
    if (output.write(bytes) != bytes.size()) {
        throw Error(QStringLiteral("PDF ファイルを書き込めません"));
    }
}

}  // namespace

QSizeF SlipPagePoints() {
    return {FormWidth / 10.0 * kPointsPerMm, FormHeight / 10.0 * kPointsPerMm};
}

// Output must be empty and at its start, because the new offsets are counted from the first byte
// written here. A failure can come after part of the output is written, so the caller has to
// discard it then.
void WriteActualSizePdf(const QString& source, QIODevice& output, QSizeF pagePoints) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        NotAPdf(source);
    }
    const PdfLayout layout = ReadLayout(file, source);
    qint64 written = 0;
    const auto put = [&](const QByteArray& bytes) {
        Put(output, bytes);
        written += bytes.size();
    };
    // Everything before the first object, which is the header, goes over unchanged.
    put(ReadAt(file, 0, layout.objects.front().offset, source));
    // Indexed by object number; -1 marks a number without an object, which becomes a free entry in
    // the new table.
    std::vector<qint64> offsets(static_cast<size_t>(std::max(layout.size, 1)), -1);
    bool rootCopied = false;
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const PdfObject& object = layout.objects[i];
        const qint64 end =
            i + 1 < layout.objects.size() ? layout.objects[i + 1].offset : layout.xrefOffset;
        QByteArray bytes = ReadAt(file, object.offset, end - object.offset, source);
        if (object.number == layout.root) {
            bytes = WithViewerPreferences(std::move(bytes), source);
            rootCopied = true;
        } else if (!pagePoints.isEmpty() && IsPage(bytes)) {
            bytes = WithExactPage(std::move(bytes), pagePoints);
        }
        if (object.number < 0 || object.number >= layout.size) {
            NotAPdf(source);
        }
        // Taken before the object is put, while written still equals the position of its first
        // byte.
        offsets[static_cast<size_t>(object.number)] = written;
        put(bytes);
    }
    if (!rootCopied) {
        NotAPdf(source);  // a file without its catalog would print as the viewer likes
    }
    const qint64 xref = written;
    QByteArray table = "xref\n0 " + QByteArray::number(layout.size) + '\n';
    for (int number = 0; number < layout.size; ++number) {
        const qint64 offset = offsets[static_cast<size_t>(number)];
        // Both forms are twenty bytes long, as readers find an entry by multiplying its number.
        table += offset < 0 ? QByteArray("0000000000 65535 f \n")
                            : QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    table += "trailer\n<<\n/Size " + QByteArray::number(layout.size) + '\n';
    if (layout.info > 0) {
        table += "/Info " + QByteArray::number(layout.info) + " 0 R\n";
    }
    table += "/Root " + QByteArray::number(layout.root) + " 0 R\n>>\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    put(table);
}

// The steps run from the cheapest failure to the last: the path is checked, the pages are drawn,
// and only a finished drawing reaches the target.
bool WriteActualSizePdfSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                              int repeat) {
    RequireWritableFilePath(path);  // before any page is drawn
    QTemporaryFile drawn;
    if (!drawn.open()) {
        throw WriteError(path, drawn.errorString());
    }
    if (!produce(drawn)) {
        return false;
    }
    // WriteActualSizePdf opens the file a second time by its name and would miss bytes still in
    // this object's buffer.
    if (!drawn.flush()) {
        throw WriteError(path, drawn.errorString());
    }
    if (repeat <= 1) {
        return WriteFileSafely(path, [&](QIODevice& device) {
            WriteActualSizePdf(drawn.fileName(), device, SlipPagePoints());
            return true;
        });
    }
    // Copies are added to the file as it is copied at actual size: read back through a map, so
    // that memory does not grow with the pages.
    QTemporaryFile sized;
    if (!sized.open()) {
        throw WriteError(path, sized.errorString());
    }
    WriteActualSizePdf(drawn.fileName(), sized, SlipPagePoints());
    // The map covers only what has reached the file, hence the flush first.
    uchar* mapped = sized.flush() ? sized.map(0, sized.size()) : nullptr;
    if (mapped == nullptr) {
        throw WriteError(path, sized.errorString());
    }
    // This refers to the mapped memory without copying it, so sized must stay open until the last
    // write below.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                     static_cast<qsizetype>(sized.size()));
    const QByteArray update = RepeatedPagesUpdate(bytes, repeat);
    return WriteFileSafely(path, [&](QIODevice& device) {
        constexpr qsizetype kPiece = 1 << 20;
        for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
            const qsizetype size = std::min(kPiece, bytes.size() - at);
            if (device.write(bytes.constData() + at, size) != size) {
                throw WriteError(path);
            }
        }
        // The update goes directly behind the bytes it was made from, which stay unchanged.
        if (device.write(update) != update.size()) {
            throw WriteError(path);
        }
        return true;
    });
}

}  // namespace zelvora
