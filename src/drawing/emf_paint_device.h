#pragma once
// A paint device that records what is painted on it as an Enhanced Metafile, so that any plot
// procedure renders to EMF unchanged. Paint it with a QPainter; after QPainter::end the
// finished metafile is in data().
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace plexwarp {

class EmfPaintEngine;

class EmfPaintDevice : public QPaintDevice {
public:
  // size in pixels of a 96 dpi screen; description as stored in the header (see
  // EmfDescription), empty for none.
  EmfPaintDevice(QSize size, QString description);
  ~EmfPaintDevice() override;
  EmfPaintDevice(const EmfPaintDevice&) = delete;
  EmfPaintDevice& operator=(const EmfPaintDevice&) = delete;

  QPaintEngine* paintEngine() const override;
  QSize size() const { return size_; }
  const QString& description() const { return description_; }
  // The metafile of the last finished painting; empty before.
  const QByteArray& data() const { return data_; }
  void setData(QByteArray data) { data_ = std::move(data); }

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize size_;
  QString description_;
  std::unique_ptr<EmfPaintEngine> engine_;
  QByteArray data_;
};

// The header's description: the application, a NUL, the title, two NULs.
QString EmfDescription(const QString& application, const QString& title);

} // namespace plexwarp
