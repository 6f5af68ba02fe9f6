/*
 * Joins PDF chunks into one file, written front to back without seeking in the output. Append
 * copies what a chunk's pages refer to under new numbers, and the first chunk also gives the
 * header, catalog, information and page tree pattern. Table entries and page references gather in
 * two temporary files, so they do not fill memory as the pages grow. Finish writes the page tree,
 * the table and the trailer, whose totals are known only then; it needs at least one Append before
 * it and belongs after the last one.
 */
#include "render/pdf_assembler.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/error.h"
#include "render/pdf_objects.h"
#include "render/print_geometry.h"

namespace zelvora {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// The file's own objects keep the numbers Qt gives them; every chunk's objects follow.
constexpr qint64 kInfo = 1;
// References to any chunk's catalog or page tree are turned to these two numbers, so the pages of
// later chunks get the one shared tree as their parent.
constexpr qint64 kCatalog = 2;
constexpr qint64 kTree = 3;
constexpr qint64 kFirstCopied = 4;
// A table's entry holds ten digits of offset.
constexpr qint64 kLargestOffset = 9'999'999'999;
// 256 KiB, the size at which the buffers are emptied and the temporary files read back.
constexpr qint64 kPiece = 256 << 10;
// Pages one file may hold: far beyond any job; readers give up on files of many more objects.
constexpr qint64 kMostPages = 10'000'000;

bool IsPage(QByteArrayView head) {
    // Goes on past a /Type with another value, such as that of a nested dictionary. The name must
    // end after /Page, so /Pages does not match.
    for (qsizetype at = head.indexOf("/Type"); at >= 0; at = head.indexOf("/Type", at + 1)) {
        PdfReader reader(head, at + 5);
        if (reader.Word("/Page") &&
            (reader.at() == head.size() || !IsPdfRegular(head[reader.at()]))) {
            return true;
        }
    }
    return false;
}

// The object's text from just after "obj", its references renumbered by numbers.
QByteArray Renumbered(const PdfObject& object, const std::vector<qint64>& numbers) {
    QByteArray body;
    body.reserve(object.text.size() - object.body + 16);
    qsizetype at = object.body;
    for (const PdfReference& reference : object.references) {
        // A number of -1 means that the object was not given a place in the file; a reference to
        // it would point at nothing.
        if (reference.number >= static_cast<qint64>(numbers.size()) ||
            numbers[static_cast<size_t>(reference.number)] < 0) {
            NotOurPdf("a reference to an object not in the table");
        }
        // The text between references is copied as it is, so they must come in text order. With
        // numbers[5] at 17, "5 0 R" becomes "17 0 R".
        body.append(object.text.sliced(at, reference.start - at));
        body.append(QByteArray::number(numbers[static_cast<size_t>(reference.number)]) + " 0 R");
        at = reference.end;
    }
    body.append(object.text.sliced(at));
    return body;
}

QByteArray Point(double value) {
    return QByteArray::number(value, 'f', 4);
}

// The page's media box of pagePoints, its top left corner where Qt put it: what is drawn stays
// where it was measured from.
QByteArray WithExactPage(QByteArray page, QSizeF pagePoints) {
    const qsizetype at = page.indexOf("/MediaBox");
    if (at < 0) {
        return page;
    }
    PdfReader reader(page, at + 9);
    if (!reader.Word("[")) {
        return page;
    }
    // These are views into page, so the new box has to be built before page is changed.
    QByteArrayView box[4];
    for (QByteArrayView& value : box) {
        value = reader.Token();
    }
    if (!reader.Word("]") || box[0] != "0" || box[1] != "0") {
        return page;
    }
    bool widthOk = false;
    bool heightOk = false;
    const double width = box[2].toDouble(&widthOk);
    const double height = box[3].toDouble(&heightOk);
    if (!widthOk || !heightOk || std::abs(width - pagePoints.width()) >= 1.0 ||
        std::abs(height - pagePoints.height()) >= 1.0) {
        return page;  // another paper
    }
    // The old height stays as the upper edge and the lower edge takes the difference: 595 × 842
    // with an exact A4 size becomes [0 0.1102 595.2756 842].
    const QByteArray exact = "/MediaBox [0 " + Point(height - pagePoints.height()) + ' ' +
                             Point(pagePoints.width()) + ' ' + box[3].toByteArray() + ']';
    page.replace(at, reader.at() - at, exact);
    return page;
}

// A table's entry: "oooooooooo 00000 n \n", twenty bytes.
void AddEntry(QByteArray& entries, qint64 offset) {
    char entry[] = "0000000000 00000 n \n";
    // Fills the digits from the right, so 1234 gives 0000001234. An eleventh digit would be lost,
    // which is why PutObject limits the offset.
    for (int digit = 9; digit >= 0 && offset > 0; --digit, offset /= 10) {
        entry[digit] = static_cast<char>('0' + offset % 10);
    }
    // The length is given so that the array's closing null byte stays out of the table.
    entries.append(entry, 20);
}

QByteArray Entry(qint64 offset) {
    QByteArray entry;
    AddEntry(entry, offset);
    return entry;
}

}  // namespace

