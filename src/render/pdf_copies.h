#pragma once

// Copies of a page that cost a page object each: the page's content is drawn and compressed
// once, and every copy shows that same content stream.
#include <QByteArray>

namespace zelvora {

// The bytes to append to pdf (a file as QPdfWriter writes it: one cross-reference table, one
// flat page tree) so that each of its pages is followed by copies - 1 more pages of the same
// content and resources. The file's own bytes stay as they are: what is added is an update of the
// file, with a page tree of every page and its copies in order. Nothing for copies below 2.
// Throws Error when pdf is not such a file.
QByteArray RepeatedPagesUpdate(const QByteArray& pdf, int copies);

}  // namespace zelvora
