#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zelvora {

// Text of unknown encoding: imported text and CSV, and as well settings documents and the
// start-up state file, which other editors may have saved. UTF-8 when the bytes start with a
// byte-order mark, or are valid UTF-8 holding at least one 3- or 4-byte sequence (every kana and
// kanji has one); otherwise code page 932. Shift-JIS text is often valid UTF-8 by accident ("ﾅｶ"
// is C5 B6), but never with a 3-byte sequence in the range kana and kanji need.
// Bytes that have no character in the encoding chosen read as U+FFFD; undecodable, when given,
// tells whether any did (a U+FFFD the file itself holds in UTF-8 does not count).
QString DecodeUnknownText(const QByteArray& bytes, bool* undecodable = nullptr);

// The most a file the program reads may hold, in bytes; larger files are refused. Settings
// documents, the start-up state file, imported texts and book CSV files: 16 MiB, as the help and
// README promise.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;
// Rows files of many slips: far beyond any office's month of slips, and still small enough to
// hold in memory.
inline constexpr qint64 kMaxRowsFileBytes = 64 * 1024 * 1024;

struct TextFileResult {
    QString text;
    QString error;             // empty on success; Japanese, names the file
    bool undecodable = false;  // some bytes read as U+FFFD (see DecodeUnknownText)
};

// The text of a file's bytes, by the rule every file the program reads follows: bytes holding a
// NUL are no text (UTF-16, a spreadsheet's own format, a program) and give an error naming
// shownName, for cutting or skipping them would hand on part of the file as if it were all of it;
// any other bytes are decoded by DecodeUnknownText. The bytes are released once decoded.
TextFileResult TextOfFileBytes(QByteArray bytes, const QString& shownName);

// text with each line break as a line feed: "\r\n" and a lone "\r" (an old Mac's, or a
// spreadsheet cell's) become "\n". In one walk over the text, however many breaks it holds.
QString LineBreaksAsNewlines(const QString& text);

// "<name> は通常のファイルではありません": what every reader says of a FIFO, a device or a folder
// (a link is followed: a link to a regular file is read).
QString NotRegularFileText(const QString& shownName);

// A text file's bytes decoded as TextOfFileBytes decodes them, a piece at a time: the encoding is
// chosen once from all of them, then each piece is decoded alone, so that a large file is never
// held as one text beside its bytes. Pieces follow one another from Start(), each ending after a
// line feed or at the end, where no character of either encoding is cut.
class TextPieces {
  public:
    TextPieces(QByteArray bytes, const QString& shownName);
    // As TextOfFileBytes tells it (the bytes hold a NUL); empty when they are text.
    const QString& Error() const { return error_; }
    const QByteArray& Bytes() const { return bytes_; }
    // Where the text starts: past a byte-order mark.
    qsizetype Start() const { return start_; }
    QString Decode(qsizetype from, qsizetype to) const;

  private:
    enum class Encoding { Utf8, LenientUtf8, Cp932 };
    QByteArray bytes_;
    QString error_;
    qsizetype start_ = 0;
    Encoding encoding_ = Encoding::Utf8;
};

// A file's bytes, read as ReadTextFile reads them and with its errors, not yet decoded.
struct FileBytesResult {
    QByteArray bytes;
    QString error;
};
FileBytesResult ReadFileBytes(const QString& path, qint64 maxBytes, qsizetype maxLines = -1);

// Reads a whole text file by TextOfFileBytes. A file that cannot be read, is not a regular file
// (NotRegularFileText) or is larger than maxBytes (one of the limits above) gives an empty text
// with an error; so does, when maxLines is not negative, a file of more lines than that (a line
// ends at CR LF, LF or a lone CR), read no further than a piece past that line.
TextFileResult ReadTextFile(const QString& path, qint64 maxBytes, qsizetype maxLines = -1);

}  // namespace zelvora
