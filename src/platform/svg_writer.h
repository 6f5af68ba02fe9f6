#pragma once

// SVG output for a build whose Qt has no Qt SVG module (the Windows build). The same few setters
// as QSvgGenerator, so that the code that writes SVG names one type: svg_output.h picks it.
#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;

namespace zelvora {

class SvgPaintEngine;

// Lines, rectangles, paths and text in the painter's pen and brush, each with the painter's
// transform; text as text elements in the font's family and pixel size, so that the reader
// draws it in the same face. Clipping is not written.
class SvgWriter : public QPaintDevice {
  public:
    SvgWriter();
    ~SvgWriter() override;

    void setOutputDevice(QIODevice* device) { device_ = device; }
    void setSize(QSize size) { size_ = size; }
    void setViewBox(const QRect& box) { viewBox_ = box; }
    void setResolution(int dpi) { resolution_ = dpi; }
    void setTitle(const QString& title) { title_ = title; }
    void setDescription(const QString& description) { description_ = description; }

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    friend class SvgPaintEngine;
    QIODevice* device_ = nullptr;
    QSize size_;
    QRect viewBox_;
    int resolution_ = 96;
    QString title_;
    QString description_;
    std::unique_ptr<SvgPaintEngine> engine_;
};

}  // namespace zelvora
