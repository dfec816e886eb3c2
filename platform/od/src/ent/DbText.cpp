/*
 * Places one line of text and keeps its position and alignment point consistent with its
 * justification. Left/baseline text hangs on its position; other modes hang on the alignment
 * point, from which updatePosition works out the rest after a geometry setter has stored its
 * value. The two mode setters work the other way and move the alignment point so the text stays
 * where it is. Extents and picking share the box from getBoundingPoints, and transformBy hands
 * mirrored text to keepReadable.
 */
#include "DbText.h"
#include "DbDatabase.h"
#include "DbTextStyleTableRecord.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include "TextLayout.h"
#include <utility>

ODRX_DEFINE_MEMBERS2(OdDbText, OdDbEntity, L"TEXT");

using namespace OdTextModel;

OdDbText::OdDbText() = default;

bool OdDbText::isJustifiedByAlignmentPoint() const {
  return m_horzMode != OdDb::kTextLeft || m_vertMode != OdDb::kTextBase;
}

// In these two modes the position and the alignment point are both ends of the baseline, so
// rotation and one size value follow from them.
bool OdDbText::isTwoPointFit() const { return m_horzMode == OdDb::kTextAlign || m_horzMode == OdDb::kTextFit; }

bool OdDbText::isDefaultAlignment() const { return !isJustifiedByAlignmentPoint(); }

// An estimate from the character count and a constant width per character, not from the glyphs of
// the style.
double OdDbText::baselineLength() const { return displayLength(m_text) * kCharWidth * m_height * m_widthFactor; }

// Takes the text's frame, with x along the baseline, y up and the origin at the baseline start, to
// world coordinates.
OdGeMatrix3d OdDbText::textToWorld() const {
  const OdGeVector3d x = OdOutline::directionInPlane(m_normal, m_rotation);
  return OdGeMatrix3d().setCoordSystem(m_position, x, m_normal.crossProduct(x), m_normal);
}

namespace {
// Where a justification puts the alignment point, in the text's frame (baseline start at the origin).
OdGePoint3d anchorInText(OdDb::TextHorzMode h, OdDb::TextVertMode v, double length, double height) {
  // For length 10 and height 2, centre with top gives (5, 2), and right with baseline gives (10,
  // 0).
  double x = 0.0, y = 0.0;
  switch (h) {
    case OdDb::kTextCenter: case OdDb::kTextMid: x = 0.5 * length; break;
    case OdDb::kTextRight: case OdDb::kTextAlign: case OdDb::kTextFit: x = length; break;
    default: break;
  }
  // Middle ignores the vertical mode: it is the centre of the whole box, from the descent below
  // the baseline to the full height. Vertical middle, below, halves only the height above the
  // baseline.
  if (h == OdDb::kTextMid) {
    y = 0.5 * (1.0 - kDescent) * height;
  } else if (h != OdDb::kTextAlign && h != OdDb::kTextFit) {
    switch (v) {
      case OdDb::kTextBottom: y = -kDescent * height; break;
      case OdDb::kTextVertMid: y = 0.5 * height; break;
      case OdDb::kTextTop: y = height; break;
      default: break;
    }
  }
  return OdGePoint3d(x, y, 0.0);
}
}  // namespace

OdGePoint3d OdDbText::alignmentPoint() const { return isJustifiedByAlignmentPoint() ? m_alignment : m_position; }

// Recomputes whatever the alignment point governs. Setters call it last, once their own value is
// stored.
void OdDbText::updatePosition() {
  if (!isJustifiedByAlignmentPoint()) return;
  if (!isTwoPointFit()) {
    const OdGePoint3d anchor = anchorInText(m_horzMode, m_vertMode, baselineLength(), m_height);
    // Multiplying a vector leaves out the translation of the matrix, so the old position has no
    // influence on the new one.
    m_position = m_alignment - textToWorld() * anchor.asVector();
    return;
  }
  // Only the part of the run lying in the text plane counts towards rotation and length.
  const OdGeVector3d run = (m_alignment - m_position).orthoProject(m_normal);
  const double length = run.length();
  // Coinciding ends give no direction, so rotation and size stay as they were.
  if (length <= OdGeContext::gTol.equalPoint()) return;
  m_rotation = OdOutline::angleInPlane(m_normal, run);
  const int chars = displayLength(m_text);
  // An empty string still takes the new rotation but has no length to divide by.
  if (chars == 0) return;
  // Both branches solve baselineLength() == length, aligned text for the height and fitted text
  // for the width factor. A run of 12 with 4 characters and width factor 1 gives an aligned height
  // of 3 / kCharWidth.
  if (m_horzMode == OdDb::kTextAlign)
    m_height = length / (chars * kCharWidth * m_widthFactor);
  else
    m_widthFactor = length / (chars * kCharWidth * m_height);
}

