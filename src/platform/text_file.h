#pragma once

#include <QByteArray>
#include <QString>

namespace zelvora {

// Text of unknown encoding: imported text and CSV, and as well settings documents and the
// start-up state file, which other editors may have saved. UTF-8 when the bytes start with a
// byte-order mark, or are valid UTF-8 holding at least one 3- or 4-byte sequence (every kana and
// kanji has one); otherwise code page 932. Shift-JIS text is often valid UTF-8 by accident ("ﾅｶ"
// is C5 B6), but never with a 3-byte sequence in the range kana and kanji need.
// Bytes that have no character in the encoding chosen read as U+FFFD; undecodable, when given,
// tells whether any did (a U+FFFD the file itself holds in UTF-8 does not count).
QString DecodeUnknownText(const QByteArray& bytes, bool* undecodable = nullptr);

struct TextFileResult {
    QString text;
    QString error;             // empty on success; Japanese, names the file
    bool undecodable = false;  // some bytes read as U+FFFD (see DecodeUnknownText)
};

// Reads a whole text file with DecodeUnknownText. Files larger than maxBytes, or holding NUL
// bytes (not text), give an empty text with an error.
TextFileResult ReadTextFile(const QString& path, qint64 maxBytes);

}  // namespace zelvora
