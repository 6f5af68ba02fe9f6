#pragma once

// One PDF file of any number of pages in memory that does not grow with them: pages are drawn a
// chunk at a time by Qt's PDF writer, and each chunk's objects are appended to the output as
// they come.
#include <QByteArray>
#include <QByteArrayView>
#include <QSizeF>
#include <QString>
#include <QTemporaryFile>

class QIODevice;

namespace zelvora {

// The slip's exact size in points (240.5 × 139.5 mm); Qt's PDF writer rounds page sizes to whole
// points.
QSizeF SlipPagePoints();

// Joins PDF files as Qt's PDF writer writes them (one cross-reference table, one flat page tree)
// into one PDF written onto output as they come. Each chunk's objects are renumbered in the order
// they are written and its catalog, information and page tree left out; the first chunk's give
// the file's one catalog (asking viewers for no print scaling, "/ViewerPreferences
// << /PrintScaling /None >>"), its information (title, creator) and its page tree. The table's
// entries and the tree's kids go to temporary files until Finish, so that memory holds one chunk.
class PdfAssembler {
  public:
    // Pages within a point of pagePoints get exactly pagePoints, their top left corner where Qt
    // put it; an empty pagePoints leaves every page as it is. path names output in errors.
    PdfAssembler(QIODevice& output, const QString& path, QSizeF pagePoints);
    ~PdfAssembler();
    PdfAssembler(const PdfAssembler&) = delete;
    PdfAssembler& operator=(const PdfAssembler&) = delete;

    // Appends chunk's pages in order, each followed by copies - 1 pages that show its content and
    // resources. Throws Error when chunk is not such a file, or output cannot be written.
    void Append(QByteArrayView chunk, int copies = 1);
    // Writes the page tree, the table and the trailer. Throws Error when nothing was appended.
    void Finish();

    qint64 pages() const { return pages_; }

  private:
    struct Chunk;
    void Put(QByteArrayView bytes);
    void Flush();
    void PutObject(qint64 number, const QByteArray& bytes);
    void Keep(QTemporaryFile& file, QByteArrayView bytes);
    void KeepEntries();
    void Copy(QTemporaryFile& file);
    void TakeDocument(const Chunk& chunk);

    QIODevice& output_;
    QString path_;
    QSizeF pagePoints_;
    QTemporaryFile entries_;  // the table's entries from object kFirstCopied on
    QTemporaryFile kids_;     // "N 0 R" of every page in order
    QByteArray pending_;      // what is yet to be written to output
    QByteArray entryBuffer_;  // the chunk's entries, yet to be kept
    qint64 written_ = 0;
    qint64 next_ = 0;  // the next object number
    qint64 pages_ = 0;
    bool started_ = false;
    qint64 infoAt_ = -1;
    qint64 catalogAt_ = -1;
    QByteArray treeHead_;  // the first chunk's page tree before its kids
    QByteArray treeTail_;  // and after them, its count left for Finish
};

}  // namespace zelvora
