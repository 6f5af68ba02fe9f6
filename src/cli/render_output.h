#pragma once

#include <QString>
#include <optional>

#include "render/slip_pdf.h"

namespace zelvora::cli {

enum class OutputFormat { Pdf, Png, Svg };

// The format chosen by the output file's extension (letter case aside), if it is one we write.
std::optional<OutputFormat> FormatOf(const QString& path);

// The most pixels a PNG page may have: its whole image is held in memory (4 bytes a pixel, about
// 320 MB at most), so a larger one is refused before anything is drawn. 1200 dpi fits.
inline constexpr qint64 kMaxPngPixels = 80'000'000;
// The highest --dpi whose PNG page fits in kMaxPngPixels.
int MaxPngDpi();

// Writes the pages, each of the slip's size, to output (atomically: an existing file is replaced
// only when the whole output is written). PNG and SVG hold the first page alone. Throws Error
// naming output when it cannot be written (with the system's reason), or for a PNG page past
// kMaxPngPixels.
void RenderToFile(const SlipPages& pages, const QString& output, OutputFormat format);

}  // namespace zelvora::cli