void OdDbText::adjustAlignment(OdDbDatabase*) {
  assertWriteEnabled();
  updatePosition();
}

void OdDbText::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  // The alignment point moves by the same shift, otherwise updatePosition would pull the text
  // back. This needs the old position, so it comes before the assignment. In the two-point modes
  // the alignment point stays and the text is stretched anew.
  if (isJustifiedByAlignmentPoint() && !isTwoPointFit()) m_alignment += position - m_position;
  m_position = position;
  updatePosition();
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_alignment = point;
  updatePosition();
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode) {
  if (mode < OdDb::kTextLeft || mode > OdDb::kTextFit) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_horzMode = mode;
  // The alignment point is derived from the current position, so a change of mode does not move
  // the text. For the two-point modes it lands on the baseline end, which reproduces the current
  // length.
  const OdGePoint3d anchor = anchorInText(m_horzMode, m_vertMode, baselineLength(), m_height);
  m_alignment = m_position + textToWorld() * anchor.asVector();
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode) {
  if (mode < OdDb::kTextBase || mode > OdDb::kTextTop) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_vertMode = mode;
  const OdGePoint3d anchor = anchorInText(m_horzMode, m_vertMode, baselineLength(), m_height);
  m_alignment = m_position + textToWorld() * anchor.asVector();
}

void OdDbText::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
  updatePosition();
}

void OdDbText::setRotation(double angle) {
  assertWriteEnabled();
  m_rotation = angle;
  // In the two-point modes the angle just stored is replaced by that of the run, unless the two
  // ends coincide.
  updatePosition();
}

void OdDbText::setHeight(double height) {
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = height;
  // For fitted text the width factor makes up for the new height; for aligned text the height is
  // derived again from the run, replacing the one given.
  updatePosition();
}

