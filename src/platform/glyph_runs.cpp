#include "platform/glyph_runs.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <QThread>

namespace zelvora {

namespace {

// The runs hold Qt's font engines: the main thread's let go of them while the application, and
// the fonts with it, still exist.
void ForgetTheMainThreadsRuns() {
    GlyphRunCache::ForThisThread().Clear();
}

}  // namespace

GlyphRunCache& GlyphRunCache::ForThisThread() {
    thread_local GlyphRunCache cache;
    thread_local const QCoreApplication* forgottenWith = nullptr;
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && application != forgottenWith &&
        QThread::currentThread() == application->thread()) {
        forgottenWith = application;
        qAddPostRoutine(ForgetTheMainThreadsRuns);
    }
    return cache;
}

void GlyphRunCache::Clear() {
    runs_.clear();
    seen_.clear();
}

const QList<QGlyphRun>* GlyphRunCache::RunsOf(const MeasuredFont& font, const QFont& qtFont,
                                              const QPaintDevice* device, const QString& text) {
    // A tab's stop and a text's direction are the painter's own business.
    if (text.size() > kLongestText || text.contains(QLatin1Char('\t'))) {
        return nullptr;
    }
    Key key{font, text};
    if (const auto found = runs_.constFind(key); found != runs_.cend()) {
        return &*found;
    }
    // A hash seen before is only a hint: a text that shares it with another is shaped early.
    const size_t hash = qHash(key);
    if (!seen_.contains(hash)) {
        if (seen_.size() >= kCapacity) {
            seen_.clear();
        }
        seen_.insert(hash);
        return nullptr;
    }
    if (runs_.size() >= kCapacity) {
        runs_.clear();
    }
    return &*runs_.insert(std::move(key), ShapeLine(qtFont, device, text));
}

QList<QGlyphRun> ShapeLine(const QFont& qtFont, const QPaintDevice* device, const QString& text) {
    // One unwrapped line, blanks at its end kept, as drawText lays a string out.
    QTextLayout layout(text, qtFont, const_cast<QPaintDevice*>(device));
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setNumColumns(static_cast<int>(text.size()));
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid()) {
        return {};
    }
    QList<QGlyphRun> runs = layout.glyphRuns();
    const QPointF baseline(0, line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) {
            position -= baseline;
        }
        run.setPositions(positions);
        run.setBoundingRect(QRectF());
    }
    return runs;
}

}  // namespace zelvora
