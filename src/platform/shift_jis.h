#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvora::shift_jis {

// Windows code page 932 (Shift-JIS with the NEC and IBM extensions).

// Throws Error when the system has no code page 932 converter. Called at start, so that a
// program without one stops before it reads or writes a file; the functions below throw the
// same Error rather than give an empty string.
void RequireConverter();

// Invalid byte sequences decode to U+FFFD.
QString Decode(const QByteArray& bytes);

// The bytes, or nothing when a character has no code page 932 form (never a substitute byte).
std::optional<QByteArray> Encode(const QString& text);

bool CanEncode(const QString& text);

// The characters of text that code page 932 cannot hold, each once, in order of appearance.
QString UnencodableCharacters(const QString& text);

// Length in bytes of text in code page 932 (a full-width character counts 2); characters
// without a code page 932 form count 2 as well.
int ByteLength(const QString& text);

}  // namespace zelvora::shift_jis