void OdDbText::setWidthFactor(double factor) {
  if (!(factor > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_widthFactor = factor;
  updatePosition();
}

void OdDbText::setOblique(double angle) {
  assertWriteEnabled();
  m_oblique = angle;
}

void OdDbText::setTextString(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
  // A new length shifts centred and right-justified text about its alignment point.
  updatePosition();
}

void OdDbText::setTextStyle(const OdDbObjectId& style) {
  assertWriteEnabled();
  m_style = style;
}

int OdDbText::displayLength(const OdString& text) { return OdTextModel::displayLength(text); }

// Corners run from the bottom left along the baseline and back over the top. The oblique angle
// plays no part in the box.
void OdDbText::getBoundingPoints(OdGePoint3dArray& points) const {
  const OdGeMatrix3d m = textToWorld();
  const double w = baselineLength();
  const double below = -kDescent * m_height;
  points.clear();
  points.append(m * OdGePoint3d(0.0, below, 0.0));
  points.append(m * OdGePoint3d(w, below, 0.0));
  points.append(m * OdGePoint3d(w, m_height, 0.0));
  points.append(m * OdGePoint3d(0.0, m_height, 0.0));
}

void OdDbText::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
  OdDbEntity::setDatabaseDefaults(db, doSubents);
  if (!db) db = database();
  // With neither a given nor an own database, style and height keep their values.
  if (!db) return;
  assertWriteEnabled();
  m_style = db->getTEXTSTYLE();
  OdDbTextStyleTableRecordPtr style = odOpen<OdDbTextStyleTableRecord>(m_style);
  // A positive size in the style wins over the database's text size.
  m_height = style.get() && style->textSize() > 0.0 ? style->textSize() : db->getTEXTSIZE();
  updatePosition();
}

OdResult OdDbText::transformBy(const OdGeMatrix3d& xform) {
  const OdGeVector3d dir = OdOutline::directionInPlane(m_normal, m_rotation);
  const OdGeVector3d newDir = xform * dir;
  // Built from the images of the baseline and up vectors, so a mirror makes it point against the
  // image of the old normal. Mirroring x gives (-1,0,0) x (0,1,0) = (0,0,-1) while the old normal
  // is carried to (0,0,1); that disagreement is tested at the end.
  const OdGeVector3d newNormal = newDir.crossProduct(xform * m_normal.crossProduct(dir));
  const double sx = newDir.length();
  if (newDir.isZeroLength() || newNormal.isZeroLength()) return eInvalidInput;
  // The height follows the part of the turned up-vector across the new baseline.
  const double sy = newNormal.length() / sx;
  const OdGeVector3d carried = xform * m_normal;
  assertWriteEnabled();
  m_position = xform * m_position;
  m_alignment = xform * m_alignment;
  m_normal = newNormal.normal();
  m_rotation = OdOutline::angleInPlane(m_normal, newDir);
  m_height *= sy;
  // Length depends on height times width factor, so the factor takes sx / sy to make the length
  // grow by exactly sx. A uniform enlargement leaves it unchanged.
  m_widthFactor *= sx / sy;
  if (carried.dotProduct(newNormal) < 0.0) keepReadable(newDir);
  return eOk;
}

namespace {
OdDb::TextHorzMode swappedColumn(OdDb::TextHorzMode h) {
  return h == OdDb::kTextLeft ? OdDb::kTextRight : h == OdDb::kTextRight ? OdDb::kTextLeft : h;
}
OdDb::TextVertMode swappedRow(OdDb::TextVertMode v) {
  return v == OdDb::kTextTop ? OdDb::kTextBottom : v == OdDb::kTextBottom ? OdDb::kTextTop : v;
}
}  // namespace

// A mirror would turn the text over, to be read from behind: it stays readable instead, seen from
// the side its normal was carried to, its alignment point where the mirror put it. Of the two ways
// it can stand there, reading along the image of its direction (its top and bottom swapped) or
// against it (its left and right swapped), it takes the one that reads left to right or upwards,
// as a multi-line text does.
void OdDbText::keepReadable(const OdGeVector3d& imageDir) {
  // Turns the normal back to the side the old one was carried to; the angle below is measured
  // against it.
  m_normal = -m_normal;
  const bool against = OdOutline::readsBackwards(m_normal, imageDir);
  m_rotation = OdOutline::angleInPlane(m_normal, against ? -imageDir : imageDir);
  if (isTwoPointFit()) {
    // Its baseline runs from its position to its alignment point: read the other way, they change places.
    if (against) std::swap(m_position, m_alignment);
    return;
  }
  // Read before the modes change, because the answer depends on them: left/baseline text answers
  // with its position, but once swapped to right it would answer with the alignment point.
  const OdGePoint3d anchor = alignmentPoint();
  if (against)
    m_horzMode = swappedColumn(m_horzMode);
  else
    m_vertMode = swappedRow(m_vertMode);
  // Both points start at the anchor, so it holds whichever of them leads under the new modes;
  // updatePosition then moves the position if needed.
  m_alignment = anchor;
  m_position = anchor;
  updatePosition();
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const {
  if (displayLength(m_text) == 0) return eInvalidExtents;
  OdGePoint3dArray pts;
  getBoundingPoints(pts);
  extents = OdOutline::extentsOf(pts);
  return eOk;
}

OdResult OdDbText::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                  const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  if (mode == OdDb::kOsModeIns || mode == OdDb::kOsModeNode) snapPoints.append(alignmentPoint());
  return eOk;
}

double OdDbText::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  if (marker) *marker = 0;
  // Empty text has no box to measure, so a negative value is returned instead of a distance.
  if (displayLength(m_text) == 0) return -1.0;
  OdGePoint3dArray pts;
  getBoundingPoints(pts);
  return OdOutline::projectedDistance(pts, true, point, viewDir);
}

bool OdDbText::worldDraw(OdGiWorldDraw* wd) const {
  const OdGeVector3d dir = OdOutline::directionInPlane(m_normal, m_rotation);
  // The position is the baseline start under every justification, so the justification itself is
  // not passed on.
  wd->geometry().text(m_position, m_normal, dir, m_height, m_widthFactor, m_oblique, displayText(m_text));
  return true;
}

void OdDbText::copyFrom(const OdRxObject* other) {
  OdDbTextPtr src = OdDbText::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  // Members are copied directly rather than through the setters, so the derived values arrive as
  // they are and nothing is recomputed.
  m_position = src->m_position;
  m_alignment = src->m_alignment;
  m_normal = src->m_normal;
  m_rotation = src->m_rotation;
  m_height = src->m_height;
  m_widthFactor = src->m_widthFactor;
  m_oblique = src->m_oblique;
  m_text = src->m_text;
  m_style = src->m_style;
  m_horzMode = src->m_horzMode;
  m_vertMode = src->m_vertMode;
}
