/*
 * Records the blank form with the slip's data over it as a picture, and writes that picture out as
 * an SVG file. The recorded size travels with the picture and becomes the SVG's size and view box,
 * so both steps share one pixel grid.
 */
#include "render/screen_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "platform/error.h"
#include "platform/painter_canvas.h"
#include "platform/picture_replay.h"
#include "platform/safe_write.h"
#include "platform/svg_output.h"
#include "render/blank_form.h"
#include "render/slip_renderer.h"

namespace zelvora {

ScreenPreview RecordScreenPreview(const SlipRecord& slip, const PrintPositions& positions,
                                  const PrintGeometry& geometry) {
    // The far corner includes the whole-print shift. At 96 dpi with no shift, margin or scaling,
    // 2405 gives 908 pixels and 1395 gives 527; a shift of -2405 leaves a width of 0, which is
    // refused below.
    const QSize size(geometry.ToDeviceX(FormWidth), geometry.ToDeviceY(FormHeight));
    if (size.width() <= 0 || size.height() <= 0) {
        throw Error(QStringLiteral("全体印刷位置の微調整が大きすぎるため、プレビューを作れません"
                                   "（%1 × %2 ピクセル）。")
                        .arg(size.width())
                        .arg(size.height()));
    }
    ScreenPreview preview;
    preview.size = size;
    QPainter painter;
    if (!painter.begin(&preview.picture)) {
        throw Error(QStringLiteral("プレビューを作れません。"));
    }
    PainterCanvas canvas(painter, geometry.metrics().dpiY);
    canvas.SetClipRect(QRect(QPoint(0, 0), size));
    try {
        // The form goes first so that the slip's data lies on top of it.
        DrawBlankForm(geometry, canvas);
        preview.fittedSize = DrawSlipData(slip, positions, geometry, canvas);
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
    // The picture's frame is the slip, whatever was drawn or clipped.
    preview.picture.setBoundingRect(QRect(QPoint(0, 0), size));
    return preview;
}

void WriteScreenPreview(const ScreenPreview& preview, int dpi, const QString& path) {
    WriteFileSafely(
        path,
        [&](QIODevice& device) {
            SvgGenerator generator;
            generator.setOutputDevice(&device);
            generator.setSize(preview.size);
            generator.setViewBox(QRect(QPoint(0, 0), preview.size));
            // A resolution of zero or less falls back to 96.
            generator.setResolution(dpi > 0 ? dpi : 96);
            generator.setTitle(QStringLiteral("Zelvora"));
            generator.setDescription(QStringLiteral("払出書のプレビュー"));
            QPainter painter;
            if (!painter.begin(&generator)) {
                throw WriteError(path);
            }
            ReplayPicture(painter, preview.picture);
            // The SVG is written to the device when painting ends, so this must come before the
            // callback reports success.
            painter.end();
            return true;
        },
        FileSync::Unsynced);
}

QString ScreenPreviewPath(const QString& stateFilePath) {
    return QFileInfo(stateFilePath).absoluteDir().filePath(QStringLiteral("zelvora.svg"));
}

// Keeps the picture's proportions, rounding down: 908 × 527 in a panel 454 wide gives 263. The
// product is taken in long long so that large sizes do not overflow int.
int PreviewPanelHeight(QSize picture, int panelWidth) {
    if (picture.width() <= 0 || picture.height() <= 0 || panelWidth <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(picture.height()) * panelWidth /
                            picture.width());
}

}  // namespace zelvora
