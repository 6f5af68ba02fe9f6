/*
 * Builds the text that, added straight after a one-table PDF, repeats each of its pages without
 * touching the bytes already there. RepeatedPagesUpdate reads the cross-reference table, follows
 * the trailer to the catalog and on to the page tree, and lists the tree's pages. It then writes a
 * new version of the tree under its old number, a page object for each copy, and a second table
 * that points back to the first. Object numbers are given out in one pass and used in a second, so
 * both must walk the pages in the same order. Input of another shape ends in an Error.
 */
#include "render/pdf_copies.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <limits>
#include <vector>

#include "platform/error.h"

namespace zelvora {

namespace {

// Pages with their copies one file may hold: far beyond any job, and small enough that the
// numbers of the objects stay well inside what a PDF reader takes.
constexpr qint64 kMostPages = 10'000'000;

// Never returns, so the checks below need no return after it. The reason is read as Latin-1, so it
// must be plain text of that kind.
[[noreturn]] void NotOurs(const char* why) {
    throw Error(QStringLiteral("PDF の部数をまとめられません: %1").arg(QLatin1String(why)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads through the file's bytes from a place: blanks, numbers and words.
class Reader {
  public:
    // A place just at the end is allowed: Number then throws and Word finds nothing.
    Reader(QByteArrayView bytes, qsizetype at) : bytes_(bytes), at_(at) {
        if (at < 0 || at > bytes.size()) {
            NotOurs("an offset outside the file");
        }
    }
    qsizetype at() const { return at_; }
    void SkipBlanks() {
        while (at_ < bytes_.size() && IsBlank(bytes_[at_])) {
            ++at_;
        }
    }
    qint64 Number() {
        SkipBlanks();
        qint64 value = 0;
        const qsizetype from = at_;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
            // With value at most a twentieth of the range, ten times it plus a digit still fits,
            // so the check must come before the multiplication.
            if (value > std::numeric_limits<qint64>::max() / 20) {
                NotOurs("a number too large");
            }
            value = value * 10 + (bytes_[at_++] - '0');
        }
        if (at_ == from) {
            NotOurs("a number missing");
        }
        return value;
    }
    // Blanks are passed over even when the word is not there. Only the start is compared: what
    // follows the word is left for the next read.
    bool Word(QByteArrayView word) {
        SkipBlanks();
        if (bytes_.sliced(at_).startsWith(word)) {
            at_ += word.size();
            return true;
        }
        return false;
    }
    void Expect(QByteArrayView word) {
        if (!Word(word)) {
            NotOurs("an unexpected word");
        }
    }

  private:
    QByteArrayView bytes_;
    qsizetype at_;
};

struct CrossReferences {
    std::vector<qint64> offsets;  // by object number; -1 for an object not in use
    QByteArray trailer;           // the trailer's dictionary, "<<" to ">>"
    qint64 at = 0;                // where the table starts
};

CrossReferences ReadCrossReferences(QByteArrayView pdf) {
    // The last startxref counts, since a PDF's final one names the table in force. Only that table
    // is read; a /Prev in its trailer is not followed.
    const qsizetype start = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (start < 0) {
        NotOurs("no startxref");
    }
    Reader pointer(pdf, start + 9);
    CrossReferences table;
    table.at = pointer.Number();
    if (table.at >= pdf.size()) {
        NotOurs("a table outside the file");
    }
    Reader reader(pdf, static_cast<qsizetype>(table.at));
    reader.Expect("xref");
    while (!reader.Word("trailer")) {
        const qint64 first = reader.Number();
        const qint64 count = reader.Number();
        // Every object in use takes more than a byte of the file.
        if (first > pdf.size() || count * 18 > pdf.size()) {
            NotOurs("a table too large");
        }
        // A section may start beyond the numbers seen so far; those in the gap stay -1. A section
        // "5 3" makes room for 8 numbers, 0 to 7.
        if (table.offsets.size() < static_cast<size_t>(first + count)) {
            table.offsets.resize(static_cast<size_t>(first + count), -1);
        }
        for (qint64 i = 0; i < count; ++i) {
            const qint64 offset = reader.Number();
            reader.Number();  // the generation: always 0 for objects in use here
            const bool used = reader.Word("n");
            if (!used) {
                reader.Expect("f");
            }
            table.offsets[static_cast<size_t>(first + i)] = used ? offset : -1;
        }
    }
    reader.SkipBlanks();
    const qsizetype end = pdf.indexOf(QByteArrayView("startxref"), reader.at());
    if (!pdf.sliced(reader.at()).startsWith("<<") || end < 0) {
        NotOurs("no trailer");
    }
    table.trailer = pdf.sliced(reader.at(), end - reader.at()).trimmed().toByteArray();
    return table;
}

// The body of object number, between "N 0 obj" and "endobj": only objects without a stream are
// read here.
QByteArray ObjectBody(QByteArrayView pdf, const CrossReferences& table, qint64 number) {
    // Number 0 is refused too: in a PDF it heads the list of free objects and is never an object
    // itself.
    if (number <= 0 || number >= static_cast<qint64>(table.offsets.size()) ||
        table.offsets[static_cast<size_t>(number)] < 0) {
        NotOurs("an object not in the table");
    }
    Reader reader(pdf, static_cast<qsizetype>(table.offsets[static_cast<size_t>(number)]));
    // The operands run from left to right, so the first call reads the object's number and the
    // second its generation. A wrong offset is caught here before any of the text is used.
    if (reader.Number() != number || reader.Number() != 0) {
        NotOurs("an object not where the table puts it");
    }
    reader.Expect("obj");
    const qsizetype end = pdf.indexOf(QByteArrayView("endobj"), reader.at());
    if (end < 0) {
        NotOurs("an object without an end");
    }
    return pdf.sliced(reader.at(), end - reader.at()).trimmed().toByteArray();
}

// The number of the object a dictionary's key refers to ("/Key N 0 R").
qint64 Reference(const QByteArray& dictionary, const char* key) {
    // The key comes without its slash: "Root" finds 12 in "/Root 12 0 R". Since digits must
    // follow, a "/Pages" that is only the value of "/Type" is passed over.
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(key));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    if (!match.hasMatch()) {
        NotOurs("a reference missing");
    }
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    if (!ok) {
        NotOurs("a reference too large");
    }
    return number;
}

void AppendObject(QByteArray& update, qint64 number, const QByteArray& body,
                  std::vector<qint64>& offsets, qint64 base) {
    // Noted before the object's text is added, so it is where "N 0 obj" starts. With a file of
    // 1000 bytes and an update holding only its first line break, that is 1001.
    offsets.push_back(base + update.size());
    update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

// A table entry must be exactly 20 bytes, because readers find entries by multiplying: 1001 gives
// "0000001001 00000 n " and a line break, which takes the last byte.
QByteArray Entry(qint64 offset) {
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

}  // namespace

QByteArray RepeatedPagesUpdate(const QByteArray& pdf, int copies) {
    if (copies < 2) {
        return {};
    }
    const CrossReferences table = ReadCrossReferences(pdf);
    // The trailer's /Root gives the catalog, and the catalog's /Pages gives the tree.
    const qint64 treeNumber =
        Reference(ObjectBody(pdf, table, Reference(table.trailer, "Root")), "Pages");
    const QByteArray tree = ObjectBody(pdf, table, treeNumber);
    const qsizetype kidsAt = tree.indexOf("/Kids");
    const qsizetype open = tree.indexOf('[', kidsAt);
    const qsizetype close = tree.indexOf(']', open);
    // The searches above may have started from a failed one; all three places are checked here,
    // before any is used.
    if (kidsAt < 0 || open < 0 || close < 0) {
        NotOurs("a page tree without pages");
    }
    std::vector<qint64> kids;
    // The view stops before the bracket, so no read can run into the keys after the list.
    Reader reader(QByteArrayView(tree).first(close), open + 1);
    while (reader.SkipBlanks(), reader.at() < close) {
        kids.push_back(reader.Number());
        if (reader.Number() != 0 || !reader.Word("R")) {
            NotOurs("a page that is not a reference");
        }
    }
    // Checked before any text is built, so that a huge number of copies costs no memory.
    if (static_cast<qint64>(kids.size()) * copies > kMostPages) {
        NotOurs("too many pages");
    }

    // Offsets in the update count from the start of the whole file, so they hold only when it is
    // added directly after pdf's last byte.
    const qint64 base = pdf.size();
    // The first number the table does not cover; the copies take theirs from here up.
    const auto next = static_cast<qint64>(table.offsets.size());
    // The line break keeps the first new object off the file's last line, should that have no end
    // of its own.
    QByteArray update("\n");
    std::vector<qint64> offsets;  // of the tree's new version, then of the copies in order
    QByteArray copiesText;
    QByteArray kidsText("[\n");
    qint64 number = next;
    for (const qint64 kid : kids) {
        const QByteArray page = ObjectBody(pdf, table, kid);
        static const QRegularExpression kPage(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
        // The pattern refuses "/Pages", so a kid that is itself a tree node throws instead of
        // being copied as if it were a page.
        if (!page.startsWith("<<") || !kPage.match(QString::fromLatin1(page)).hasMatch()) {
            NotOurs("a page tree of more than one level");
        }
        kidsText += QByteArray::number(kid) + " 0 R\n";
        // With pages 4 and 7, next 10 and 3 copies, the list becomes 4, 10, 11, 7, 12, 13.
        for (int copy = 1; copy < copies; ++copy) {
            kidsText += QByteArray::number(number++) + " 0 R\n";
        }
    }
    kidsText += ']';
    QByteArray newTree = tree.left(kidsAt) + "/Kids " + kidsText + tree.mid(close + 1);
    static const QRegularExpression kCount(QStringLiteral("/Count\\s+\\d+"));
    // Latin-1 turns each byte into one character and back, so the text's other bytes come through
    // unchanged.
    QString treeText = QString::fromLatin1(newTree);
    treeText.replace(kCount, QStringLiteral("/Count %1").arg(kids.size() * copies));
    // The tree keeps its number, so the catalog still leads to it and need not be written again.
    // It must be added first: the table below takes offsets.front() as the tree's.
    AppendObject(update, treeNumber, treeText.toLatin1(), offsets, base);
    // Starts again from next and follows the same order, so each copy gets the number the list
    // above gave it.
    number = next;
    for (const qint64 kid : kids) {
        const QByteArray page = ObjectBody(pdf, table, kid);
        for (int copy = 1; copy < copies; ++copy) {
            AppendObject(update, number++, page, offsets, base);
        }
    }
    // Taken before "xref" is added, because startxref must give the place of that word.
    const qint64 xrefAt = base + update.size();
    update += "xref\n" + QByteArray::number(treeNumber) + " 1\n" + Entry(offsets.front());
    // A tree with no pages makes no copies, and then no section is written for them.
    if (number > next) {
        update += QByteArray::number(next) + ' ' + QByteArray::number(number - next) + '\n';
        for (size_t i = 1; i < offsets.size(); ++i) {
            update += Entry(offsets[i]);
        }
    }
    // The old trailer's entries (its root, its information) with the new size and the table
    // this one updates.
    QString trailer = QString::fromLatin1(table.trailer);
    static const QRegularExpression kSize(QStringLiteral("/Size\\s+\\d+"));
    static const QRegularExpression kPrev(QStringLiteral("/Prev\\s+\\d+"));
    // The old /Prev goes first; done after the next step, this would remove the new one as well.
    trailer.replace(kPrev, QString());
    // /Size is one more than the highest number: with copies 10 to 13, number has ended at 14.
    // /Prev leads readers to the old table for the objects not written again.
    trailer.replace(kSize, QStringLiteral("/Size %1\n/Prev %2").arg(number).arg(table.at));
    update += "trailer\n" + trailer.toLatin1() + "\nstartxref\n" + QByteArray::number(xrefAt) +
              "\n%%EOF\n";
    return update;
}

}  // namespace zelvora
