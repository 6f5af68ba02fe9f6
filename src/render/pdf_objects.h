#pragma once

// Reading a PDF file as Qt's PDF writer writes it: its one cross-reference table, its trailer's
// entries, and each object's references outside strings and stream data.
#include <QByteArrayView>
#include <limits>
#include <vector>

namespace zelvora {

// Throws Error saying why the bytes are no PDF file the program can take.
[[noreturn]] void NotOurPdf(const char* why);

bool IsPdfBlank(char c);
// Neither blank nor a delimiter: part of a number, keyword or name.
bool IsPdfRegular(char c);

// Reads through the file's bytes from a place: blanks, numbers and words.
class PdfReader {
  public:
    PdfReader(QByteArrayView bytes, qsizetype at) : bytes_(bytes), at_(at) {
        if (at < 0 || at > bytes.size()) {
            NotOurPdf("an offset outside the file");
        }
    }
    qsizetype at() const { return at_; }
    void SkipBlanks() {
        while (at_ < bytes_.size() && IsPdfBlank(bytes_[at_])) {
            ++at_;
        }
    }
    qint64 Number() {
        SkipBlanks();
        qint64 value = 0;
        const qsizetype from = at_;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
            if (value > std::numeric_limits<qint64>::max() / 20) {
                NotOurPdf("a number too large");
            }
            value = value * 10 + (bytes_[at_++] - '0');
        }
        if (at_ == from) {
            NotOurPdf("a number missing");
        }
        return value;
    }
    bool Word(QByteArrayView word) {
        SkipBlanks();
        if (bytes_.sliced(at_).startsWith(word)) {
            at_ += word.size();
            return true;
        }
        return false;
    }
    // The regular characters from here (after blanks): a number or a keyword.
    QByteArrayView Token() {
        SkipBlanks();
        const qsizetype from = at_;
        while (at_ < bytes_.size() && IsPdfRegular(bytes_[at_])) {
            ++at_;
        }
        return bytes_.sliced(from, at_ - from);
    }
    void Expect(QByteArrayView word) {
        if (!Word(word)) {
            NotOurPdf("an unexpected word");
        }
    }

  private:
    QByteArrayView bytes_;
    qsizetype at_;
};

// A reference "N G R" in an object: where it stands and the object it names.
struct PdfReference {
    qsizetype start = 0;
    qsizetype end = 0;
    qint64 number = 0;
};

// An object's text from "N G obj" up to the next object.
struct PdfObject {
    QByteArrayView text;
    qsizetype body = 0;  // just after "obj"
    qsizetype tail = 0;  // "stream" or "endobj": what follows is copied as it is
    std::vector<PdfReference> references;

    QByteArrayView Head() const { return text.sliced(body, tail - body); }
};

// A file's objects by number, each running up to the next one (the last up to the table), and
// its trailer's catalog and information.
struct PdfTable {
    QByteArrayView pdf;
    std::vector<qint64> offsets;  // by number; -1 for a number not in use
    std::vector<qint64> ends;     // by number
    qint64 firstObject = 0;       // what comes before it is the file's header
    qint64 root = 0;
    qint64 info = 0;  // 0 when there is none

    bool Has(qint64 number) const {
        return number > 0 && number < static_cast<qint64>(offsets.size()) &&
               offsets[static_cast<size_t>(number)] >= 0;
    }
    // Throws Error when number is not in the table, or its object is not where the table says.
    PdfObject Read(qint64 number) const;
};

// Throws Error when pdf has no such table, or its catalog is not in it. pdf must outlive it.
PdfTable ReadPdfTable(QByteArrayView pdf);

// The number a dictionary's key refers to ("/Key N G R"); 0 when the key is not there.
qint64 KeyReference(QByteArrayView dictionary, QByteArrayView key);

}  // namespace zelvora
