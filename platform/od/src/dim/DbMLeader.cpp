/*
 * Holds numbered leader lines grouped under numbered leaders, each with a landing direction, all
 * leading to one content: a text, a block or a tolerance frame. A property answers with the
 * object's own value while its override bit is set and with the style's otherwise, so layout and
 * drawing read the getters rather than the members. updateLayout() finds the content's box and
 * connection point, turns the landings and sets the last vertices; the editing calls do not run it
 * themselves. pieces() turns the result into entities with markers, which drawing, picking,
 * exploding and the content's extents use.
 */
#include "DbMLeader.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbFcf.h"
#include "DbIdMapping.h"
#include "DbLine.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "DimAssocOwner.h"
#include "DimBuild.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GeTol.h"
#include <algorithm>
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbMLeader, OdDbEntity, L"MULTILEADER")

OdDbMLeader::OdDbMLeader() {
  // These are the values the colour getters fall back on when there is neither an override nor a
  // style.
  m_textColor.setColorMethod(OdCmEntityColor::kByBlock);
  m_blockColor.setColorMethod(OdCmEntityColor::kByBlock);
}

// --- style and overrides --------------------------------------------------------------------------

OdDbMLeaderStylePtr OdDbMLeader::style() const {
  // Null when no style is set or the id does not open as one; the property getters then return the
  // multileader's own values.
  if (m_style.isNull()) return OdDbMLeaderStylePtr();
  return OdDbMLeaderStyle::cast(m_style.openObject());
}

void OdDbMLeader::setMLeaderStyle(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_style = id;
}

void OdDbMLeader::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
  OdDbEntity::setDatabaseDefaults(db, doSubents);
  // The database passed in wins over the one the object lives in. With neither, or without a
  // current style there, the present style is kept.
  OdDbDatabase* target = db ? db : database();
  if (!target) return;
  const OdDbObjectId current = target->mleaderstyle();
  if (current.isNull()) return;
  assertWriteEnabled();
  m_style = current;
}

void OdDbMLeader::setOverride(PropertyOverrideType type, bool isOverride) {
  if (type < 0 || type >= kOverrideCount) return;
  assertWriteEnabled();
  // One bit per property: type 3 uses the mask 8. Clearing a bit leaves the stored value alone, so
  // setting it again brings the old value back.
  const OdUInt32 bit = 1u << type;
  m_overrides = isOverride ? (m_overrides | bit) : (m_overrides & ~bit);
}

bool OdDbMLeader::isOverride(PropertyOverrideType type) const {
  return type >= 0 && type < kOverrideCount && (m_overrides & (1u << type)) != 0;
}

// A property: the multileader's own value while it overrides the style (or has none), else the style's.
#define KY_ML_PROPERTY(Type, getter, setter, member, override, styleGetter) \
  Type OdDbMLeader::getter() const {                                        \
    if (isOverride(override)) return member;                                \
    OdDbMLeaderStylePtr s = style();                                        \
    return s.isNull() ? member : s->styleGetter();                          \
  }                                                                         \
  void OdDbMLeader::setter(Type value) {                                    \
    assertWriteEnabled();                                                   \
    member = value;                                                         \
    m_overrides |= 1u << override;                                          \
  }
// Each use defines a getter and a setter. The member and the override must belong to the same
// property, since the getter tests one and returns the other. The setter sets the bit even for a
// value equal to the style's, and from then on the property no longer follows the style.
KY_ML_PROPERTY(OdDbMLeaderStyle::LeaderType, leaderLineType, setLeaderLineType, m_leaderType, kLeaderLineType, leaderLineType)
KY_ML_PROPERTY(bool, enableDogleg, setEnableDogleg, m_dogleg, kEnableDogleg, enableDogleg)
KY_ML_PROPERTY(OdDbMLeaderStyle::ContentType, contentType, setContentType, m_contentType, kContentType, contentType)
KY_ML_PROPERTY(OdDbMLeaderStyle::TextAttachmentDirection, textAttachmentDirection, setTextAttachmentDirection,
               m_attachDirection, kTextAttachmentDirection, textAttachmentDirection)
KY_ML_PROPERTY(OdDbMLeaderStyle::TextAlignmentType, textAlignmentType, setTextAlignmentType, m_alignment,
               kTextAlignmentType, textAlignmentType)
KY_ML_PROPERTY(OdDbObjectId, textStyleId, setTextStyleId, m_textStyle, kTextStyleId, textStyleId)
KY_ML_PROPERTY(OdCmColor, textColor, setTextColor, m_textColor, kTextColor, textColor)
KY_ML_PROPERTY(OdDbObjectId, blockContentId, setBlockContentId, m_block, kBlockId, blockId)
KY_ML_PROPERTY(OdCmColor, blockColor, setBlockColor, m_blockColor, kBlockColor, blockColor)
KY_ML_PROPERTY(OdDbMLeaderStyle::BlockConnectionType, blockConnectionType, setBlockConnectionType, m_blockConnection,
               kBlockConnectionType, blockConnectionType)
#undef KY_ML_PROPERTY

namespace {
// Sizes are finite and not negative, and a text height is not 0: a multileader never holds one it
// cannot draw.
void checkSize(double value, bool positive) {
  // Written as a negated comparison so that NaN, which compares false with everything, is rejected
  // too; the upper bound catches infinity.
  if (!(value >= 0.0) || value > 1e100 || (positive && value == 0.0)) throw OdError(eInvalidInput);
}
}  // namespace

#define KY_ML_SIZE(getter, setter, member, override, styleGetter, positive) \
  double OdDbMLeader::getter() const {                                      \
    if (isOverride(override)) return member;                                \
    OdDbMLeaderStylePtr s = style();                                        \
    return s.isNull() ? member : s->styleGetter();                          \
  }                                                                         \
  void OdDbMLeader::setter(double value) {                                  \
    checkSize(value, positive);                                             \
    assertWriteEnabled();                                                   \
    member = value;                                                         \
    m_overrides |= 1u << override;                                          \
  }
