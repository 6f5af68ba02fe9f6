#pragma once

#include <QByteArray>
#include <QString>

namespace zelvora {

// Text of unknown encoding, read as UTF-8 when it starts with a UTF-8 byte-order mark (dropped),
// or when the bytes are valid UTF-8 holding at least one 3- or 4-byte sequence (every kana and
// kanji has one); otherwise as code page 932, since short half-width katakana in code page 932
// can also be valid UTF-8. The one rule for every text file the program reads.
QString DecodeImportedText(const QByteArray& bytes);
// The same rule, under the name the INI reader uses.
QString DecodeUnknownText(const QByteArray& bytes);

struct TextFileResult {
    QString text;
    QString error;  // empty on success; Japanese, names the file
};

// Reads a whole text file of unknown encoding. Files larger than maxBytes, or holding NUL bytes
// (not text), give an empty text with an error.
TextFileResult ReadTextFile(const QString& path, qint64 maxBytes = 16 * 1024 * 1024);

}  // namespace zelvora
