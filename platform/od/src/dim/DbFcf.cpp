/*
 * Lays out a frame of text boxes in rows and draws it as lines and MText. The text is split into
 * rows and boxes, sized from the dimension style and its overrides, then placed by a location, a
 * normal and a direction. Nothing laid out is stored: bounds, drawing, picking, snapping and
 * exploding each build it again, so they follow the current text and variables. A transform moves
 * the location and axes, and a mirrored frame is then turned to stay readable.
 */
#include "DbFcf.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DimVars.h"
#include "DimGeom.h"
#include "../ent/OutlineGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbFcf, OdDbEntity, L"TOLERANCE")

namespace {
const OdChar kBoxSeparator[] = L"%%v";

// The frame laid out: rows of boxes, each box as wide as its text plus DIMGAP on either side, each row
// as high as the text plus DIMGAP above and below.
struct FrameLayout {
  struct Box {
    OdString text;
    double left = 0.0, right = 0.0;
  };
  struct Row {
    std::vector<Box> boxes;
    double width = 0.0;
  };
  // Rows are as wide as their own boxes need, so they may differ; the frame's width is that of the
  // widest.
  std::vector<Row> rows;
  double textHeight = 0.0, gap = 0.0, rowHeight = 0.0;
  double width() const {
    double w = 0.0;
    for (const Row& r : rows) w = std::max(w, r.width);
    return w;
  }
};

// Empty parts are kept, so n separators give n + 1 parts: "A%%v%%vB" gives "A", an empty part and
// "B", and an empty text gives one empty part. Box positions in a row depend on this.
std::vector<OdString> split(const OdString& text, const OdChar* separator) {
  std::vector<OdString> parts;
  const int len = OdString(separator).getLength();
  int from = 0;
  for (int at = text.find(separator); at >= 0; at = text.find(separator, from)) {
    parts.push_back(text.mid(from, at - from));
    from = at + len;
  }
  parts.push_back(text.mid(from));
  return parts;
}

double textWidth(const OdString& text, double height) {
  if (text.isEmpty()) return 0.0;
  // The width is measured by a temporary MText, which is dropped on return.
  OdDbMTextPtr probe = OdDbMText::createObject();
  probe->setTextHeight(height);
  probe->setContents(text);
  return probe->actualWidth();
}

FrameLayout layOut(const OdString& text, double height, double gap) {
  FrameLayout layout;
  layout.textHeight = height;
  layout.gap = gap;
  layout.rowHeight = height + 2.0 * gap;
  // No rows means nothing to draw. The negated comparison also turns away a NaN height.
  if (text.isEmpty() || !(height > 0.0)) return layout;
  OdString rows = text;
  // Both the two characters ^J and a real line feed end a row.
  rows.replace(L"^J", L"\n");
  for (const OdString& rowText : split(rows, L"\n")) {
    FrameLayout::Row row;
    for (const OdString& boxText : split(rowText, kBoxSeparator)) {
      FrameLayout::Box box;
      box.text = boxText;
      box.left = row.width;
      // With height 2, gap 1 and text widths 4 and 0, the boxes run from 0 to 6 and from 6 to 8 in
      // a row 4 high. An empty box is still two gaps wide.
      box.right = row.width + textWidth(boxText, height) + 2.0 * gap;
      row.width = box.right;
      row.boxes.push_back(box);
    }
    layout.rows.push_back(row);
  }
  return layout;
}
}  // namespace

OdDbFcf::OdDbFcf() = default;

void OdDbFcf::setText(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
}

void OdDbFcf::setLocation(const OdGePoint3d& point) {
  requireFinite(point);
  assertWriteEnabled();
  m_location = point;
}