// The check runs before the write assertion, so a refused size changes neither the value nor the
// override bit. Values that come from the style are not checked here.
KY_ML_SIZE(doglegLength, setDoglegLength, m_doglegLength, kDoglegLength, doglegLength, false)
KY_ML_SIZE(landingGap, setLandingGap, m_landingGap, kLandingGap, landingGap, false)
KY_ML_SIZE(arrowSize, setArrowSize, m_arrowSize, kArrowSize, arrowSize, false)
KY_ML_SIZE(textHeight, setTextHeight, m_textHeight, kTextHeight, textHeight, true)
KY_ML_SIZE(scale, setScale, m_scale, kScale, scale, false)
#undef KY_ML_SIZE

OdDbMLeaderStyle::TextAttachmentType OdDbMLeader::textAttachmentType(OdDbMLeaderStyle::LeaderDirectionType d) const {
  // The order left, right, top, bottom must match the index computed below and the slots of
  // m_attach. An unknown direction falls to 0 and is treated as left, also when the style is
  // asked.
  static const PropertyOverrideType kinds[4] = {kTextLeftAttachmentType, kTextRightAttachmentType,
                                                kTextTopAttachmentType, kTextBottomAttachmentType};
  const int i = d == OdDbMLeaderStyle::kRightLeader ? 1 : d == OdDbMLeaderStyle::kTopLeader ? 2
                : d == OdDbMLeaderStyle::kBottomLeader ? 3 : 0;
  if (isOverride(kinds[i])) return m_attach[i];
  OdDbMLeaderStylePtr s = style();
  return s.isNull() ? m_attach[i] : s->textAttachmentType(d == OdDbMLeaderStyle::kUnknownLeader ? OdDbMLeaderStyle::kLeftLeader : d);
}

void OdDbMLeader::setTextAttachmentType(OdDbMLeaderStyle::TextAttachmentType type, OdDbMLeaderStyle::LeaderDirectionType d) {
  // The same table and index as in textAttachmentType(); if the two differ, a value would be
  // stored in one slot and read from another.
  static const PropertyOverrideType kinds[4] = {kTextLeftAttachmentType, kTextRightAttachmentType,
                                                kTextTopAttachmentType, kTextBottomAttachmentType};
  const int i = d == OdDbMLeaderStyle::kRightLeader ? 1 : d == OdDbMLeaderStyle::kTopLeader ? 2
                : d == OdDbMLeaderStyle::kBottomLeader ? 3 : 0;
  assertWriteEnabled();
  m_attach[i] = type;
  m_overrides |= 1u << kinds[i];
}

double OdDbMLeader::effectiveScale() const {
  const double s = scale();
  // A scale of 0 passes setScale(), so it is read as 1 here; otherwise sizes would vanish. A scale
  // of 0.5 stays 0.5.
  return s > 1e-10 ? s : 1.0;
}

// landingOffset() and pieces() both ask this, so the room left for a landing and the landing drawn
// agree. Vertical attachment, spline leaders and a zero length have none.
bool OdDbMLeader::isLandingActive() const {
  return enableDogleg() && textAttachmentDirection() != OdDbMLeaderStyle::kAttachmentVertical &&
         doglegLength() > 1e-8 && leaderLineType() != OdDbMLeaderStyle::kSplineLeader;
}

double OdDbMLeader::annotationFactor() const {
  OdDbMLeaderStylePtr s = style();
  // The style's annotative flag decides here, not m_annotative.
  if (s.isNull() || !s->annotative()) return 1.0;
  // A multileader outside a database borrows the annotation scale of its style's database. Without
  // one, or with a scale that is not positive, the factor is 1.
  const OdDbDatabase* db = database() ? database() : m_style.database();
  const double f = db ? db->getCANNOSCALE() : 1.0;
  return f > 0.0 ? f : 1.0;
}

double OdDbMLeader::landingOffset() const {
  // Distance from the end of the lines to the content. With gap 0.09, landing 0.36, factor 0.5 and
  // scale 1 it is 0.45 / 0.5 = 0.9; pieces() draws 0.72 of that as the landing, and 0.18 remains
  // as the gap.
  return (landingGap() + (isLandingActive() ? doglegLength() : 0.0)) / annotationFactor() * effectiveScale();
}

void OdDbMLeader::setPlane(const OdGePlane& plane) {
  assertWriteEnabled();
  // The normal is kept beside the plane and read on its own, so both must change together.
  // Vertices and content are not moved into the new plane.
  m_plane = plane;
  m_normal = plane.normal();
}

void OdDbMLeader::setAnnotative(bool annotative) {
  assertWriteEnabled();
  m_annotative = annotative;
}

// --- leaders and lines ----------------------------------------------------------------------------

OdDbMLeader::Line* OdDbMLeader::findLine(int index) {
  auto it = m_lines.find(index);
  // The pointer leads into m_lines and must not be used after that line is removed. Null means an
  // unknown index.
  return it == m_lines.end() ? nullptr : &it->second;
}

const OdDbMLeader::Line* OdDbMLeader::findLine(int index) const {
  auto it = m_lines.find(index);
  return it == m_lines.end() ? nullptr : &it->second;
}

OdResult OdDbMLeader::addLeader(int& leaderIndex) {
  assertWriteEnabled();
  // The counter does not go back when a leader is removed, so an old index does not come to name a
  // new leader.
  leaderIndex = m_nextLeader++;
  // Its landing runs along the plane's X axis until the layout turns it towards the content.
  m_leaders[leaderIndex].dogleg = planeXAxis();
  return eOk;
}

OdResult OdDbMLeader::removeLeader(int leaderIndex) {
  if (m_leaders.find(leaderIndex) == m_leaders.end()) return eInvalidIndex;
  assertWriteEnabled();
  // The leader's lines go first, as they refer to it by index. erase() hands back the next
  // position, which is why the loop itself has no increment.
  for (auto it = m_lines.begin(); it != m_lines.end();)
    it = it->second.leader == leaderIndex ? m_lines.erase(it) : std::next(it);
  m_leaders.erase(leaderIndex);
  return eOk;
}

void OdDbMLeader::getLeaderIndexes(OdIntArray& leaderIndexes) const {
  leaderIndexes.clear();
  for (const auto& leader : m_leaders) leaderIndexes.append(leader.first);
}