QSizeF SlipPagePoints() {
    return {FormWidth / 10.0 * kPointsPerMm, FormHeight / 10.0 * kPointsPerMm};
}

struct PdfAssembler::Chunk {
    PdfTable table;
    PdfObject catalog;
    PdfObject tree;
    // -1 for an object that is not copied.
    std::vector<qint64> numbers;  // by the chunk's number: the file's
};

PdfAssembler::PdfAssembler(QIODevice& output, const QString& path, QSizeF pagePoints)
    : output_(output), path_(path), pagePoints_(pagePoints) {
    for (QTemporaryFile* file : {&entries_, &kids_}) {
        if (!file->open()) {
            throw WriteError(file->fileTemplate(), file->errorString());
        }
        // Gone from the folder at once where the system keeps an open file without its name:
        // a killed job leaves nothing behind.
        if (QFile::remove(file->fileName())) {
            // The name is free for other files from here on, so it must not be removed again when
            // this object goes.
            file->setAutoRemove(false);
        }
    }
    next_ = kFirstCopied;
}

PdfAssembler::~PdfAssembler() = default;

// written_ also counts the bytes still pending, so it is the offset in the finished file at any
// time, whether or not they are flushed.
void PdfAssembler::Put(QByteArrayView bytes) {
    pending_.append(bytes);
    written_ += bytes.size();
    if (pending_.size() >= kPiece) {
        Flush();
    }
}

// The output is written a piece at a time: objects are small, and each write has its cost.
void PdfAssembler::Flush() {
    if (output_.write(pending_) != pending_.size()) {
        throw WriteError(path_, output_.errorString());
    }
    // Unlike clear(), this keeps the memory for the next piece.
    pending_.resize(0);
}

void PdfAssembler::Keep(QTemporaryFile& file, QByteArrayView bytes) {
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        throw WriteError(file.fileName(), file.errorString());
    }
}

// Goes through Put, so that written_ also covers the copied bytes and the offsets after them stay
// right.
void PdfAssembler::Copy(QTemporaryFile& file) {
    if (!file.flush() || !file.seek(0)) {
        throw WriteError(file.fileName(), file.errorString());
    }
    for (qint64 left = file.size(); left > 0;) {
        const QByteArray piece = file.read(std::min(left, kPiece));
        // Without this check a file that ends early would keep the loop running, as left would no
        // longer shrink.
        if (piece.isEmpty()) {
            throw WriteError(file.fileName(), file.errorString());
        }
        Put(piece);
        left -= piece.size();
    }
}

// Entries are kept without their numbers, so objects from kFirstCopied on must come in rising
// order without gaps. Information and catalog are remembered apart, as their rows come before
// those.
void PdfAssembler::PutObject(qint64 number, const QByteArray& body) {
    if (written_ > kLargestOffset) {
        throw WriteError(path_, QStringLiteral("PDF が大きすぎます"));
    }
    if (number == kInfo) {
        infoAt_ = written_;
    } else if (number == kCatalog) {
        catalogAt_ = written_;
    } else {
        AddEntry(entryBuffer_, written_);
        if (entryBuffer_.size() >= kPiece) {
            KeepEntries();
        }
    }
    Put(QByteArray::number(number) + " 0 obj");
    Put(body);
}

