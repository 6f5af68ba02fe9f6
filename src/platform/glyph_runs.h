#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "platform/text_measurer.h"

class QFont;
class QPaintDevice;

namespace zelvora {

// The glyphs one line of text is drawn with, shaped once: a PDF's pages draw the same digits and
// labels on every slip, and shaping them again for every drawing was most of the time of a text.
// Shaping a line into runs costs a few times what drawing it as text does, so a text is kept
// only once it comes again: a payee's name, seen once a job, is drawn as text.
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
    // font), shaped now if not kept before; nothing the first time a text is asked for, and for
    // a text with a tab or one too long to keep.
    const QList<QGlyphRun>* RunsOf(const MeasuredFont& font, const QFont& qtFont,
                                   const QPaintDevice* device, const QString& text);

    qsizetype size() const { return runs_.size(); }
    void Clear();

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
    QSet<size_t> seen_;  // the hashes of the texts asked for once
};

// The runs text is drawn with, shaped as QPainter::drawText shapes one line of it from left to
// right.
QList<QGlyphRun> ShapeLine(const QFont& qtFont, const QPaintDevice* device, const QString& text);

}  // namespace zelvora