void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction) {
  const OdGeVector3d n = normal.normal();
  // The direction is brought into the plane of the normal, as the layout takes its up vector from
  // their cross product and needs the two perpendicular. Both are checked before either field is
  // written.
  const OdGeVector3d d = inPlane(direction, n).normal();
  if (n.isZeroLength() || d.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n;
  m_direction = d;
}

void OdDbFcf::getBoundingPoints(OdGePoint3dArray& points) const {
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  // A scale of zero or less counts as 1, so the frame does not collapse. The sign of the gap is
  // dropped below because only its size matters here.
  const double scale = vars.scale > 0.0 ? vars.scale : 1.0;
  const FrameLayout layout = layOut(m_text, vars.txt * scale, std::fabs(vars.gap) * scale);
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  // The location is the middle of the first row's left side, not a corner. Two rows 4 high reach
  // from 2 above it to 6 below.
  const double top = layout.rows.empty() ? 0.0 : layout.rowHeight / 2.0;
  const double bottom = layout.rows.empty() ? 0.0 : top - layout.rowHeight * layout.rows.size();
  const double width = layout.width();
  points.clear();
  // The order is top left, top right, bottom right, bottom left; transformBy() relies on the first
  // being the top left.
  points.append(m_location + up * top);
  points.append(m_location + m_direction * width + up * top);
  points.append(m_location + m_direction * width + up * bottom);
  points.append(m_location + up * bottom);
}

void OdDbFcf::setAnnotative(bool annotative) {
  assertWriteEnabled();
  m_annotative = annotative;
}

// ---------------------------------------------------------------------------------------------
// Geometry

OdArray<OdDbEntityPtr> OdDbFcf::pieces() const {
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  const double scale = vars.scale > 0.0 ? vars.scale : 1.0;
  const FrameLayout layout = layOut(m_text, vars.txt * scale, std::fabs(vars.gap) * scale);
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  auto at = [&](double x, double y) { return m_location + m_direction * x + up * y; };
  OdArray<OdDbEntityPtr> result;
  auto addLine = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    line->setNormal(m_normal);
    line->setColor(vars.clrd);
    line->setLineWeight(vars.lwd);
    result.append(OdDbEntityPtr(line.get()));
  };
  for (size_t i = 0; i < layout.rows.size(); ++i) {
    const FrameLayout::Row& row = layout.rows[i];
    // With rows 4 high, row 0 runs from 2 to -2 and row 1 from -2 to -6.
    const double top = layout.rowHeight / 2.0 - layout.rowHeight * i, bottom = top - layout.rowHeight;
    addLine(at(0.0, top), at(row.width, top));
    // Neighbouring rows both draw the edge between them, each to its own width, so the wider row
    // is closed along its full length.
    addLine(at(0.0, bottom), at(row.width, bottom));
    addLine(at(0.0, top), at(0.0, bottom));
    for (const FrameLayout::Box& box : row.boxes) {
      // A box draws just its right side: its left side is the previous box's right side, or the
      // line that starts the row.
      addLine(at(box.right, top), at(box.right, bottom));
      if (box.text.isEmpty()) continue;
      OdDbMTextPtr text = OdDbMText::createObject();
      text->setNormal(m_normal);
      text->setDirection(m_direction);
      text->setTextHeight(layout.textHeight);
      text->setAttachment(OdDbMText::kMiddleCenter);
      text->setContents(box.text);
      text->setLocation(at((box.left + box.right) / 2.0, (top + bottom) / 2.0));
      text->setColor(vars.clrt);
      if (!vars.txsty.isNull()) text->setTextStyle(vars.txsty);
      result.append(OdDbEntityPtr(text.get()));
    }
  }
  return result;
}

OdResult OdDbFcf::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_normal, d = xform * m_direction;
  if (n.isZeroLength() || d.isZeroLength()) return eCannotScaleNonUniformly;
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  // Before the transform, direction cross up gives the normal, so a negative product means the
  // handedness was reversed. With normal z and direction x, a mirror that sends x to -x gives -x
  // cross y = -z, and the product is -1.
  const bool mirrored = n.dotProduct(d.crossProduct(xform * up)) < 0.0;
  OdGePoint3dArray box;
  // The box and its height above the location must be read while the location and axes are still
  // the old ones.
  getBoundingPoints(box);
  const double above = (box[0] - m_location).dotProduct(up);
  assertWriteEnabled();
  m_location.transformBy(xform);
  m_normal = n.normalize();
  // A shear or uneven scale can tilt the direction out of the new plane, so it is projected back.
  m_direction = inPlane(d, m_normal).normal();
  if (mirrored) keepReadable(box, xform, above);
  return eOk;
}

