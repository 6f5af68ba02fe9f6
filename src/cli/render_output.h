#pragma once

#include <QString>
#include <optional>

#include "batch/slip_pdf.h"

namespace zelvora::cli {

enum class OutputFormat { Pdf, Png, Svg };

// The format chosen by the output file's extension (letter case aside), if it is one we write.
std::optional<OutputFormat> FormatOf(const QString& path);

// The slip, or one slip per row, with the output's options.
using RenderJob = SlipPdfJob;

// Writes the slip, one page of the slip's size per copy (and per row), to output (atomically: an
// existing file is replaced only when the whole output is written). PNG and SVG hold the one
// slip of the document. Throws Error naming output when it cannot be written.
void RenderToFile(const RenderJob& job, const QString& output, OutputFormat format);

}  // namespace zelvora::cli
