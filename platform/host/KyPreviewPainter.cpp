/*
 * Collects what the entities of one or more blocks display and paints it into a rectangle, seen
 * down the world Z axis. AddSpace records primitives into a shared list, and Extents and Paint
 * only read that list, so the recording must come first. Both take their points from outline,
 * which is why the fitted area and the painted shapes agree. Texts are the exception: their box
 * counts for the extents, while paintText sets the glyphs into it.
 */
#include "KyPreviewPainter.h"
#include "DbBlockTableRecord.h"
#include "DbEntity.h"
#include "DbLayerTableRecord.h"
#include "Gi/GiRecorder.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// Taken from both sides: 1 - 2 * 0.05 leaves 0.9 of the width and height for the drawing.
constexpr double kMarginFraction = 0.05;
const QColor kBackground(Qt::white);
constexpr int kArcSegments = 64;

// Index 7 gives black because the paper is white. The entry at 0 only lets the index be used
// without an offset; the range test keeps it from being read. Index 0 and those above 9 fall
// through to black.
QColor aciColor(int index) {
  static const QColor kBasic[] = {Qt::black, Qt::red, QColor(200, 170, 0), QColor(0, 160, 0),
                                  QColor(0, 160, 160), Qt::blue, Qt::magenta, Qt::black};
  if (index >= 1 && index <= 7) return kBasic[index];
  if (index == 8) return Qt::darkGray;
  if (index == 9) return Qt::gray;
  return Qt::black;
}

// An id that does not open as a layer record gives black, so a primitive with a missing layer is
// still visible.
QColor layerColor(const OdDbObjectId& layer) {
  OdSmartPtr<OdDbLayerTableRecord> rec = OdDbLayerTableRecord::cast(layer.openObject().get());
  return rec.isNull() ? QColor(Qt::black) : aciColor(rec->colorIndex());
}

// The points a primitive's outline runs through, in world coordinates.
std::vector<OdGePoint3d> outline(const OdGiRecordedPrimitive& p) {
  std::vector<OdGePoint3d> points;
  switch (p.kind) {
    case OdGiRecordedPrimitive::Kind::kPolyline:
    case OdGiRecordedPrimitive::Kind::kPolygon:
    case OdGiRecordedPrimitive::Kind::kXline:
    case OdGiRecordedPrimitive::Kind::kRay:
      points.assign(p.points.begin(), p.points.end());
      break;
    // A circle is treated as an arc of a full turn whose start direction is chosen here, since
    // only an arc brings its own.
    case OdGiRecordedPrimitive::Kind::kCircle:
    case OdGiRecordedPrimitive::Kind::kCircularArc: {
      const bool full = p.kind == OdGiRecordedPrimitive::Kind::kCircle;
      OdGeVector3d start = full ? OdGeVector3d::kXAxis : p.startVector;
      // A normal along X would leave nothing of the X axis in the circle's plane, and normalising
      // a zero vector gives no direction; Y is then perpendicular to the normal.
      if (full && start.isParallelTo(p.normal)) start = OdGeVector3d::kYAxis;
      // Removes the part of the start direction that lies along the normal, so that each rotated
      // radius stays in the arc's plane and has exactly the radius as its length.
      start = (start - p.normal * start.dotProduct(p.normal)).normal();
      const double sweep = full ? 2.0 * 3.14159265358979323846 : p.sweepAngle;
      for (int i = 0; i <= kArcSegments; ++i)
        points.push_back(p.center + OdGeVector3d(start).rotateBy(sweep * i / kArcSegments, p.normal) * p.radius);
      break;
    }
    case OdGiRecordedPrimitive::Kind::kText: {
      // The text's box by the text model.
      if (p.points.isEmpty()) break;
      const OdGeVector3d along = p.direction.isZeroLength() ? OdGeVector3d::kXAxis : p.direction.normal();
      // With the normal along Z and the text along X this gives Y, so the box rises from the base
      // line.
      const OdGeVector3d up = p.normal.crossProduct(along).normal();
      const double width = p.textWidth();
      const OdGePoint3d o = p.points[0];
      // The corners run around the box from the insertion point. For a text 4 wide and 1 high at
      // the origin they are (0,0), (4,0), (4,1) and (0,1).
      points = {o, o + along * width, o + along * width + up * p.height, o + up * p.height};
      break;
    }
  }
  return points;
}

// Glyphs are drawn at this size and then scaled into the text's box, so that small texts keep
// their proportions too.
constexpr int kGlyphPixels = 100;

