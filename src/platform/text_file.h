#pragma once

#include <QByteArray>
#include <QString>

namespace zelvora {

// Text of unknown encoding: UTF-8 (with or without byte-order mark) when the bytes are valid
// UTF-8, otherwise code page 932.
QString DecodeUnknownText(const QByteArray& bytes);

struct TextFileResult {
    QString text;
    QString error;  // empty on success; Japanese, names the file
};

// Reads a whole text file of unknown encoding. Files larger than maxBytes, or holding NUL bytes
// (not text), give an empty text with an error.
TextFileResult ReadTextFile(const QString& path, qint64 maxBytes = 16 * 1024 * 1024);

}  // namespace zelvora
