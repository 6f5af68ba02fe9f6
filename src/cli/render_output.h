#pragma once

#include <QString>
#include <optional>

#include "render/slip_pdf.h"

namespace zelvora::cli {

enum class OutputFormat { Pdf, Png, Svg };

// The format chosen by the output file's extension (letter case aside), if it is one we write.
std::optional<OutputFormat> FormatOf(const QString& path);

// Writes the pages, each of the slip's size, to output (atomically: an existing file is replaced
// only when the whole output is written). PNG and SVG hold the first page alone. Throws Error
// naming output when it cannot be written.
void RenderToFile(const SlipPages& pages, const QString& output, OutputFormat format);

}  // namespace zelvora::cli
