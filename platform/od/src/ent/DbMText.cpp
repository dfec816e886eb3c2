/*
 * Lays out, places and draws multi-line text whose lines are worked out from the contents each
 * time they are needed. layoutOf passes the text settings to layoutMText, boxOf sets the resulting
 * block around the attachment point, and frameOf gives the matrix from that local frame to the
 * world. Drawing, exploding, picking, extents and bounding points share these steps and so agree
 * with each other. frameOf needs the normal and direction to be perpendicular unit vectors, which
 * the setters and transformBy maintain.
 */
#include "DbMText.h"
#include "ContentDigest.h"
#include "DbDatabase.h"
#include "DbTextStyleTableRecord.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include "TextLayout.h"
#include <algorithm>

ODRX_DEFINE_MEMBERS2(OdDbMText, OdDbEntity, L"MTEXT");

using namespace OdTextModel;

namespace {
// The text's box in its own frame (location at the origin, X along the direction).
struct Box {
  // left and top give the upper left corner, and the box extends down from there, so its bottom is
  // top - height.
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
  int column = 0;
};

Box boxOf(const Layout& layout, double wrapWidth, OdDbMText::AttachmentPoint attachment) {
  Box box;
  // Attachments count from 1 row by row, three to a row: 6 gives index 5, hence column 2 and row
  // 1, the middle right.
  const int index = static_cast<int>(attachment) - 1;
  box.column = index % 3;
  const int row = index / 3;
  // The widest line can exceed the wrap width, and a wrap width of zero leaves the box as wide as
  // the text.
  box.width = std::max(wrapWidth, layout.actualWidth);
  box.height = layout.actualHeight;
  // The attachment point must fall on the origin: at width 10, column 0 starts at 0, column 1 at
  // -5 and column 2 at -10. Likewise the top is 0 for the first row and the full height for the
  // last.
  box.left = -0.5 * box.column * box.width;
  box.top = 0.5 * row * box.height;
  return box;
}

// Where a line starts in the box: lines are set in the attachment's column.
double lineStart(const Box& box, const Line& line) {
  // A centred line of width 4 in a box of width 10 starts at -5 + 3 = -2 and ends at 2.
  return box.left + 0.5 * box.column * (box.width - line.width);
}

OdGePoint3dArray rectangle(const OdGeMatrix3d& toWorld, double x0, double y0, double x1, double y1) {
  OdGePoint3dArray pts;
  // The corners go round the outline, as a polygon needs them.
  pts.append(toWorld * OdGePoint3d(x0, y0, 0.0));
  pts.append(toWorld * OdGePoint3d(x1, y0, 0.0));
  pts.append(toWorld * OdGePoint3d(x1, y1, 0.0));
  pts.append(toWorld * OdGePoint3d(x0, y1, 0.0));
  return pts;
}
}  // namespace

OdDbMText::OdDbMText() = default;

// Nothing is cached, so the contents are laid out again on each call; a method that needs several
// values should keep the result.
Layout OdTextModel::layoutOf(const OdDbMText& t) {
  MTextParams params;
  params.textHeight = t.textHeight();
  params.wrapWidth = t.width();
  params.spacingFactor = t.lineSpacingFactor();
  params.spacingExactly = t.lineSpacingStyle() == OdDb::kExactly;
  return layoutMText(t.contents(), params);
}

static OdGeMatrix3d frameOf(const OdDbMText& t) {
  return OdGeMatrix3d().setCoordSystem(t.location(), t.direction(), t.normal().crossProduct(t.direction()),
                                       t.normal());
}

// The part of the box the characters fill: the widest line, set in the attachment's column.
static OdGePoint3dArray characterBox(const OdDbMText& t, const Layout& layout) {
  const Box box = boxOf(layout, t.width(), t.attachment());
  // With a box of width 10, a widest line of 6 and right attachment, this starts at -10 + 4 = -6
  // and ends at 0, leaving out the empty part of the wrap width.
  const double left = box.left + 0.5 * box.column * (box.width - layout.actualWidth);
  return rectangle(frameOf(t), left, box.top - box.height, left + layout.actualWidth, box.top);
}

void OdDbMText::setLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  m_location = location;
}