// Picks a leader for the new line and starts the line with one vertex; updateLayout() adds the
// landing end later. A leader is created when there is none or when none suits the point.
OdResult OdDbMLeader::addLeaderLine(const OdGePoint3d& firstVertex, int& leaderLineIndex) {
  assertWriteEnabled();
  int leader = -1;
  OdGePoint3dArray box;
  OdGeVector3d xDir;
  if (!m_leaders.empty() && contentBox(box, xDir)) {
    // The leader on the side the new line comes from; a new one, turned the other way, when none is.
    const OdGePoint3d centre = box[0] + (box[3] - box[0]) * 0.5;
    const double side = (firstVertex - centre).dotProduct(xDir);
    for (const auto& l : m_leaders)
      if (side * l.second.dogleg.dotProduct(xDir) <= 0.0) {
        leader = l.first;
        break;
      }
    if (leader < 0) {
      addLeader(leader);
      // The direction is chosen so that the test above accepts this leader next time: side -4
      // gives a landing along xDir, and -4 * 1 is not above 0, so a later line with the same sign
      // joins it.
      m_leaders[leader].dogleg = side < 0.0 ? xDir : -xDir;
    }
  } else if (!m_leaders.empty()) {
    // Without a content box there are no sides to tell apart, so the line joins the first leader
    // in the container.
    leader = m_leaders.begin()->first;
  } else {
    addLeader(leader);
  }
  // Lines are numbered by a counter of their own, so a line and a leader may carry the same
  // number.
  leaderLineIndex = m_nextIndex++;
  Line& line = m_lines[leaderLineIndex];
  line.leader = leader;
  line.vertices.append(firstVertex);
  return eOk;
}

// Unlike the overload taking a point, this one creates a line without vertices. Layout and drawing
// pass over it until vertices are added.
OdResult OdDbMLeader::addLeaderLine(int leaderIndex, int& leaderLineIndex) {
  if (m_leaders.find(leaderIndex) == m_leaders.end()) return eInvalidIndex;
  assertWriteEnabled();
  leaderLineIndex = m_nextIndex++;
  m_lines[leaderLineIndex].leader = leaderIndex;
  return eOk;
}

OdResult OdDbMLeader::removeLeaderLine(int leaderLineIndex) {
  if (m_lines.find(leaderLineIndex) == m_lines.end()) return eInvalidIndex;
  assertWriteEnabled();
  // The leader stays, even when this was its last line; removeLeader() is what drops it.
  m_lines.erase(leaderLineIndex);
  return eOk;
}

void OdDbMLeader::getLeaderLineIndexes(OdIntArray& leaderLineIndexes) const {
  leaderLineIndexes.clear();
  for (const auto& line : m_lines) leaderLineIndexes.append(line.first);
}

OdResult OdDbMLeader::getLeaderLineIndexes(int leaderIndex, OdIntArray& leaderLineIndexes) const {
  // Cleared before the check, so an unknown leader also leaves the caller with an empty list.
  leaderLineIndexes.clear();
  if (m_leaders.find(leaderIndex) == m_leaders.end()) return eInvalidIndex;
  for (const auto& line : m_lines)
    if (line.second.leader == leaderIndex) leaderLineIndexes.append(line.first);
  return eOk;
}

OdResult OdDbMLeader::getLeaderIndex(int leaderLineIndex, int& leaderIndex) const {
  const Line* line = findLine(leaderLineIndex);
  if (!line) return eInvalidIndex;
  leaderIndex = line->leader;
  return eOk;
}

OdResult OdDbMLeader::numVertices(int leaderLineIndex, int& num) const {
  const Line* line = findLine(leaderLineIndex);
  if (!line) return eInvalidIndex;
  num = static_cast<int>(line->vertices.size());
  return eOk;
}

// The first vertex is the arrowhead's tip, so inserting here moves the arrowhead to the new point.
OdResult OdDbMLeader::addFirstVertex(int leaderLineIndex, const OdGePoint3d& point) {
  Line* line = findLine(leaderLineIndex);
  if (!line) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices.insertAt(0, point);
  return eOk;
}

// The last vertex is the landing end. Once the line has two vertices, a layout run writes its own
// point over the last one, so a point added here may not stay where it was put.
OdResult OdDbMLeader::addLastVertex(int leaderLineIndex, const OdGePoint3d& point) {
  Line* line = findLine(leaderLineIndex);
  if (!line) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices.append(point);
  return eOk;
}

OdResult OdDbMLeader::removeFirstVertex(int leaderLineIndex) {
  Line* line = findLine(leaderLineIndex);
  // An empty line gives the same result as an unknown one; removing the last remaining vertex is
  // allowed and leaves the line empty.
  if (!line || line->vertices.isEmpty()) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices.removeAt(0);
  return eOk;
}

OdResult OdDbMLeader::removeLastVertex(int leaderLineIndex) {
  Line* line = findLine(leaderLineIndex);
  if (!line || line->vertices.isEmpty()) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices.removeAt(line->vertices.size() - 1);
  return eOk;
}

OdResult OdDbMLeader::getVertex(int leaderLineIndex, int index, OdGePoint3d& point) const {
  const Line* line = findLine(leaderLineIndex);
  if (!line || index < 0 || index >= static_cast<int>(line->vertices.size())) return eInvalidIndex;
  point = line->vertices[static_cast<unsigned>(index)];
  return eOk;
}

// Index and line are checked before the write assertion. Setting the last vertex this way has the
// same effect as setLastVertex().
OdResult OdDbMLeader::setVertex(int leaderLineIndex, int index, const OdGePoint3d& point) {
  Line* line = findLine(leaderLineIndex);
  if (!line || index < 0 || index >= static_cast<int>(line->vertices.size())) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices[static_cast<unsigned>(index)] = point;
  return eOk;
}

OdResult OdDbMLeader::getLastVertex(int leaderLineIndex, OdGePoint3d& point) const {
  const Line* line = findLine(leaderLineIndex);
  if (!line || line->vertices.isEmpty()) return eInvalidIndex;
  point = line->vertices.last();
  return eOk;
}

OdResult OdDbMLeader::setLastVertex(int leaderLineIndex, const OdGePoint3d& point) {
  Line* line = findLine(leaderLineIndex);
  if (!line || line->vertices.isEmpty()) return eInvalidIndex;
  assertWriteEnabled();
  line->vertices[line->vertices.size() - 1] = point;
  return eOk;
}

OdResult OdDbMLeader::getDoglegDirection(int leaderIndex, OdGeVector3d& direction) const {
  auto it = m_leaders.find(leaderIndex);
  if (it == m_leaders.end()) return eInvalidIndex;
  direction = it->second.dogleg;
  return eOk;
}

