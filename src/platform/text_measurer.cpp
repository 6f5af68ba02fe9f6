/*
 * Measures text for canvases, asking the cheapest memory first: the text asked last, then the
 * cache, then Qt's metrics, which are built when first needed. SetFont() drops what was derived
 * from the previous font, while the cache is keyed by font and so survives the change. LayOut()
 * hands these same measurements to LayoutText().
 */
#include "platform/text_measurer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace zelvora {

namespace {

// Fonts a job uses are a handful; this only keeps a runaway caller from growing the cache.
constexpr qsizetype kFactsCapacity = 256;

}  // namespace

MeasurementCache& MeasurementCache::ForThisThread() {
    thread_local MeasurementCache cache;
    return cache;
}

std::optional<int> MeasurementCache::Width(const MeasuredFont& font, int tabDpi,
                                           const QString& text) const {
    // KeepWidth() has the same limit, so a longer text could not be found; leaving here saves
    // hashing it.
    if (text.size() > kLongestText) {
        return std::nullopt;
    }
    const auto found = widths_.constFind(WidthKey{font, tabDpi, text});
    return found != widths_.cend() ? std::optional<int>(*found) : std::nullopt;
}

void MeasurementCache::KeepWidth(const MeasuredFont& font, int tabDpi, const QString& text,
                                 int width) {
    if (text.size() > kLongestText) {
        return;
    }
    // Checked before the insert, so the table never exceeds kCapacity. The facts stay, having
    // their own limit.
    if (widths_.size() >= kCapacity) {
        widths_.clear();
    }
    widths_.insert(WidthKey{font, tabDpi, text}, width);
}

std::optional<FontFacts> MeasurementCache::Facts(const MeasuredFont& font) const {
    const auto found = facts_.constFind(font);
    return found != facts_.cend() ? std::optional<FontFacts>(*found) : std::nullopt;
}

void MeasurementCache::KeepFacts(const MeasuredFont& font, const FontFacts& facts) {
    if (facts_.size() >= kFactsCapacity) {
        facts_.clear();
    }
    facts_.insert(font, facts);
}

// The device is not owned and must outlive the measurer, since Metrics() reads it later. A missing
// device gets -1, which keeps its tabbed texts apart from the 0 that Width() uses for texts
// without tabs.
TextMeasurer::TextMeasurer(const QPaintDevice* device, MeasurementCache& cache)
    : device_(device), deviceDpi_(device != nullptr ? device->logicalDpiY() : -1), cache_(cache) {}

void TextMeasurer::SetFont(const MeasuredFont& font) {
    if (font == font_) {
        return;
    }
    font_ = font;
    qtFont_.reset();
    metrics_.reset();
    facts_.reset();
    // Clearing the width is enough: Width() ignores lastText_ while no width is held.
    lastWidth_.reset();
}

const QFont& TextMeasurer::QtFont() {
    if (!qtFont_) {
        QFont font(font_.face.isEmpty() ? fonts::DefaultFace() : font_.face);
        // Sizes follow the printer's resolution, not the device's: a picture, a PDF and a
        // printer page then hold the same pixels.
        const long pixels =
            std::lround(static_cast<double>(font_.pointSize) * font_.resolution / 72.0);
        // 10 points at 300 per inch are 41.67, so 42 pixels. The lower bound matters for small or
        // unset sizes, as Qt refuses a pixel size of 0.
        font.setPixelSize(static_cast<int>(std::clamp<long>(pixels, 1, 100000)));
        // Unhinted outlines scale linearly, so measurements agree at every resolution.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        qtFont_ = font;
    }
    return *qtFont_;
}

// A painter draws in its font completed from the default one: measure that very font.
const QFontMetrics& TextMeasurer::Metrics() {
    if (!metrics_) {
        const QFont completed = QtFont().resolve(QFont());
        metrics_.emplace(device_ != nullptr ? QFontMetrics(completed, device_)
                                            : QFontMetrics(completed));
    }
    return *metrics_;
}

int TextMeasurer::Width(const QString& text) {
    // lastText_ starts out empty, so an empty text would match it before anything was measured;
    // hence the test of lastWidth_.
    if (lastWidth_ && text == lastText_) {
        return *lastWidth_;
    }
    const int tabDpi = text.contains(QLatin1Char('\t')) ? deviceDpi_ : 0;
    std::optional<int> width = cache_.Width(font_, tabDpi, text);
    if (!width) {
        width = Metrics().horizontalAdvance(text);
        cache_.KeepWidth(font_, tabDpi, text, *width);
    }
    lastText_ = text;
    lastWidth_ = width;
    return *width;
}

const FontFacts& TextMeasurer::Facts() {
    if (!facts_) {
        facts_ = cache_.Facts(font_);
    }
    // Reached when the cache has no facts either; a cache hit spares building the metrics.
    if (!facts_) {
        const QFontMetrics& metrics = Metrics();
        facts_ = FontFacts{metrics.height(), metrics.ascent(), metrics.leading(),
                           metrics.averageCharWidth()};
        cache_.KeepFacts(font_, *facts_);
    }
    return *facts_;
}

LayoutFont TextMeasurer::ForLayout() {
    const FontFacts& facts = Facts();
    LayoutFont font;
    // Captures this, so the LayoutFont must not outlive the measurer. Widths follow the font set
    // at the time of the call, but the heights below are copies: calling SetFont() in between
    // would mix two fonts.
    font.width = [this](const QString& run) { return Width(run); };
    font.cellHeight = facts.height;
    // A negative leading would make flowing lines overlap.
    font.externalLeading = std::max(0, facts.leading);
    font.averageCharWidth = facts.averageCharWidth;
    return font;
}

QVector<PlacedLine> TextMeasurer::LayOut(const QRect& rect, const QString& text,
                                         TextLayout layout) {
    return LayoutText(rect, text, layout, ForLayout());
}

}  // namespace zelvora
