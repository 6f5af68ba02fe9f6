#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/text_measurer.h"

class QFont;
class QPaintDevice;

namespace zelvora {

// The glyphs one line of text is drawn with, shaped once: a PDF's pages draw the same digits and
// labels on every slip, and shaping them again for every drawing was most of the time of a text.
// Each run's positions are relative to the start of the line's baseline.
class GlyphRunCache {
  public:
    // Texts kept at most before it forgets everything and starts again; long texts are never
    // kept. The digits and a job's repeated texts stay in.
    static constexpr qsizetype kCapacity = 4096;
    static constexpr qsizetype kLongestText = 256;

    // The calling thread's cache: a painter and its fonts belong to one thread.
    static GlyphRunCache& ForThisThread();

    // The runs text is drawn with in qtFont (the font a painter on device draws with, chosen as
    // font), shaped now if not kept before.
    const QList<QGlyphRun>& RunsOf(const MeasuredFont& font, const QFont& qtFont,
                                   const QPaintDevice* device, const QString& text);

    qsizetype size() const { return runs_.size(); }

  private:
    struct Key {
        MeasuredFont font;
        QString text;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.font, key.text);
        }
    };

    QHash<Key, QList<QGlyphRun>> runs_;
    QList<QGlyphRun> unkept_;  // a long text's runs, until the next call
};

// The runs text is drawn with, shaped as QPainter::drawText shapes one line of it.
QList<QGlyphRun> ShapeLine(const QFont& qtFont, const QPaintDevice* device, const QString& text);

}  // namespace zelvora