OdResult OdDbMLeader::setDoglegDirection(int leaderIndex, const OdGeVector3d& direction) {
  auto it = m_leaders.find(leaderIndex);
  if (it == m_leaders.end()) return eInvalidIndex;
  // A zero vector cannot be made a unit vector, and the landing length is measured along this
  // direction. updateLayout() turns the landing again for a leader that has a line with vertices.
  if (direction.isZeroLength()) return eInvalidInput;
  assertWriteEnabled();
  it->second.dogleg = direction.normal();
  return eOk;
}

// --- content ----------------------------------------------------------------------------------------

OdDbMTextPtr OdDbMLeader::mtext() const {
  if (m_text.isNull()) return OdDbMTextPtr();
  // The caller gets a copy; changes to it reach the multileader only through setMText().
  return OdDbMText::cast(m_text->clone());
}

void OdDbMLeader::setMText(const OdDbMText* text) {
  assertWriteEnabled();
  // The text is copied in, so later changes to the argument have no effect. The content type is
  // not switched here, and a null argument removes the text but keeps the last location.
  m_text = text ? OdDbMText::cast(text->clone()) : OdDbMTextPtr();
  if (!m_text.isNull()) m_textLocation = m_text->location();
}

OdResult OdDbMLeader::getTextLocation(OdGePoint3d& location) const {
  location = m_textLocation;
  return eOk;
}

OdResult OdDbMLeader::setTextLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  m_textLocation = location;
  // The location is held both here and in the text itself. Layout and drawing use the text's own,
  // so both have to move.
  if (!m_text.isNull()) m_text->setLocation(location);
  return eOk;
}

OdResult OdDbMLeader::getBlockPosition(OdGePoint3d& position) const {
  position = m_blockPosition;
  return eOk;
}

OdResult OdDbMLeader::setBlockPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  // Only the position is stored; the block reference is made anew from it whenever pieces() runs.
  m_blockPosition = position;
  return eOk;
}

OdGeScale3d OdDbMLeader::blockScale() const { return m_blockScale; }

OdGeScale3d OdDbMLeader::drawnBlockScale() const {
  const double s = effectiveScale();
  return OdGeScale3d(m_blockScale.sx * s, m_blockScale.sy * s, m_blockScale.sz * s);
}

void OdDbMLeader::setBlockScale(const OdGeScale3d& scale) {
  // Negative factors pass, as they mirror the block; factors near zero and NaN do not. Testing the
  // product catches an infinite factor, and also finite ones whose product overflows.
  if (!(std::fabs(scale.sx) > 1e-10 && std::fabs(scale.sy) > 1e-10 && std::fabs(scale.sz) > 1e-10) ||
      !std::isfinite(scale.sx * scale.sy * scale.sz))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_blockScale = scale;
  m_overrides |= 1u << kBlockScale;
}

OdResult OdDbMLeader::setBlockAttributeValue(const OdDbObjectId& attdefId, const OdDbAttribute* attribute) {
  if (attdefId.isNull() || !attribute) return eInvalidInput;
  assertWriteEnabled();
  // Only the string is kept, under the definition's id; the attribute object itself is not held.
  m_attributeValues[attdefId] = attribute->textString();
  return eOk;
}

OdResult OdDbMLeader::getBlockAttributeValue(const OdDbObjectId& attdefId, OdString& value) const {
  auto it = m_attributeValues.find(attdefId);
  // pieces() relies on this failure to leave the attribute's text as the definition set it up.
  if (it == m_attributeValues.end()) return eKeyNotFound;
  value = it->second;
  return eOk;
}

OdResult OdDbMLeader::getToleranceLocation(OdGePoint3d& location) const {
  location = m_toleranceLocation;
  return eOk;
}

OdResult OdDbMLeader::setToleranceLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  m_toleranceLocation = location;
  if (!m_tolerance.isNull()) m_tolerance->setLocation(location);
  return eOk;
}

void OdDbMLeader::setToleranceContent(const OdDbFcf* frame, int attachment) {
  assertWriteEnabled();
  m_tolerance = frame ? OdDbFcf::cast(frame->clone()) : OdSmartPtr<OdDbFcf>();
  // 0 is the top, 1 the middle and 2 the bottom of the frame's near edge, as connectionPoint()
  // reads them; any other number, such as 5 or -1, becomes 1.
  m_tolAttachment = attachment < 0 || attachment > 2 ? 1 : attachment;
  if (!m_tolerance.isNull()) m_toleranceLocation = m_tolerance->location();
}

OdSmartPtr<OdDbFcf> OdDbMLeader::toleranceContent() const {
  return m_tolerance.isNull() ? OdSmartPtr<OdDbFcf>() : OdDbFcf::cast(m_tolerance->clone());
}

// --- layout -----------------------------------------------------------------------------------------

namespace {

// The block content as a reference outside the drawing: in the multileader's plane, its X axis
// along the plane's.
OdDbBlockReferencePtr contentReference(const OdDbObjectId& block, const OdGePoint3d& at, const OdGeScale3d& scale,
                                       const OdGeVector3d& normal, const OdGeVector3d& xAxis) {
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(block);
  ref->setPosition(at);
  ref->setScaleFactors(scale);
  // A zero normal asks for a reference left along the block's own axes, which is how contentBox()
  // measures it.
  if (normal.isZeroLength()) return ref;
  ref->setNormal(normal);
  // Rotation counts from the X axis that the normal implies, so the angle is taken from there to
  // the plane's X axis. With normal (0, 0, 1) that axis is world X, and a plane X of (0, 1, 0)
  // gives 90 degrees.
  const OdGeVector3d ocsX = OdGeMatrix3d::planeToWorld(normal) * OdGeVector3d::kXAxis;
  ref->setRotation(ocsX.angleTo(xAxis, normal));
  return ref;
}

// Where the landing meets a text, measured down from its top along its up direction, by the text
// attachment type: the same heights as the module lifts its texts by.
double attachmentDrop(const OdDbMText& text, OdDbMLeaderStyle::TextAttachmentType t) {
  const double h = text.textHeight(), d = text.descent(), H = text.actualHeight();
  switch (t) {
    case OdDbMLeaderStyle::kAttachmentMiddleOfTop: return (h + d) * 0.5;
    case OdDbMLeaderStyle::kAttachmentMiddle: return H * 0.5;
    case OdDbMLeaderStyle::kAttachmentMiddleOfBottom: return H - (h + d) * 0.5;
    case OdDbMLeaderStyle::kAttachmentBottomOfBottom: return H;
    // Lies below the whole text only when a fifth of the height exceeds the descent: with h 2 and
    // H 10, d 0.6 gives 10 and d 0.3 gives 10.1.
    case OdDbMLeaderStyle::kAttachmentBottomLine: return H + std::max(0.2 * h - d, 0.0);
    case OdDbMLeaderStyle::kAttachmentBottomOfTopLine:
    // Takes the larger of the descent and a fifth of the text height below the first line's base:
    // with h 2, d 0.6 gives 2.6, while d 0.3 gives 2.4.
    case OdDbMLeaderStyle::kAttachmentAllLine: return 0.2 * h <= d ? h + d : h + 0.2 * h;
    case OdDbMLeaderStyle::kAttachmentBottomOfTop: return h + d;
    default: return 0.0;
  }
}

}  // namespace

