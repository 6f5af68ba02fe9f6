/*
 * Turns the bytes of a one-table PDF into a map of its objects, and single objects into text with
 * their references marked. ReadPdfTable comes first: it reads the table and trailer and works out
 * where each object ends from where the next one starts. PdfTable::Read then cuts one object out,
 * checks its header and has Scan walk it token by token. Nothing is copied: the results are views
 * into the caller's bytes, which must stay alive and unchanged. Input that does not fit ends in
 * NotOurPdf.
 */
#include "render/pdf_objects.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/error.h"

namespace zelvora {

// Never returns, so callers go straight on after a failed check. The reason is read as Latin-1.
void NotOurPdf(const char* why) {
    throw Error(QStringLiteral("PDF を組み立てられません: %1").arg(QLatin1String(why)));
}

namespace {

// kRegular must stay first: its value is 0, which is what the table below gives to bytes it does
// not name.
enum CharClass : unsigned char { kRegular, kBlank, kDelimiter };

// Every byte's class at once: the scan looks at each byte of every object.
constexpr std::array<CharClass, 256> kClasses = [] {
    std::array<CharClass, 256> classes{};
    for (const char c : {' ', '\n', '\r', '\t', '\f', '\0'}) {
        classes[static_cast<unsigned char>(c)] = kBlank;
    }
    for (const char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) {
        classes[static_cast<unsigned char>(c)] = kDelimiter;
    }
    return classes;
}();

bool IsDelimiter(char c) {
    // The cast matters: where char is signed, a byte above 127 would otherwise index before the
    // table's start.
    return kClasses[static_cast<unsigned char>(c)] == kDelimiter;
}

}  // namespace

bool IsPdfBlank(char c) {
    return kClasses[static_cast<unsigned char>(c)] == kBlank;
}

bool IsPdfRegular(char c) {
    return kClasses[static_cast<unsigned char>(c)] == kRegular;
}

namespace {

// Finds the references outside strings and stream data, and where the object's tail starts.
void Scan(PdfObject& object) {
    // Places are counted from the start of object.text, not of the file. The scan starts after
    // "obj", so the header's own numbers are never taken for part of a reference.
    const QByteArrayView text = object.text;
    qsizetype at = object.body;
    // The last two tokens, when they were whole numbers: a reference is "N G R".
    qsizetype numbers = 0;
    // The last two whole numbers, the older one first; they mean something only once numbers is 2
    // or more.
    qsizetype firstStart = 0;
    qint64 firstValue = 0;
    qsizetype secondStart = 0;
    qint64 secondValue = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (IsPdfBlank(c)) {
            ++at;
            continue;
        }
        if (c == '%') {
            while (at < text.size() && text[at] != '\n' && text[at] != '\r') {
                ++at;
            }
            continue;
        }
        if (IsDelimiter(c)) {
            // A delimiter between numbers and an "R" means they are no reference. Blanks and
            // comments leave the count alone.
            numbers = 0;
            if (c == '(') {
                // Brackets may nest inside a string, and a backslash takes the next character with
                // it. In "(a\)b(c))" the escaped bracket is skipped, depth goes to 2 at "(c", and
                // the last bracket brings it to 0.
                int depth = 1;
                for (++at; at < text.size() && depth > 0; ++at) {
                    if (text[at] == '\\') {
                        ++at;
                    } else if (text[at] == '(') {
                        ++depth;
                    } else if (text[at] == ')') {
                        --depth;
                    }
                }
                if (depth > 0) {
                    NotOurPdf("a string without an end");
                }
            } else if ((c == '<' || c == '>') && at + 1 < text.size() && text[at + 1] == c) {
                at += 2;  // a dictionary's bounds
            } else if (c == '<') {
                // A hexadecimal string: it cannot nest, so the first ">" ends it.
                at = text.indexOf('>', at);
                if (at < 0) {
                    NotOurPdf("a string without an end");
                }
                ++at;
            } else if (c == '/') {
                // The name is passed over whole, so digits in it, as in "/12", do not count as a
                // number.
                for (++at; at < text.size() && IsPdfRegular(text[at]); ++at) {
                }
            } else {
                ++at;
            }
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && IsPdfRegular(text[at])) {
            ++at;
        }
        const QByteArrayView token = text.sliced(start, at - start);
        if (token == "stream" || token == "endobj") {
            // Strings, names and comments were passed over above, so these words are found only as
            // keywords. The scan stops here, and stream data is never searched for references.
            object.tail = start;
            const QByteArrayView rest = text.sliced(start).trimmed();
            // The text runs up to the next object, so apart from blanks it must end with "endobj";
            // other bytes between two objects are refused.
            if (!rest.endsWith("endobj") ||
                (token == "stream" && rest.lastIndexOf(QByteArrayView("endstream")) < 0)) {
                NotOurPdf("an object without an end");
            }
            return;
        }
        if (token == "R" && numbers >= 2) {
            // Only the last two numbers count: in "[1 5 0 R]" they are 5 and 0, so the reference
            // is to 5. It spans from the "5" to just past the "R"; the generation is not kept.
            object.references.push_back({firstStart, at, firstValue});
            numbers = 0;
            continue;
        }
        // Twelve digits always fit a qint64, so the conversion below cannot fail. Signed numbers,
        // fractions and other keywords break the run.
        const bool digits =
            token.size() <= 12 &&
            std::all_of(token.begin(), token.end(), [](char d) { return d >= '0' && d <= '9'; });
        if (!digits) {
            numbers = 0;
            continue;
        }
        // The newer number moves down to make room, so the pair is always the latest two.
        firstStart = secondStart;
        firstValue = secondValue;
        secondStart = start;
        secondValue = token.toLongLong();
        ++numbers;
    }
    NotOurPdf("an object without an end");
}

}  // namespace

