#pragma once

#include <QPicture>
#include <QSize>
#include <QString>
#include <optional>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

// The on-screen picture of the filled-in slip: the form's red outline with the slip's data over
// it, in device pixels of the printer that the geometry describes.
struct ScreenPreview {
    QPicture picture;
    QSize size;                     // W x H: the slip's right and bottom edges in device pixels
    std::optional<int> fittedSize;  // the subscriber-name size chosen by automatic sizing
};

// Records the outline and DrawSlipData into a picture of W x H device pixels, clipped to it, with
// the printer's vertical resolution as font resolution. Throws Error when the offsets leave no
// picture (W or H not positive).
ScreenPreview RecordScreenPreview(const SlipRecord& slip, const PrintPositions& positions,
                                  const PrintGeometry& geometry);

// Writes the picture as an SVG file of W x H pixels at the printer's resolution, atomically:
// a file that cannot be written leaves the previous one. It is made again at every change, so
// nothing waits for the disk to hold it. Throws Error naming the file.
void WriteScreenPreview(const ScreenPreview& preview, int dpi, const QString& path);

// The preview file beside the start-up state file.
QString ScreenPreviewPath(const QString& stateFilePath);

// The height of a panel of panelWidth pixels that shows the picture in proportion:
// trunc(H * panelWidth / W).
int PreviewPanelHeight(QSize picture, int panelWidth);

}  // namespace zelvora