OdGeVector3d OdDbMLeader::planeXAxis() const {
  OdGePoint3d origin;
  OdGeVector3d x, y;
  m_plane.getCoordSystem(origin, x, y);
  // Callers use the result as a unit vector for offsets and dot products, hence the normalising
  // and the fallback to world X.
  return x.isZeroLength() ? OdGeVector3d::kXAxis : x.normal();
}

// Delivers the corners in one order for all contents: top left, top right, bottom right, bottom
// left. connectionPoint() and updateLayout() pick corners by number, so a new content type must
// keep to it. False means there is nothing to lead to; xDir then holds the plane's X axis.
bool OdDbMLeader::contentBox(OdGePoint3dArray& corners, OdGeVector3d& xDir) const {
  corners.clear();
  xDir = planeXAxis();
  switch (contentType()) {
    case OdDbMLeaderStyle::kMTextContent: {
      if (m_text.isNull()) return false;
      OdGePoint3dArray b;
      m_text->getBoundingPoints(b);  // top left, top right, bottom left, bottom right
      if (b.size() < 4) return false;
      corners.append(b[0]);
      corners.append(b[1]);
      // The text lists bottom left before bottom right, so the last two are swapped to go around
      // the box.
      corners.append(b[3]);
      corners.append(b[2]);
      xDir = m_text->direction().normal();
      return true;
    }
    case OdDbMLeaderStyle::kBlockContent: {
      if (blockContentId().isNull()) return false;
      // The block's own box, laid out from its position along the plane's axes.
      OdDbBlockReferencePtr own = contentReference(blockContentId(), OdGePoint3d::kOrigin, drawnBlockScale(),
                                                   OdGeVector3d(), OdGeVector3d());
      OdGeExtents3d ext;
      if (own->geomExtentsBestFit(ext) != eOk || !ext.isValidExtents()) {
        // A block without usable extents counts as a point: four equal corners keep the layout
        // working at the block's position.
        for (int i = 0; i < 4; ++i) corners.append(m_blockPosition);
        return true;
      }
      const OdGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
      const OdGeVector3d y = m_normal.crossProduct(xDir).normal();
      // The extents are relative to the insertion point, which need not be the middle. With x from
      // -1 to 3 and a position at x 10 along world X, the left edge is at 9 and the right edge at
      // 13.
      const auto at = [&](double u, double v) { return m_blockPosition + xDir * u + y * v; };
      corners.append(at(lo.x, hi.y));
      corners.append(at(hi.x, hi.y));
      corners.append(at(hi.x, lo.y));
      corners.append(at(lo.x, lo.y));
      return true;
    }
    case OdDbMLeaderStyle::kToleranceContent: {
      if (m_tolerance.isNull()) {
        // Without a frame the stored location serves as a box of no size, so lines can still be
        // laid out to it.
        for (int i = 0; i < 4; ++i) corners.append(m_toleranceLocation);
        return true;
      }
      OdGePoint3dArray b;
      m_tolerance->getBoundingPoints(b);  // top left, top right, bottom right, bottom left
      if (b.size() < 4) return false;
      // The frame's points already come in the required order and are taken as they are.
      corners = b;
      xDir = m_tolerance->direction().normal();
      return true;
    }
    default: return false;
  }
}

// Finds the point on the content that the landing aims at, before the gap and landing length are
// taken off. Without a content box it is the text location.
OdGePoint3d OdDbMLeader::connectionPoint(const OdGeVector3d& dogleg) const {
  OdGePoint3dArray c;
  OdGeVector3d xDir;
  if (!contentBox(c, xDir)) return m_textLocation;
  // The near side: the left edge when the landing points along the reading direction.
  const bool fromLeft = dogleg.dotProduct(xDir) >= 0.0;
  // For a reading direction (1, 0, 0), a landing along (1, 0, 0) arrives at the left edge, corners
  // 0 and 3; one along (-1, 0, 0) arrives at the right edge, corners 1 and 2.
  const OdGePoint3d top = fromLeft ? c[0] : c[1];
  const OdGePoint3d bottom = fromLeft ? c[3] : c[2];
  switch (contentType()) {
    case OdDbMLeaderStyle::kMTextContent: {
      // A text box of no height gives no up direction from its corners, so it is built from the
      // text's normal and reading direction.
      const OdGeVector3d up = (top - bottom).isZeroLength() ? (m_text->normal().crossProduct(m_text->direction())).normal() : (top - bottom).normal();
      const OdDbMLeaderStyle::TextAttachmentType t =
          textAttachmentType(fromLeft ? OdDbMLeaderStyle::kLeftLeader : OdDbMLeaderStyle::kRightLeader);
      return top - up * attachmentDrop(*m_text, t);
    }
    case OdDbMLeaderStyle::kToleranceContent:
      // Attachment 1 falls through to the middle of the edge.
      if (m_tolAttachment == 0) return top;
      if (m_tolAttachment == 2) return bottom;
      return top + (bottom - top) * 0.5;
    default:
      // A base connection ignores the near side and leads to the insertion point, which may lie
      // inside the block.
      if (blockConnectionType() == OdDbMLeaderStyle::kConnectBase) return m_blockPosition;
      return top + (bottom - top) * 0.5;
  }
}

