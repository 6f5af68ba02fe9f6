#pragma once

#include <QByteArray>
#include <QString>

namespace zelvora {

// Text that came from outside without a declared encoding (spreadsheet exports, hand-made
// files): UTF-8 when it starts with a byte-order mark, or when it is valid UTF-8 holding at least
// one 3- or 4-byte sequence; otherwise code page 932. Valid UTF-8 of only 1- and 2-byte sequences
// is taken as code page 932, because half-width katakana in code page 932 often form such pairs.
// A byte-order mark is dropped.
QString DecodeJapaneseText(const QByteArray& bytes);

}  // namespace zelvora
