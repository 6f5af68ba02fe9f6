#pragma once

#include <QString>
#include <optional>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora::cli {

enum class OutputFormat { Pdf, Png, Svg };

// The format chosen by the output file's extension (letter case aside), if it is one we write.
std::optional<OutputFormat> FormatOf(const QString& path);

struct RenderJob {
    SlipRecord slip;
    PrintPositions positions;
    QString title;                // document title of a PDF
    int dpi = 600;                // pixels per inch on both axes
    int copies = 1;               // pages; PDF only
    bool outline = false;         // the blank form's outline under the data
    PrintScale scale;             // of every position, about the form's corner
    bool alignmentSheet = false;  // the alignment sheet instead of the slip
};

// The slip's size in pixels at dpi.
int PagePixels(int tenthsOfMillimetre, int dpi);

// Writes the slip, one page of the slip's size per copy, to output (atomically: an existing file
// is replaced only when the whole output is written). Throws Error naming output when it cannot
// be written.
void RenderToFile(const RenderJob& job, const QString& output, OutputFormat format);

}  // namespace zelvora::cli