// Turns the landings and moves the lines' ends to fit the content. It has to run after changes to
// content, sizes or vertices for the stored ends to match. Without content, or with vertical
// attachment, it leaves the lines alone.
void OdDbMLeader::updateLayout() {
  if (contentType() == OdDbMLeaderStyle::kNoneContent ||
      textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentVertical)
    return;
  OdGePoint3dArray box;
  OdGeVector3d xDir;
  if (!contentBox(box, xDir)) return;
  assertWriteEnabled();
  const OdGePoint3d centre = box[0] + (box[2] - box[0]) * 0.5;
  // One distance serves all leaders, since gap, landing length and scale belong to the multileader
  // and not to a leader.
  const double offset = landingOffset();
  for (auto& leader : m_leaders) {
    // Turned towards the content from the vertex before the landing end of its first line.
    for (const auto& entry : m_lines) {
      const Line& line = entry.second;
      if (line.leader != leader.first || line.vertices.isEmpty()) continue;
      // The last vertex was placed by an earlier layout and says nothing about where the line
      // comes from, so the one before it is used; a line with a single vertex has only that one.
      const OdGePoint3d from = line.vertices.size() >= 2 ? line.vertices[line.vertices.size() - 2] : line.vertices[0];
      leader.second.dogleg = (centre - from).dotProduct(xDir) >= 0.0 ? xDir : -xDir;
      // The first line with vertices decides for the whole leader; its other lines follow even if
      // they come from the other side.
      break;
    }
    // Steps back from the content against the landing: a connection point (20, 10, 0), direction
    // (1, 0, 0) and offset 0.45 give (19.55, 10, 0). All lines of the leader end there.
    const OdGePoint3d end = connectionPoint(leader.second.dogleg) - leader.second.dogleg * offset;
    for (auto& entry : m_lines) {
      Line& line = entry.second;
      if (line.leader != leader.first || line.vertices.isEmpty()) continue;
      // A line that has just its arrow point gains the end as a second vertex. The next run finds
      // two and overwrites the last, so repeated layouts do not make the line grow.
      if (line.vertices.size() == 1)
        line.vertices.append(end);
      else
        line.vertices[line.vertices.size() - 1] = end;
    }
  }
}

// --- geometry -----------------------------------------------------------------------------------------

OdResult OdDbMLeader::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_normal;
  // Checked before the write assertion, so a refused matrix leaves the multileader as it was.
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  for (auto& line : m_lines)
    for (OdGePoint3d& p : line.second.vertices) p.transformBy(xform);
  for (auto& leader : m_leaders) {
    OdGeVector3d d = xform * leader.second.dogleg;
    // A direction that the matrix flattens keeps its old value, because a landing without
    // direction could not be drawn.
    if (!d.isZeroLength()) leader.second.dogleg = d.normal();
  }
  m_normal = n.normalize();
  m_plane.transformBy(xform);
  m_textLocation.transformBy(xform);
  if (!m_text.isNull()) m_text->transformBy(xform);
  m_blockPosition.transformBy(xform);
  // Holds when there is no frame, or when the frame refuses the matrix; otherwise the frame's own
  // location replaces it below.
  m_toleranceLocation.transformBy(xform);
  // A frame kept readable through a mirror stands at the first row's left side of the image.
  if (!m_tolerance.isNull() && m_tolerance->transformBy(xform) == eOk) m_toleranceLocation = m_tolerance->location();
  odDbDimAssocOwnerTransformed(this, xform);
  return eOk;
}