void OdDbMText::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
  // The text keeps its heading as nearly as the new plane allows; a direction along the new normal
  // leaves nothing to project, and the plane's zero direction takes over.
  OdGeVector3d dir = m_direction.orthoProject(m_normal);
  if (dir.isZeroLength()) dir = OdOutline::directionInPlane(m_normal, 0.0);
  m_direction = dir.normal();
}

void OdDbMText::setDirection(const OdGeVector3d& direction) {
  // The direction is projected on the current normal's plane, so when both change, set the normal
  // first. One parallel to the normal is refused.
  const OdGeVector3d dir = direction.orthoProject(m_normal);
  if (dir.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = dir.normal();
}

double OdDbMText::rotation() const { return OdOutline::angleInPlane(m_normal, m_direction); }

void OdDbMText::setRotation(double angle) {
  assertWriteEnabled();
  m_direction = OdOutline::directionInPlane(m_normal, angle);
}

void OdDbMText::setAttachment(AttachmentPoint attachment) {
  // The range check keeps row and column within 0 to 2, which the tables in horizontalMode and
  // verticalMode depend on.
  if (attachment < kTopLeft || attachment > kBottomRight) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_attachment = attachment;
}

OdDb::TextHorzMode OdDbMText::horizontalMode() const {
  static const OdDb::TextHorzMode kByColumn[] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight};
  return kByColumn[(m_attachment - 1) % 3];
}

void OdDbMText::setHorizontalMode(OdDb::TextHorzMode mode) {
  // Middle counts as centre, and modes other than right, centre and middle count as left. The row
  // is kept: bottom centre, 8, set to right becomes 2 * 3 + 2 + 1 = 9.
  const int column = mode == OdDb::kTextRight ? 2 : (mode == OdDb::kTextCenter || mode == OdDb::kTextMid ? 1 : 0);
  const int row = (m_attachment - 1) / 3;
  setAttachment(static_cast<AttachmentPoint>(row * 3 + column + 1));
}

OdDb::TextVertMode OdDbMText::verticalMode() const {
  static const OdDb::TextVertMode kByRow[] = {OdDb::kTextTop, OdDb::kTextVertMid, OdDb::kTextBottom};
  return kByRow[(m_attachment - 1) / 3];
}

void OdDbMText::setVerticalMode(OdDb::TextVertMode mode) {
  // Modes other than top and middle go to the bottom row, so verticalMode reads them back as
  // bottom.
  const int row = mode == OdDb::kTextTop ? 0 : (mode == OdDb::kTextVertMid ? 1 : 2);
  const int column = (m_attachment - 1) % 3;
  setAttachment(static_cast<AttachmentPoint>(row * 3 + column + 1));
}

void OdDbMText::setWidth(double width) {
  if (width < 0.0) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_width = width;
}

void OdDbMText::setHeight(double height) {
  if (height < 0.0) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = height;
}

void OdDbMText::setTextHeight(double height) {
  // Zero is refused here, unlike in setWidth and setHeight, and the negated test stops NaN too.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_textHeight = height;
}

void OdDbMText::setTextStyle(const OdDbObjectId& style) {
  assertWriteEnabled();
  m_style = style;
}

void OdDbMText::setContents(const OdString& contents) {
  assertWriteEnabled();
  m_contents = contents;
}

OdString OdDbMText::text() const { return plainMText(m_contents); }

void OdDbMText::setLineSpacingStyle(OdDb::LineSpacingStyle style) {
  if (style != OdDb::kAtLeast && style != OdDb::kExactly) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_spacingStyle = style;
}