// The first chunk's catalog and information become the file's, and its page tree the pattern of
// the file's.
void PdfAssembler::TakeDocument(const Chunk& chunk) {
    // The header has to be the first thing in the file, so this runs before any object is put.
    Put(chunk.table.pdf.first(chunk.table.firstObject));
    if (chunk.table.Has(chunk.table.info)) {
        PutObject(kInfo, Renumbered(chunk.table.Read(chunk.table.info), chunk.numbers));
    }
    QByteArray catalog = Renumbered(chunk.catalog, chunk.numbers);
    const qsizetype open = catalog.indexOf("<<");
    if (open < 0) {
        NotOurPdf("a catalog that is no dictionary");
    }
    catalog.insert(open + 2, "\n/ViewerPreferences << /PrintScaling /None >>");
    PutObject(kCatalog, catalog);

    // The chunk's own page count is taken out, since Finish writes the total. A tail of "\n/Count
    // 1\n>>" becomes "\n>>".
    static const QRegularExpression kCount(QStringLiteral("/Count\\s+\\d+\\s*"));
    const QByteArray tree = Renumbered(chunk.tree, chunk.numbers);
    const qsizetype kids = tree.indexOf("/Kids");
    const qsizetype close = tree.indexOf(']', kids);
    treeHead_ = QString::fromLatin1(tree.left(kids)).remove(kCount).toLatin1();
    treeTail_ = QString::fromLatin1(tree.mid(close + 1)).remove(kCount).toLatin1();
}

// Runs in two halves: it first finds and numbers everything the chunk needs, then writes it. Many
// refusals, such as that of too many pages, therefore come before any byte of the chunk is put.
void PdfAssembler::Append(QByteArrayView pdf, int copies) {
    copies = std::max(copies, 1);
    Chunk chunk;
    chunk.table = ReadPdfTable(pdf);
    const PdfTable& table = chunk.table;
    chunk.catalog = table.Read(table.root);
    const qint64 treeNumber = KeyReference(chunk.catalog.Head(), "/Pages");
    chunk.tree = table.Read(treeNumber);
    const QByteArrayView treeHead = chunk.tree.Head();
    const qsizetype kidsAt = treeHead.indexOf("/Kids");
    const qsizetype open = treeHead.indexOf('[', kidsAt);
    const qsizetype close = treeHead.indexOf(']', open);
    if (kidsAt < 0 || open < 0 || close < 0) {
        NotOurPdf("a page tree without pages");
    }
    // Positions in the head count from the object's body, but those of references from the start
    // of its text, so body is added.
    const qsizetype kidsFrom = chunk.tree.body + open;
    const qsizetype kidsTo = chunk.tree.body + close;
    std::vector<qint64> kids;
    for (const PdfReference& reference : chunk.tree.references) {
        // The tree may hold other references, but only those between the brackets are pages.
        if (reference.start > kidsFrom && reference.end <= kidsTo) {
            kids.push_back(reference.number);
        }
    }
    if (kids.empty()) {
        NotOurPdf("a page tree without pages");
    }
    if (pages_ + static_cast<qint64>(kids.size()) * copies > kMostPages) {
        NotOurPdf("too many pages");
    }

    // What the pages need, found from them (and the first chunk's catalog and information): the
    // rest of each chunk's document is left out.
    chunk.numbers.assign(table.offsets.size(), -1);
    // The numbers set here also stop the walk below: a page's link to its parent would otherwise
    // lead through the tree to every page and beyond.
    chunk.numbers[static_cast<size_t>(table.root)] = kCatalog;
    chunk.numbers[static_cast<size_t>(treeNumber)] = kTree;
    if (table.Has(table.info)) {
        chunk.numbers[static_cast<size_t>(table.info)] = kInfo;
    }
    std::vector<qint64> reached;
    std::vector<qint64> waiting = kids;
    // Later chunks leave out what only their catalog or information refers to, as those two
    // objects are not copied from them.
    if (!started_) {
        for (const PdfReference& reference : chunk.catalog.references) {
            waiting.push_back(reference.number);
        }
        if (table.Has(table.info)) {
            for (const PdfReference& reference : table.Read(table.info).references) {
                waiting.push_back(reference.number);
            }
        }
    }
    std::vector<bool> seen(table.offsets.size(), false);
    std::vector<PdfObject> objects(table.offsets.size());
    // An explicit stack instead of recursion, so long chains of references cannot exhaust the call
    // stack. The seen marks end cycles.
    while (!waiting.empty()) {
        const qint64 number = waiting.back();
        waiting.pop_back();
        if (!table.Has(number)) {
            NotOurPdf("a reference to an object not in the table");
        }
        if (seen[static_cast<size_t>(number)] || chunk.numbers[static_cast<size_t>(number)] > 0) {
            continue;
        }
        seen[static_cast<size_t>(number)] = true;
        reached.push_back(number);
        PdfObject& object = objects[static_cast<size_t>(number)];
        object = table.Read(number);
        for (const PdfReference& reference : object.references) {
            waiting.push_back(reference.number);
        }
    }
    // Objects keep the order they have in the chunk, and their new numbers rise with it, as
    // PutObject needs.
    std::sort(reached.begin(), reached.end(), [&](qint64 a, qint64 b) {
        return table.offsets[static_cast<size_t>(a)] < table.offsets[static_cast<size_t>(b)];
    });
    for (const qint64 number : reached) {
        // All numbers are given out before anything is written, because an object may refer to one
        // that comes later. Ten objects in the first chunk get 4 to 13.
        chunk.numbers[static_cast<size_t>(number)] = next_++;
    }
    std::vector<bool> isKid(table.offsets.size(), false);
    for (const qint64 kid : kids) {
        // A number below kFirstCopied means that the list names the catalog, the tree or the
        // information as a page.
        if (isKid[static_cast<size_t>(kid)] ||
            chunk.numbers[static_cast<size_t>(kid)] < kFirstCopied) {
            NotOurPdf("a page named twice");
        }
        isKid[static_cast<size_t>(kid)] = true;
    }

    if (!started_) {
        TakeDocument(chunk);
        started_ = true;
    }
    std::vector<QByteArray> pages(table.offsets.size());
    for (const qint64 number : reached) {
        const PdfObject& object = objects[static_cast<size_t>(number)];
        QByteArray body = Renumbered(object, chunk.numbers);
        if (isKid[static_cast<size_t>(number)]) {
            if (!IsPage(object.Head())) {
                NotOurPdf("a page tree of more than one level");
            }
            if (!pagePoints_.isEmpty()) {
                body = WithExactPage(std::move(body), pagePoints_);
            }
            // Kept with its references already renumbered and its size set, so that copies can be
            // put without further work.
            pages[static_cast<size_t>(number)] = body;
        }
        PutObject(chunk.numbers[static_cast<size_t>(number)], body);
    }
    // Each page's copies after the chunk's objects, numbered in the order they are written.
    QByteArray kidsText;
    // Foretells the numbers that the loop after this one gives out, so both must go through kids
    // and copies alike. With pages 12 and 15, three copies and next_ at 20, the list reads 12, 20,
    // 21, 15, 22, 23.
    qint64 copy = next_;
    for (const qint64 kid : kids) {
        kidsText += QByteArray::number(chunk.numbers[static_cast<size_t>(kid)]) + " 0 R\n";
        for (int i = 1; i < copies; ++i) {
            kidsText += QByteArray::number(copy++) + " 0 R\n";
            if (kidsText.size() >= kPiece) {
                Keep(kids_, kidsText);
                kidsText.resize(0);
            }
        }
    }
    Keep(kids_, kidsText);
    for (const qint64 kid : kids) {
        for (int i = 1; i < copies; ++i) {
            // A copy repeats only the page object; its content and resources are shared through
            // the same references.
            PutObject(next_++, pages[static_cast<size_t>(kid)]);
        }
    }
    // Leaves no entry in the buffer between chunks, so Finish can copy the file of entries as it
    // stands.
    KeepEntries();
    pages_ += static_cast<qint64>(kids.size()) * copies;
}