// A mirror would leave the frame reading backwards: it reads left to right or upwards again, in the
// image of its box, its rows in order from the top and its boxes in order along its direction, so a
// frame at a leader's end stays on the leader's side of it. The location, the middle of the first
// row's left side, stands `above` below the box's top left corner.
void OdDbFcf::keepReadable(const OdGePoint3dArray& box, const OdGeMatrix3d& xform, double above) {
  if (OdOutline::readsBackwards(m_normal, m_direction)) m_direction = -m_direction;
  // Turning the direction round also turns up round, so up is worked out after that choice.
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  // The image's corner least along the direction and most along up: its top left now.
  OdGePoint3d topLeft = xform * box[0];
  // Take a box 10 wide from (0, 2) to (10, -2), mirrored to negative x and with its direction
  // turned back to x. The corner at (-10, 2) wins, and the location becomes (-10, 0).
  for (const OdGePoint3d& corner : box) {
    const OdGePoint3d p = xform * corner;
    if ((p - topLeft).dotProduct(m_direction) - (p - topLeft).dotProduct(up) < 0.0) topLeft = p;
  }
  // The height above is used unscaled because the frame's size comes from the dimension variables,
  // not from the transform.
  m_location = topLeft - up * above;
}

OdResult OdDbFcf::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_text.isEmpty()) return eInvalidExtents;
  OdGePoint3dArray corners;
  getBoundingPoints(corners);
  OdGeExtents3d result;
  for (const OdGePoint3d& p : corners) result.addPoint(p);
  extents = result;
  return eOk;
}

OdResult OdDbFcf::explode(OdRxObjectPtrArray& entitySet) const {
  // The pieces were built for this call alone, so they are changed and handed over without
  // cloning.
  for (const OdDbEntityPtr& piece : pieces()) {
    if (!layerId().isNull()) piece->setLayer(layerId());
    if (piece->color().isByBlock()) piece->setColor(color());
    entitySet.append(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

OdResult OdDbFcf::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                 const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                 OdArray<OdGePoint3d>& snapPoints) const {
  // The insertion snap gives the location alone; other modes ask the lines and skip the text.
  if (mode == OdDb::kOsModeIns) {
    snapPoints.append(m_location);
    return eOk;
  }
  for (const OdDbEntityPtr& piece : pieces())
    if (OdDbLine::cast(piece.get()))
      piece->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
  return eOk;
}

double OdDbFcf::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  for (const OdDbEntityPtr& piece : pieces()) {
    const double d = piece->pickDistance(point, viewDir, nullptr);
    // A negative distance means no hit, both for a piece and for the result, so the first hit
    // replaces the starting -1.
    if (d >= 0.0 && (best < 0.0 || d < best)) best = d;
  }
  if (marker) *marker = 0;
  return best;
}

bool OdDbFcf::worldDraw(OdGiWorldDraw* wd) const {
  if (!wd) return true;
  for (const OdDbEntityPtr& piece : pieces()) wd->geometry().draw(piece.get());
  return true;
}

void OdDbFcf::copyFrom(const OdRxObject* other) {
  OdDbEntity::copyFrom(other);
  const OdDbFcf* src = dynamic_cast<const OdDbFcf*>(other);
  if (!src) return;
  copyStyleFrom(*src);
  m_text = src->m_text;
  m_location = src->m_location;
  m_normal = src->m_normal;
  m_direction = src->m_direction;
  m_annotative = src->m_annotative;
}
