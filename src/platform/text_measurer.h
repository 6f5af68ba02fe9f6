#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/canvas.h"
#include "platform/text_layout.h"

class QPaintDevice;

namespace zelvora {

// A font as canvases choose it: a face (empty for the default one) and points at a resolution.
struct MeasuredFont {
    QString face;
    int pointSize = 0;
    int resolution = 0;  // pixels per inch that turn the points into pixels
    bool operator==(const MeasuredFont&) const = default;
    friend size_t qHash(const MeasuredFont& font, size_t seed = 0) {
        return qHashMulti(seed, font.face, font.pointSize, font.resolution);
    }
};

// What a font measures whatever the text.
struct FontFacts {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int leading = 0;
    int averageCharWidth = 0;
};

// Widths and facts measured before, so that the slips of one job do not shape the same texts
// again: the digit boxes ask the width of "0" dozens of times a slip, a laid-out line is measured
// again to centre it and again by the check, and most of a slip's texts repeat from slip to slip.
// An unhinted font of a given pixel size measures alike on every device, except a tab, whose
// stops follow the device's resolution: a text with a tab is remembered per device resolution.
// Bounded: when full it forgets everything and starts again, and long texts are never kept.
class MeasurementCache {
  public:
    // Widths kept at most: the texts of a 1,000-row job fit, so that its slips are drawn with what
    // the check measured before them. At most a few MiB, however many rows.
    static constexpr qsizetype kCapacity = 8192;
    static constexpr qsizetype kLongestText = 256;  // characters of a text worth keeping

    // The calling thread's cache: a job's canvases share it, and no thread sees another's.
    static MeasurementCache& ForThisThread();

    std::optional<int> Width(const MeasuredFont& font, int tabDpi, const QString& text) const;
    void KeepWidth(const MeasuredFont& font, int tabDpi, const QString& text, int width);
    std::optional<FontFacts> Facts(const MeasuredFont& font) const;
    void KeepFacts(const MeasuredFont& font, const FontFacts& facts);

    qsizetype size() const { return widths_.size() + facts_.size(); }

  private:
    struct WidthKey {
        MeasuredFont font;
        int tabDpi = 0;
        QString text;
        bool operator==(const WidthKey&) const = default;
        friend size_t qHash(const WidthKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.font, key.tabDpi, key.text);
        }
    };

    QHash<WidthKey, int> widths_;
    QHash<MeasuredFont, FontFacts> facts_;
};

// Measures text in the font chosen last, as a canvas draws it on device (which may be none), and
// remembers what it measured in cache.
class TextMeasurer {
  public:
    explicit TextMeasurer(const QPaintDevice* device,
                          MeasurementCache& cache = MeasurementCache::ForThisThread());

    void SetFont(const MeasuredFont& font);
    const MeasuredFont& font() const { return font_; }

    // The font a canvas draws with: a pixel size from the points, unhinted and unkerned.
    const QFont& QtFont();

    int Width(const QString& text);
    const FontFacts& Facts();
    LayoutFont ForLayout();
    QVector<PlacedLine> LayOut(const QRect& rect, const QString& text, TextLayout layout);

  private:
    const QFontMetrics& Metrics();

    const QPaintDevice* device_;
    int deviceDpi_ = 0;
    MeasurementCache& cache_;
    MeasuredFont font_;
    std::optional<QFont> qtFont_;  // made when first needed
    std::optional<QFontMetrics> metrics_;
    std::optional<FontFacts> facts_;
    // The text asked last and its width: the digit boxes ask for "0" again and again.
    QString lastText_;
    std::optional<int> lastWidth_;
};

}  // namespace zelvora