// Null means that the line is drawn straight, and callers branch on that. It happens for leader
// types other than spline and for lines with fewer than three vertices.
OdDbEntityPtr OdDbMLeader::curveOf(const Line& line) const {
  const OdGePoint3dArray& v = line.vertices;
  if (leaderLineType() != OdDbMLeaderStyle::kSplineLeader || v.size() < 3) return OdDbEntityPtr();
  OdDbSplinePtr curve = OdDbSpline::createObject();
  try {
    // Degree 3 with a fit tolerance of 0, so the curve passes through the vertices. pieces()
    // depends on that when it matches a curve to its line by the two ends.
    curve->setFitData(v, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  } catch (const OdError&) {
    // Vertices that give no cubic (all in one place) are drawn straight.
    return OdDbEntityPtr();
  }
  curve->setPropertiesFrom(this);
  return OdDbEntityPtr(curve.get());
}

// A curved line gives one entity, a straight one gives one for each pair of neighbouring vertices,
// so four vertices give three segments. An empty line or one with a single vertex gives none.
OdArray<OdDbEntityPtr> OdDbMLeader::segments(bool broken) const {
  OdArray<OdDbEntityPtr> out;
  for (const auto& line : m_lines) {
    const OdGePoint3dArray& v = line.second.vertices;
    const OdDbEntityPtr curve = curveOf(line.second);
    if (!curve.isNull()) {
      out.append(curve);
      continue;
    }
    for (unsigned i = 1; i < v.size(); ++i) {
      OdDbLinePtr segment = OdDbLine::createObject();
      segment->setPropertiesFrom(this);
      segment->setStartPoint(v[i - 1]);
      segment->setEndPoint(v[i]);
      out.append(OdDbEntityPtr(segment.get()));
    }
  }
  // Breaks are looked up for an object in a database only; elsewhere the lines come back whole.
  if (!broken || !isDBRO()) return out;
  // A break cuts every leader line; its gap is the drawing's DIMBREAK.
  std::vector<DimBreakLine> lines(out.size(), DimBreakLine::kDimLine);
  const OdDbDatabase* db = database();
  // Works on out directly, with one kind in lines for each entity, so the two must have the same
  // length on entry.
  OdDbDimBuild::cutBreaks(out, lines, *this, db ? db->getDIMBREAK() : 0.0);
  return out;
}

// Builds the entities anew on each call, in the order lines, arrowheads, landings, content.
// pickDistance() takes this order into account when distances are equal.
std::vector<OdDbMLeader::Piece> OdDbMLeader::pieces() const {
  std::vector<Piece> out;
  const double s = effectiveScale();
  // An invisible leader type drops the arrowheads along with the lines; landing and content are
  // still built below.
  const bool drawLines = leaderLineType() != OdDbMLeaderStyle::kInVisibleLeader;
  if (drawLines) {
    // Lines in order, each with its segments; breaks are cut per multileader, so the marker of a cut
    // piece is found by the line it lies on.
    OdArray<OdDbEntityPtr> segs = segments();
    for (const OdDbEntityPtr& seg : segs) {
      // Stays in place if no line matches the segment.
      OdGsMarker marker = kLineMarkerBase;
      OdDbLinePtr l = OdDbLine::cast(seg);
      OdDbSplinePtr curve = OdDbSpline::cast(seg);
      for (const auto& line : m_lines) {
        const OdGePoint3dArray& v = line.second.vertices;
        OdGePoint3d start, end;
        // A curve is recognised by both of its ends. A straight piece only has to lie on one of
        // the line's segments, so the shortened pieces that a break leaves still find their line.
        bool on = !curve.isNull() && !v.isEmpty() && curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk &&
                  start.isEqualTo(v.first()) && end.isEqualTo(v.last());
        for (unsigned i = 1; i < v.size() && !l.isNull() && !on; ++i) {
          OdGeLineSeg3d g(v[i - 1], v[i]);
          on = g.isOn(l->startPoint(), OdGeTol(1e-6)) && g.isOn(l->endPoint(), OdGeTol(1e-6));
        }
        if (on) {
          marker = kLineMarkerBase + line.first;
          // Where two lines run over each other, the first match gives the marker.
          break;
        }
      }
      out.push_back({seg, marker});
    }
    const double size = arrowSize() * s;
    for (const auto& line : m_lines) {
      const OdGePoint3dArray& v = line.second.vertices;
      // A line needs two vertices to give the arrowhead a direction, and an arrow size of 0 means
      // no arrowhead.
      if (v.size() < 2 || size <= 1e-10) continue;
      OdGeVector3d dir = v[0] - v[1];
      // On a curve the arrowhead follows the curve's direction at its start.
      OdDbSplinePtr curve = OdDbSpline::cast(curveOf(line.second).get());
      // The derivative points into the curve, away from the tip, so it is reversed. If the curve
      // yields no usable one, the direction between the first two vertices stands.
      double startParam = 0.0;
      OdGeVector3d tangent;
      if (!curve.isNull() && curve->getStartParam(startParam) == eOk &&
          curve->getFirstDeriv(startParam, tangent) == eOk && !tangent.isZeroLength())
        dir = -tangent;
      if (dir.isZeroLength()) continue;
      dir.normalize();
      // Half the width of the arrowhead's base: a size of 3 gives 0.5 to each side, so the base is
      // 1 wide, a third of the length.
      const OdGeVector3d side = m_normal.crossProduct(dir).normal() * (size / 6.0);
      OdDbSolidPtr head = OdDbSolid::createObject();
      head->setPropertiesFrom(this);
      const OdGePoint3d base = v[0] - dir * size;
      head->setPointAt(0, v[0]);
      head->setPointAt(1, base + side);
      head->setPointAt(2, base - side);
      // A solid takes four corners; repeating the third makes it a triangle.
      head->setPointAt(3, base - side);
      head->setNormal(m_normal);
      out.push_back({OdDbEntityPtr(head.get()), kArrowMarkerBase + line.first});
    }
  }
  // A landing leads to a content: none is drawn before there is one.
  const bool hasContent = (contentType() == OdDbMLeaderStyle::kMTextContent && !m_text.isNull()) ||
                          (contentType() == OdDbMLeaderStyle::kBlockContent && !blockContentId().isNull()) ||
                          (contentType() == OdDbMLeaderStyle::kToleranceContent && !m_tolerance.isNull());
  if (hasContent && isLandingActive()) {
    const double length = doglegLength() * s / annotationFactor();
    for (const auto& leader : m_leaders) {
      for (const auto& line : m_lines) {
        // The layout gives all lines of a leader the same end, so one landing is drawn from the
        // first line that has vertices, and the loop stops there.
        if (line.second.leader != leader.first || line.second.vertices.isEmpty()) continue;
        const OdGePoint3d start = line.second.vertices.last();
        OdDbLinePtr landing = OdDbLine::createObject();
        landing->setPropertiesFrom(this);
        landing->setStartPoint(start);
        landing->setEndPoint(start + leader.second.dogleg * length);
        out.push_back({OdDbEntityPtr(landing.get()), kLandingMarkerBase + leader.first});
        break;
      }
    }
  }
  switch (contentType()) {
    case OdDbMLeaderStyle::kMTextContent:
      // An empty text adds no content piece, although it counts as content for the landing above.
      if (!m_text.isNull() && !m_text->contents().isEmpty()) {
        OdDbMTextPtr text = OdDbMText::cast(m_text->clone());
        out.push_back({OdDbEntityPtr(text.get()), kContentMarker});
      }
      break;
    case OdDbMLeaderStyle::kBlockContent: {
      const OdDbObjectId block = blockContentId();
      if (block.isNull()) break;
      // Uses the same scale and X axis as contentBox(), so the block appears where the layout
      // measured it.
      OdDbBlockReferencePtr ref = contentReference(block, m_blockPosition, drawnBlockScale(), m_normal, planeXAxis());
      ref->setPropertiesFrom(this);
      out.push_back({OdDbEntityPtr(ref.get()), kContentMarker});
      OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::cast(block.openObject());
      if (record.isNull()) break;
      for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
        OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(it->entity());
        // A constant attribute is drawn as part of the block itself and would appear twice; an
        // invisible one is not shown at all.
        if (def.isNull() || def->isConstant() || def->isInvisible()) continue;
        OdDbAttributePtr value = OdDbAttribute::createObject();
        // The block transform carries the definition from the block's coordinates to the place of
        // this reference, so it is applied after the reference is complete.
        value->setAttributeFromBlock(def.get(), ref->blockTransform());
        OdString shown;
        // Comes after setAttributeFromBlock() so that the stored value has the last word; without
        // one the text stays as that call left it.
        if (getBlockAttributeValue(it->objectId(), shown) == eOk) value->setTextString(shown);
        out.push_back({OdDbEntityPtr(value.get()), kContentMarker});
      }
      break;
    }
    case OdDbMLeaderStyle::kToleranceContent:
      if (!m_tolerance.isNull()) out.push_back({OdDbEntityPtr(OdDbFcf::cast(m_tolerance->clone()).get()), kContentMarker});
      break;
    default: break;
  }
  return out;
}