void OdDbMText::setLineSpacingFactor(double factor) {
  if (!(factor >= 0.25 && factor <= 4.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_spacingFactor = factor;
}

void OdDbMText::setBackgroundFill(bool on) {
  assertWriteEnabled();
  m_fillOn = on;
}

void OdDbMText::setBackgroundFillColor(const OdCmColor& color) {
  assertWriteEnabled();
  m_fillColor = color;
}

void OdDbMText::setUseBackgroundColor(bool on) {
  assertWriteEnabled();
  m_fillBackground = on;
}

void OdDbMText::setBackgroundScaleFactor(double factor) {
  // A factor of 1 leaves the fill flush with the text box; worldDraw turns the excess over 1 into
  // a margin.
  if (!(factor >= 1.0 && factor <= 5.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_fillScale = factor;
}

double OdDbMText::actualWidth() const { return layoutOf(*this).actualWidth; }

double OdDbMText::actualHeight(OdGiWorldDraw*) const { return layoutOf(*this).actualHeight; }

double OdDbMText::descent() const { return layoutOf(*this).descent; }

void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const {
  const Box box = boxOf(layoutOf(*this), m_width, m_attachment);
  const OdGeMatrix3d m = frameOf(*this);
  const double right = box.left + box.width, bottom = box.top - box.height;
  points.clear();
  // The order is top left, top right, bottom left, bottom right, which does not go round the
  // outline.
  points.append(m * OdGePoint3d(box.left, box.top, 0.0));
  points.append(m * OdGePoint3d(right, box.top, 0.0));
  points.append(m * OdGePoint3d(box.left, bottom, 0.0));
  points.append(m * OdGePoint3d(right, bottom, 0.0));
}

void OdDbMText::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
  OdDbEntity::setDatabaseDefaults(db, doSubents);
  // The base call resolved a null db for itself, so the fallback has to be repeated here.
  if (!db) db = database();
  if (!db) return;
  assertWriteEnabled();
  m_style = db->getTEXTSTYLE();
  OdDbTextStyleTableRecordPtr style = odOpen<OdDbTextStyleTableRecord>(m_style);
  // A positive size in the style wins; a style with size zero, or none at all, leaves the choice
  // to the database's text size.
  m_textHeight = style.get() && style->textSize() > 0.0 ? style->textSize() : db->getTEXTSIZE();
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& xform) {
  const OdGeVector3d newDir = xform * m_direction;
  // The normal comes from the images of direction and up, so it stays square to the text even
  // under a skewing matrix.
  const OdGeVector3d newNormal = newDir.crossProduct(xform * upVector());
  if (newDir.isZeroLength() || newNormal.isZeroLength()) return eInvalidInput;
  const double sx = newDir.length();
  // The cross product's length is the area of the image of a unit square, and dividing by its base
  // gives its height. Scaling by 2 along the text and 3 across gives 6 / 2 = 3, and a skew along
  // the text adds nothing.
  const double sy = newNormal.length() / sx;
  // Taken from the old normal, which is overwritten below.
  const OdGeVector3d carried = xform * m_normal;
  assertWriteEnabled();
  m_location = xform * m_location;
  m_normal = newNormal.normal();
  m_direction = newDir.normal();
  m_textHeight *= sy;
  m_height *= sy;
  m_width *= sx;
  // A mirror would turn the text over, to be read from behind: it stays readable instead, seen
  // from the side its normal was carried to and filling the image of its box. Of the two ways it
  // can stand there, reading along the image of its direction (its rows swapped) or against it
  // (its columns swapped), it takes the one that reads left to right or upwards.
  if (carried.dotProduct(newNormal) < 0.0) {
    m_normal = -m_normal;
    const bool against = OdOutline::readsBackwards(m_normal, m_direction);
    const int index = static_cast<int>(m_attachment) - 1, row = index / 3, column = index % 3;
    if (against) m_direction = -m_direction;
    // Swapping keeps the attachment on the same corner of the image. Top left text along X,
    // mirrored left to right, is turned to read along X again and becomes top right, 3; mirrored
    // top to bottom it keeps its direction and becomes bottom left, 7.
    m_attachment = static_cast<AttachmentPoint>(against ? row * 3 + (2 - column) + 1 : (2 - row) * 3 + column + 1);
  }
  return eOk;
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const {
  const Layout layout = layoutOf(*this);
  // Text without lines has no extents. Otherwise they cover the characters alone, not the spare
  // wrap width or the background fill.
  if (layout.lines.empty()) return eInvalidExtents;
  extents = OdOutline::extentsOf(characterBox(*this, layout));
  return eOk;
}

OdResult OdDbMText::explode(OdRxObjectPtrArray& entitySet) const {
  const Layout layout = layoutOf(*this);
  const Box box = boxOf(layout, m_width, m_attachment);
  const OdGeMatrix3d m = frameOf(*this);
  for (const Line& line : layout.lines) {
    // An empty line makes no entity, but its space remains because the other lines carry their own
    // baselines.
    if (line.text.isEmpty()) continue;
    OdDbTextPtr text = OdDbText::createObject();
    text->setPropertiesFrom(this);
    // The angle from rotation() is measured in the plane of this normal, so the new text needs the
    // same normal for it to mean the same direction.
    text->setNormal(m_normal);
    text->setRotation(rotation());
    text->setHeight(line.height);
    text->setTextStyle(m_style);
    text->setTextString(line.text);
    // Baselines are measured down from the top of the box, hence the subtraction.
    text->setPosition(m * OdGePoint3d(lineStart(box, line), box.top - line.baseline, 0.0));
    entitySet.append(OdRxObjectPtr(text.get()));
  }
  return eOk;
}

OdResult OdDbMText::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                   const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  if (mode == OdDb::kOsModeIns || mode == OdDb::kOsModeNode) snapPoints.append(m_location);
  return eOk;
}

double OdDbMText::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  // The text is picked as one part, so the marker is 0 even when nothing is hit.
  if (marker) *marker = 0;
  const Layout layout = layoutOf(*this);
  if (layout.lines.empty()) return -1.0;
  return OdOutline::projectedDistance(characterBox(*this, layout), true, point, viewDir);
}

bool OdDbMText::worldDraw(OdGiWorldDraw* wd) const {
  const Layout layout = layoutOf(*this);
  const Box box = boxOf(layout, m_width, m_attachment);
  const OdGeMatrix3d m = frameOf(*this);
  // The fill is drawn ahead of the lines so that it lies behind them.
  if (m_fillOn && !layout.lines.empty()) {
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    // The colour is saved so that the lines after the fill are drawn in the text's own colour.
    const OdCmEntityColor color = traits.trueColor();
    // The margin grows with the text height, not the box: factor 1.5 at height 2 adds 1 on every
    // side.
    const double margin = (m_fillScale - 1.0) * m_textHeight;
    const OdGePoint3dArray fill = rectangle(m, box.left - margin, box.top - box.height - margin,
                                            box.left + box.width + margin, box.top + margin);
    traits.setTrueColor(m_fillBackground ? OdCmEntityColor(OdCmEntityColor::kNone) : m_fillColor.entityColor());
    traits.setFillType(kOdGiFillAlways);
    wd->geometry().polygon(static_cast<OdInt32>(fill.size()), fill.getPtr());
    traits.setFillType(kOdGiFillNever);
    traits.setTrueColor(color);
  }
  for (const Line& line : layout.lines) {
    const OdGePoint3d start = m * OdGePoint3d(lineStart(box, line), box.top - line.baseline, 0.0);
    wd->geometry().text(start, m_normal, m_direction, line.height, 1.0, 0.0, line.text);
  }
  return true;
}

void OdDbMText::copyFrom(const OdRxObject* other) {
  // A null source or one of another class gives a null pointer here, and the throw comes before
  // any field is changed.
  OdDbMTextPtr src = OdDbMText::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_location = src->m_location;
  m_normal = src->m_normal;
  m_direction = src->m_direction;
  m_attachment = src->m_attachment;
  m_width = src->m_width;
  m_height = src->m_height;
  m_textHeight = src->m_textHeight;
  m_style = src->m_style;
  m_contents = src->m_contents;
  m_spacingStyle = src->m_spacingStyle;
  m_spacingFactor = src->m_spacingFactor;
  m_fillOn = src->m_fillOn;
  m_fillColor = src->m_fillColor;
  m_fillScale = src->m_fillScale;
  m_fillBackground = src->m_fillBackground;
}

bool OdDbMText::digestOwnContents(OdDbContentDigest& digest) const {
  // A field added to the class has to be added here as well as in copyFrom, or texts that differ
  // in it would digest alike.
  digest.add(m_location);
  digest.add(m_normal);
  digest.add(m_direction);
  // The small values share one number in separate bits: attachment from bit 16, spacing style from
  // bit 8, the two fill flags in bits 0 and 1. Attachment 5, style 1 and fill on give 327680 + 256
  // + 1 = 327937.
  digest.add(static_cast<OdUInt64>(m_attachment) << 16 | static_cast<OdUInt64>(m_spacingStyle) << 8 |
             (m_fillOn ? 1u : 0u) | (m_fillBackground ? 2u : 0u));
  digest.add(m_width);
  digest.add(m_height);
  digest.add(m_textHeight);
  digest.add(m_style.stub());
  digest.add(m_contents);
  digest.add(m_spacingFactor);
  digest.add(m_fillColor);
  digest.add(m_fillScale);
  return true;
}