void PdfAssembler::KeepEntries() {
    Keep(entries_, entryBuffer_);
    entryBuffer_.resize(0);
}

void PdfAssembler::Finish() {
    if (!started_) {
        NotOurPdf("no pages");
    }
    // The tree's object is put by hand and its offset kept here, because PutObject would add it to
    // the copied objects' entries.
    const qint64 treeAt = written_;
    Put(QByteArray::number(kTree) + " 0 obj" + treeHead_ + "/Kids \n[\n");
    Copy(kids_);
    Put("]\n/Count " + QByteArray::number(pages_) + treeTail_);
    const qint64 xref = written_;
    const QByteArray unused("0000000000 65535 f \n");
    // Rows 0 to 3 come first: the unused one, information, catalog and tree. The kept entries
    // follow from 4, so with next_ at 14 they must be ten. Without information, row 1 is marked
    // unused too.
    Put("xref\n0 " + QByteArray::number(next_) + '\n' + unused +
        (infoAt_ < 0 ? unused : Entry(infoAt_)) + Entry(catalogAt_) + Entry(treeAt));
    Copy(entries_);
    Put("trailer\n<<\n/Size " + QByteArray::number(next_) + '\n' +
        (infoAt_ < 0 ? QByteArray() : QByteArray("/Info 1 0 R\n")) +
        "/Root 2 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    // The last piece is usually smaller than kPiece and would otherwise stay in the buffer.
    Flush();
}

}  // namespace zelvora