// Vertices count even when the leader type hides the lines. The output is written only when at
// least one vertex or a content with valid extents was found.
OdResult OdDbMLeader::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeExtents3d result;
  bool any = false;
  for (const auto& line : m_lines)
    for (const OdGePoint3d& p : line.second.vertices) {
      result.addPoint(p);
      any = true;
    }
  if (contentType() != OdDbMLeaderStyle::kNoneContent) {
    for (const Piece& piece : pieces()) {
      // The lines have entered through their vertices above, so only the content is measured from
      // the pieces.
      if (piece.marker != kContentMarker) continue;
      OdGeExtents3d e;
      if (piece.entity->getGeomExtents(e) == eOk && e.isValidExtents()) {
        result.addExt(e);
        any = true;
      }
    }
  }
  if (!any) return eInvalidExtents;
  extents = result;
  return eOk;
}

// No break points are stored, as segments() cuts the breaks while it builds the lines; the call
// just requires the object to be open for writing.
void OdDbMLeader::recomputeBreakPoints() { assertWriteEnabled(); }

OdResult OdDbMLeader::intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                                    OdGsMarker thisMarker, OdGsMarker otherMarker) const {
  if (!other) return eNullEntityPointer;
  // Only the leader lines take part; arrowheads, landings and content give no intersection points.
  for (const OdDbEntityPtr& segment : segments()) segment->intersectWith(other, type, points, thisMarker, otherMarker);
  return eOk;
}

// Returns -1 when nothing is hit, with marker 0. Arrowheads come after the lines in pieces(), so a
// plain less-than would leave the line in place: with best at 0.5, an arrowhead also at 0.5 takes
// over, while another line at 0.5 does not.
double OdDbMLeader::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  OdGsMarker bestMarker = 0;
  for (const Piece& piece : pieces()) {
    const double d = piece.entity->pickDistance(point, viewDir, nullptr);
    // An arrowhead lies on its line: at equal distance the arrowhead is what the pick names.
    if (d >= 0.0 && (best < 0.0 || d < best - 1e-12 ||
                     (std::fabs(d - best) <= 1e-12 && piece.marker < kLineMarkerBase))) {
      best = d;
      bestMarker = piece.marker;
    }
  }
  if (marker) *marker = bestMarker;
  return best;
}

OdResult OdDbMLeader::explode(OdRxObjectPtrArray& entitySet) const {
  // The pieces were made for this call alone, so the caller may change them without affecting the
  // multileader.
  for (const Piece& piece : pieces()) entitySet.append(OdRxObjectPtr(piece.entity.get()));
  return eOk;
}

bool OdDbMLeader::worldDraw(OdGiWorldDraw* wd) const {
  if (!wd) return true;
  // Each piece under its graphics marker, so that a highlight of a part draws that part alone.
  const OdGsMarker before = wd->subEntityTraits().selectionMarker();
  for (const Piece& piece : pieces()) {
    wd->subEntityTraits().setSelectionMarker(piece.marker);
    wd->geometry().draw(piece.entity.get());
  }
  // Put back so that whatever is drawn next does not carry the marker of the last piece.
  wd->subEntityTraits().setSelectionMarker(before);
  return true;
}

void OdDbMLeader::copyFrom(const OdRxObject* other) {
  OdDbEntity::copyFrom(other);
  const OdDbMLeader* src = dynamic_cast<const OdDbMLeader*>(other);
  if (!src) return;
  m_style = src->m_style;
  m_overrides = src->m_overrides;
  m_lines = src->m_lines;
  m_leaders = src->m_leaders;
  // Both counters come along with the lines and leaders; a copy counting from the start could give
  // a new line the index of an existing one.
  m_nextIndex = src->m_nextIndex;
  m_nextLeader = src->m_nextLeader;
  m_plane = src->m_plane;
  m_normal = src->m_normal;
  m_leaderType = src->m_leaderType;
  m_dogleg = src->m_dogleg;
  m_doglegLength = src->m_doglegLength;
  m_landingGap = src->m_landingGap;
  m_arrowSize = src->m_arrowSize;
  m_scale = src->m_scale;
  m_contentType = src->m_contentType;
  // The text is cloned and not shared, as is the frame further down. setTextLocation() and
  // transformBy() change these objects in place, so a shared one would move in both multileaders.
  m_text = src->m_text.isNull() ? OdDbMTextPtr() : OdDbMText::cast(src->m_text->clone());
  m_textLocation = src->m_textLocation;
  m_attachDirection = src->m_attachDirection;
  for (int i = 0; i < 4; ++i) m_attach[i] = src->m_attach[i];
  m_alignment = src->m_alignment;
  m_textHeight = src->m_textHeight;
  m_textStyle = src->m_textStyle;
  m_textColor = src->m_textColor;
  m_block = src->m_block;
  m_blockPosition = src->m_blockPosition;
  m_blockScale = src->m_blockScale;
  m_blockColor = src->m_blockColor;
  m_blockConnection = src->m_blockConnection;
  m_attributeValues = src->m_attributeValues;
  m_toleranceLocation = src->m_toleranceLocation;
  m_tolerance = src->m_tolerance.isNull() ? OdSmartPtr<OdDbFcf>() : OdDbFcf::cast(src->m_tolerance->clone());
  m_tolAttachment = src->m_tolAttachment;
  m_annotative = src->m_annotative;
}

void OdDbMLeader::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbEntity::getReferencedIds(ids);
  // Reports the ids stored in the object, not those the getters return, so a block or text style
  // that comes only from the style is not listed here.
  if (!m_style.isNull()) ids.append(m_style);
  if (!m_block.isNull()) ids.append(m_block);
  if (!m_textStyle.isNull()) ids.append(m_textStyle);
}

void OdDbMLeader::translateIds(const OdDbIdMapping& idMap) {
  OdDbEntity::translateIds(idMap);
  assertWriteEnabled();
  m_style = idMap.translate(m_style);
  m_block = idMap.translate(m_block);
  m_textStyle = idMap.translate(m_textStyle);
  // The definition ids are the keys, and keys of a map cannot be changed in place, so a new map is
  // filled and swapped in. If two ids translate to the same one, the value visited later remains.
  std::map<OdDbObjectId, OdString> values;
  for (const auto& v : m_attributeValues) values[idMap.translate(v.first)] = v.second;
  m_attributeValues = values;
}