// A text fills the box the text model gives it: its letters' cap height is the text's height and
// its glyphs, in a font of fixed pitch like the model's, span the model's width. A font's own
// widths would run a text past the landing or the extension lines laid out for it.
template <class ToDevice>
void paintText(QPainter& painter, const OdGiRecordedPrimitive& p, const ToDevice& toDevice, double scale) {
  const QString text = QString::fromStdWString(std::wstring(p.text.c_str()));
  if (p.points.isEmpty() || text.trimmed().isEmpty()) return;
  QFont font(QStringLiteral("monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(kGlyphPixels);
  const QFontMetricsF metrics(font);
  // Both measures belong to the unscaled font and serve as the divisors of the scale below.
  const double advance = metrics.horizontalAdvance(text);
  const double cap = metrics.capHeight();
  const double width = p.textWidth() * scale;
  const double height = p.height * scale;
  // Written as a negated conjunction so that a NaN is refused as well as a zero or a negative
  // size. It has to stand before the divisions.
  if (!(advance > 0.0 && cap > 0.0 && width > 0.0 && height > 0.0)) return;
  painter.save();
  painter.setFont(font);
  // The painter applies these in reverse order: the glyphs are scaled first, then turned, then
  // moved to the insertion point. Scaling before the rotation would skew a slanted text.
  painter.translate(toDevice(p.points[0]));
  // The sign is turned because device Y runs downwards while the text's angle is counted
  // counter-clockwise. A zero direction gives angle 0, which matches the X axis that outline falls
  // back to.
  painter.rotate(-std::atan2(p.direction.y, p.direction.x) * 180.0 / 3.14159265358979323846);
  // Width and height are scaled apart: an advance of 300 and a cap height of 70 in a box of 50 by
  // 14 pixels give the factors 1/6 and 0.2.
  painter.scale(width / advance, height / cap);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

}  // namespace

// Adds to what is already recorded, so several blocks can be painted together; a block that does
// not open adds nothing.
void CKyPreviewPainter::AddSpace(const OdDbObjectId& blockId) {
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(blockId);
  if (block.isNull()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = odOpen<OdDbEntity>(it->objectId());
    if (entity.isNull() || entity->visibility() != OdDb::kVisible) continue;
    // A new recorder for each entity, so its list holds that entity's primitives alone and none is
    // added twice.
    OdGiRecorder recorder;
    recorder.draw(entity.get());
    for (const OdGiRecordedPrimitive& p : recorder.primitives()) m_primitives.push_back(p);
  }
}

OdGeExtents3d CKyPreviewPainter::Extents() const {
  OdGeExtents3d extents;
  for (const OdGiRecordedPrimitive& p : m_primitives) {
    // Endless lines count with their base point only; their further points would stretch the
    // extents and shrink the rest of the drawing.
    if (p.kind == OdGiRecordedPrimitive::Kind::kXline || p.kind == OdGiRecordedPrimitive::Kind::kRay) {
      if (!p.points.isEmpty()) extents.addPoint(p.points[0]);
      continue;
    }
    for (const OdGePoint3d& q : outline(p)) extents.addPoint(q);
  }
  return extents;
}

QColor CKyPreviewPainter::ColorOf(const OdGiRecordedPrimitive& p) {
  if (p.color.isByColor()) {
    const QColor c(p.color.red(), p.color.green(), p.color.blue());
    // Only pure white, 255 in all three channels, is turned to black, since it would vanish on the
    // paper.
    return c == Qt::white ? QColor(Qt::black) : c;
  }
  if (p.color.isByLayer()) return layerColor(p.layer);
  if (p.color.isByACI()) return aciColor(p.color.colorIndex());
  return Qt::black;
}

void CKyPreviewPainter::Paint(QPainter& painter, const QRect& target) const {
  // Comes before the early return, so an empty drawing still gives a white picture.
  painter.fillRect(target, kBackground);
  const OdGeExtents3d extents = Extents();
  if (!extents.isValidExtents() || target.isEmpty()) return;
  // The lower bound keeps the divisions finite when the drawing is a single point or a line along
  // one axis.
  const double w = std::max(extents.maxPoint().x - extents.minPoint().x, 1e-9);
  const double h = std::max(extents.maxPoint().y - extents.minPoint().y, 1e-9);
  const double usable = 1.0 - 2.0 * kMarginFraction;
  // The smaller factor fits both directions. A 10 by 10 drawing in a 200 by 100 target gives
  // min(18, 9) = 9 pixels per unit.
  const double scale = std::min(target.width() * usable / w, target.height() * usable / h);
  const double cx = (extents.minPoint().x + extents.maxPoint().x) / 2.0;
  const double cy = (extents.minPoint().y + extents.maxPoint().y) / 2.0;
  auto toDevice = [&](const OdGePoint3d& p) {
    const QPointF mid = QRectF(target).center();
    // Y is subtracted because device Y grows downwards; the centre of the extents lands on the
    // centre of the target.
    return QPointF(mid.x() + (p.x - cx) * scale, mid.y() - (p.y - cy) * scale);
  };
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Painted in recorded order, so a later fill covers what lies under it; a background mask
  // depends on this.
  for (const OdGiRecordedPrimitive& p : m_primitives) {
    const bool filled = p.kind == OdGiRecordedPrimitive::Kind::kPolygon && p.fillType == kOdGiFillAlways;
    // A fill without a colour of its own (a text's background mask) takes the background's.
    const QColor color = filled && p.color.isNone() ? kBackground : ColorOf(p);
    painter.setPen(QPen(color, 1.0));
    QPolygonF polygon;
    for (const OdGePoint3d& q : outline(p)) polygon << toDevice(q);
    if (p.kind == OdGiRecordedPrimitive::Kind::kText) {
      paintText(painter, p, toDevice, scale);
    } else if (filled) {
      painter.setBrush(color);
      painter.drawPolygon(polygon);
      // Without this reset the next unfilled polygon would be filled with this colour.
      painter.setBrush(Qt::NoBrush);
    } else if (p.kind == OdGiRecordedPrimitive::Kind::kPolygon) {
      painter.drawPolygon(polygon);
    } else {
      painter.drawPolyline(polygon);
    }
  }
}