PdfObject PdfTable::Read(qint64 number) const {
    if (!Has(number)) {
        NotOurPdf("an object not in the table");
    }
    const auto n = static_cast<size_t>(number);
    // When two numbers share an offset, one of them ends where it starts and has no text to read.
    if (ends[n] <= offsets[n]) {
        NotOurPdf("two objects at one place");
    }
    PdfObject object;
    object.text = pdf.sliced(offsets[n], ends[n] - offsets[n]);
    // Reads the cut-out text, not the file, so that body fits the same text as the places Scan
    // notes.
    PdfReader reader(object.text, 0);
    if (reader.Number() != number) {
        NotOurPdf("an object not where the table puts it");
    }
    // The generation is passed over, whatever its value.
    reader.Number();
    reader.Expect("obj");
    object.body = reader.at();
    Scan(object);
    return object;
}

// The number a dictionary's key refers to ("/Key N G R"); 0 when the key is not there.
qint64 KeyReference(QByteArrayView dictionary, QByteArrayView key) {
    // A key that is there but holds no reference throws; 0 is only for a missing key. The key
    // comes with its slash, and a search for "/Info" passes over "/InfoX".
    for (qsizetype at = dictionary.indexOf(key); at >= 0; at = dictionary.indexOf(key, at + 1)) {
        const qsizetype after = at + key.size();
        if (after < dictionary.size() && IsPdfRegular(dictionary[after])) {
            continue;  // a longer name
        }
        PdfReader reader(dictionary, after);
        const qint64 number = reader.Number();
        reader.Number();
        reader.Expect("R");
        return number;
    }
    return 0;
}

PdfTable ReadPdfTable(QByteArrayView pdf) {
    const qsizetype start = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (start < 0) {
        NotOurPdf("no startxref");
    }
    PdfTable table;
    table.pdf = pdf;
    PdfReader pointer(pdf, start + 9);
    const qint64 xref = pointer.Number();
    // The table must come before its startxref, since its place is also taken as the end of the
    // last object.
    if (xref >= start) {
        NotOurPdf("a table outside the file");
    }
    PdfReader reader(pdf, static_cast<qsizetype>(xref));
    reader.Expect("xref");
    while (!reader.Word("trailer")) {
        const qint64 first = reader.Number();
        const qint64 count = reader.Number();
        // Every entry takes at least 18 bytes of the file.
        if (first > pdf.size() || count * 18 > pdf.size()) {
            NotOurPdf("a table too large");
        }
        if (table.offsets.size() < static_cast<size_t>(first + count)) {
            // Numbers that no section covers stay -1, which Has takes as not in use.
            table.offsets.resize(static_cast<size_t>(first + count), -1);
        }
        for (qint64 i = 0; i < count; ++i) {
            const qint64 offset = reader.Number();
            reader.Number();
            const bool used = reader.Word("n");
            if (!used) {
                reader.Expect("f");
            } else if (offset <= 0 || offset >= xref) {
                // Objects must lie between the file's first byte and the table; the ends worked
                // out below rely on it.
                NotOurPdf("an object outside the file");
            }
            table.offsets[static_cast<size_t>(first + i)] = used ? offset : -1;
        }
    }
    // The search for "trailer" could have gone beyond the last startxref; the length taken below
    // would then be negative.
    if (reader.at() > start) {
        NotOurPdf("a table that runs past its end");
    }
    const QByteArrayView trailer = pdf.sliced(reader.at(), start - reader.at());
    // Both are 0 when missing. A missing /Info is accepted, but a missing /Root fails the Has
    // check below.
    table.root = KeyReference(trailer, "/Root");
    table.info = KeyReference(trailer, "/Info");
    // Each object runs up to the next one; the last up to the table.
    std::vector<qint64> byOffset;
    for (size_t n = 0; n < table.offsets.size(); ++n) {
        if (table.offsets[n] >= 0) {
            byOffset.push_back(static_cast<qint64>(n));
        }
    }
    if (byOffset.empty() || !table.Has(table.root)) {
        NotOurPdf("no catalog");
    }
    // Numbers need not follow the order in the file, so they are sorted by place to find each
    // one's neighbour.
    std::sort(byOffset.begin(), byOffset.end(), [&](qint64 a, qint64 b) {
        return table.offsets[static_cast<size_t>(a)] < table.offsets[static_cast<size_t>(b)];
    });
    table.ends.assign(table.offsets.size(), 0);
    for (size_t i = 0; i < byOffset.size(); ++i) {
        // With objects at 15 and 80 and the table at 200, the first ends at 80 and the second at
        // 200. Numbers not in use keep the end 0.
        table.ends[static_cast<size_t>(byOffset[i])] =
            i + 1 < byOffset.size() ? table.offsets[static_cast<size_t>(byOffset[i + 1])] : xref;
    }
    // The list was checked above not to be empty, so front() is the object nearest the file's
    // start.
    table.firstObject = table.offsets[static_cast<size_t>(byOffset.front())];
    return table;
}

}  // namespace zelvora
