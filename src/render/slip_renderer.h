#pragma once

#include <optional>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

class Canvas;

// Draws every enabled item of the slip on canvas, in device pixels of the printer that geometry
// describes. The caller has set the canvas's font resolution to the printer's vertical
// resolution. Returns the fitted subscriber-name size when automatic sizing is on (the caller
// puts it into SEfont5), nothing otherwise.
std::optional<int> DrawSlipData(const SlipRecord& slip, const PrintPositions& positions,
                                const PrintGeometry& geometry, Canvas& canvas);

// The characters the postal code's seven boxes take of zip, one per box: its digits (full-width
// ones made half-width) and anything else that is not the postal mark, a blank or a dash.
QString CleanPostalCode(const QString& zip);

// The summary printed on the stub (lines joined with CR LF).
QString StubSummaryText(const SlipRecord& slip);

}  // namespace zelvora
