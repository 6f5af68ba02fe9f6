#pragma once

#include <QByteArray>
#include <QString>

namespace zelvora {

// Text of unknown encoding (imported text, CSV): UTF-8 when the bytes start with a byte-order
// mark, or are valid UTF-8 holding at least one 3- or 4-byte sequence (every kana and kanji has
// one); otherwise code page 932. Shift-JIS text is often valid UTF-8 by accident ("ﾅｶ" is C5 B6),
// but never with a 3-byte sequence in the range kana and kanji need.
QString DecodeUnknownText(const QByteArray& bytes);

// Text the program wrote itself (settings documents, the start-up state file): UTF-8 only with a
// byte-order mark, which is all the program writes; without one, code page 932.
QString DecodeMarkedText(const QByteArray& bytes);

enum class TextEncoding { Unknown, Marked };

struct TextFileResult {
    QString text;
    QString error;  // empty on success; Japanese, names the file
};

// Reads a whole text file. Files larger than maxBytes, or holding NUL bytes (not text), give an
// empty text with an error.
TextFileResult ReadTextFile(const QString& path, qint64 maxBytes = 16 * 1024 * 1024,
                            TextEncoding encoding = TextEncoding::Unknown);

}  // namespace zelvora
