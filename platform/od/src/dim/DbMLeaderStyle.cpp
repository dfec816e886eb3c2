/*
 * Holds the settings of a multileader style and finds or creates the styles of a drawing. Setters
 * ask for write access before they store, and the ones that take a size or a count reject bad
 * values first. The style refers to a text style and a block by id; copying takes those ids as
 * they are, and translateIds() later maps them through an id mapping. The database part looks up
 * the style dictionary under the named objects dictionary, and its non-const methods create that
 * dictionary with a Standard style when it is absent.
 */
#include "DbMLeaderStyle.h"
#include "DbIdMapping.h"

ODRX_DEFINE_MEMBERS2(OdDbMLeaderStyle, OdDbObject, L"MLEADERSTYLE")

OdDbMLeaderStyle::OdDbMLeaderStyle() {
  // ByBlock makes text, block and leader line take the colour of the block reference they are
  // drawn in, until a setter gives them their own.
  m_textColor.setColorMethod(OdCmEntityColor::kByBlock);
  m_blockColor.setColorMethod(OdCmEntityColor::kByBlock);
  m_lineColor.setColorMethod(OdCmEntityColor::kByBlock);
}

// Generates setters for fields stored without a range check. A field with limits needs a
// handwritten setter like the ones below, since this macro would store any value.
#define KY_SETTER(Name, Type, member) \
  void OdDbMLeaderStyle::Name(Type value) { \
    assertWriteEnabled();                   \
    member = value;                         \
  }
KY_SETTER(setName, const OdString&, m_name)
KY_SETTER(setDescription, const OdString&, m_description)
KY_SETTER(setLeaderLineType, LeaderType, m_leaderType)
KY_SETTER(setContentType, ContentType, m_contentType)
KY_SETTER(setFirstSegmentAngleConstraint, SegmentAngleType, m_firstAngle)
KY_SETTER(setSecondSegmentAngleConstraint, SegmentAngleType, m_secondAngle)
KY_SETTER(setEnableDogleg, bool, m_dogleg)
KY_SETTER(setLeaderLineColor, const OdCmColor&, m_lineColor)
KY_SETTER(setTextAttachmentDirection, TextAttachmentDirection, m_attachDirection)
KY_SETTER(setTextAlignmentType, TextAlignmentType, m_alignment)
KY_SETTER(setTextColor, const OdCmColor&, m_textColor)
KY_SETTER(setTextStyleId, const OdDbObjectId&, m_textStyle)
KY_SETTER(setBlockId, const OdDbObjectId&, m_block)
KY_SETTER(setBlockColor, const OdCmColor&, m_blockColor)
KY_SETTER(setBlockConnectionType, BlockConnectionType, m_blockConnection)
KY_SETTER(setAnnotative, bool, m_annotative)
#undef KY_SETTER

namespace {
// Sizes are finite and not negative; anything else throws, so a style never holds a size that
// cannot be drawn.
double checkedSize(double value) {
  // The negated comparison also catches NaN, for which every comparison is false; value < 0.0
  // would let it through. The upper bound stops infinity: 0 and 2.5 pass, while -1, NaN and 1e101
  // throw.
  if (!(value >= 0.0) || value > 1e100) throw OdError(eInvalidInput);
  return value;
}
}  // namespace

void OdDbMLeaderStyle::setMaxLeaderSegmentsPoints(int points) {
  // Zero is accepted. The check precedes assertWriteEnabled(), so a rejected count leaves the
  // style untouched.
  if (points < 0) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_maxPoints = points;
}
void OdDbMLeaderStyle::setDoglegLength(double length) {
  checkedSize(length);
  assertWriteEnabled();
  m_doglegLength = length;
}
void OdDbMLeaderStyle::setLandingGap(double gap) {
  checkedSize(gap);
  assertWriteEnabled();
  m_landingGap = gap;
}
void OdDbMLeaderStyle::setArrowSize(double size) {
  checkedSize(size);
  assertWriteEnabled();
  m_arrowSize = size;
}
void OdDbMLeaderStyle::setTextHeight(double height) {
  // A text is never 0 high: the style's text could not be made.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  // The test above has already refused zero, negatives and NaN; this call adds the upper limit, so
  // 1e101 throws here.
  checkedSize(height);
  assertWriteEnabled();
  m_textHeight = height;
}
void OdDbMLeaderStyle::setScale(double scale) {
  checkedSize(scale);
  assertWriteEnabled();
  m_scale = scale;
}

// Any direction other than right, top or bottom reads the left value. setTextAttachmentType() has
// the same default, so what is set for a direction is what is read back for it.
OdDbMLeaderStyle::TextAttachmentType OdDbMLeaderStyle::textAttachmentType(LeaderDirectionType direction) const {
  switch (direction) {
    case kRightLeader: return m_attachRight;
    case kTopLeader: return m_attachTop;
    case kBottomLeader: return m_attachBottom;
    default: return m_attachLeft;
  }
}

void OdDbMLeaderStyle::setTextAttachmentType(TextAttachmentType type, LeaderDirectionType direction) {
  assertWriteEnabled();
  switch (direction) {
    case kRightLeader: m_attachRight = type; break;
    case kTopLeader: m_attachTop = type; break;
    case kBottomLeader: m_attachBottom = type; break;
    default: m_attachLeft = type; break;
  }
}

// Builds a new text on each call from the stored contents, height and text style, so changing the
// result does not change the style.
OdDbMTextPtr OdDbMLeaderStyle::defaultMText() const {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(m_defaultText);
  text->setTextHeight(m_textHeight);
  if (!m_textStyle.isNull()) text->setTextStyle(m_textStyle);
  return text;
}

// Keeps only the contents of the text. Its height and text style are dropped, because
// defaultMText() takes those from the style's own fields. Null clears the default text.
void OdDbMLeaderStyle::setDefaultMText(const OdDbMText* text) {
  assertWriteEnabled();
  m_defaultText = text ? text->contents() : OdString();
}

// Fields are copied one by one, so a field added to the class must be added here too, or the copy
// silently keeps its old value.
void OdDbMLeaderStyle::copyFrom(const OdRxObject* other) {
  OdDbObject::copyFrom(other);
  const OdDbMLeaderStyle* src = dynamic_cast<const OdDbMLeaderStyle*>(other);
  if (!src) throw OdError(eNotThatKindOfClass);
  m_name = src->m_name;
  m_description = src->m_description;
  m_leaderType = src->m_leaderType;
  m_contentType = src->m_contentType;
  m_maxPoints = src->m_maxPoints;
  m_firstAngle = src->m_firstAngle;
  m_secondAngle = src->m_secondAngle;
  m_dogleg = src->m_dogleg;
  m_doglegLength = src->m_doglegLength;
  m_landingGap = src->m_landingGap;
  m_arrowSize = src->m_arrowSize;
  m_lineColor = src->m_lineColor;
  m_attachDirection = src->m_attachDirection;
  m_attachLeft = src->m_attachLeft;
  m_attachRight = src->m_attachRight;
  m_attachTop = src->m_attachTop;
  m_attachBottom = src->m_attachBottom;
  m_alignment = src->m_alignment;
  m_textColor = src->m_textColor;
  m_textStyle = src->m_textStyle;
  m_textHeight = src->m_textHeight;
  m_defaultText = src->m_defaultText;
  m_block = src->m_block;
  m_blockColor = src->m_blockColor;
  m_blockConnection = src->m_blockConnection;
  m_scale = src->m_scale;
  m_annotative = src->m_annotative;
}

// Reports the same two ids that translateIds() maps; a new id field belongs in both.
void OdDbMLeaderStyle::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  if (!m_textStyle.isNull()) ids.append(m_textStyle);
  if (!m_block.isNull()) ids.append(m_block);
}

void OdDbMLeaderStyle::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  assertWriteEnabled();
  m_textStyle = idMap.translate(m_textStyle);
  m_block = idMap.translate(m_block);
}

// --- the drawing's multileader styles -----------------------------------------------------------------

#include "DbDatabase.h"
#include "DbDictionary.h"

namespace {
const OdChar* const kStyleDictionary = L"ACAD_MLEADERSTYLE";
const OdChar* const kStandard = L"Standard";
}  // namespace

OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool createIfNotFound) const {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(getNamedObjectsDictionaryId().openObject());
  if (nod.isNull()) return OdDbObjectId();
  OdDbObjectId id = nod->getAt(kStyleDictionary);
  if (!id.isNull() || !createIfNotFound) return id;
  // The cast selects the non-const overload, which does the creating. Without it this call would
  // resolve to this same method and recurse without end.
  return const_cast<OdDbDatabase*>(this)->getMLeaderStyleDictionaryId(true);
}

OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool createIfNotFound) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(getNamedObjectsDictionaryId().openObject());
  if (nod.isNull()) return OdDbObjectId();
  OdDbObjectId id = nod->getAt(kStyleDictionary);
  if (!id.isNull() || !createIfNotFound) return id;
  // The dictionary was opened just to look up the entry, and adding one needs write access, so it
  // is upgraded only once creation is certain.
  nod->upgradeOpen();
  OdDbDictionaryPtr styles = OdDbDictionary::createObject();
  id = nod->setAt(kStyleDictionary, styles.get());
  OdDbMLeaderStylePtr standard = OdDbMLeaderStyle::createObject();
  standard->setName(kStandard);
  // Gives the new style a text style, so that defaultMText() has one to apply.
  standard->setTextStyleId(getTextStyleStandardId());
  styles->setAt(kStandard, standard.get());
  return id;
}

// Falls back to the Standard entry when the current style is null or erased. This const form
// passes false and so never creates the dictionary; the non-const one passes true.
OdDbObjectId OdDbDatabase::mleaderstyle() const {
  const OdDbObjectId current = getCMLEADERSTYLE();
  if (!current.isNull() && !current.isErased()) return current;
  OdDbDictionaryPtr styles = OdDbDictionary::cast(getMLeaderStyleDictionaryId(false).openObject());
  return styles.isNull() ? OdDbObjectId() : styles->getAt(kStandard);
}

OdDbObjectId OdDbDatabase::mleaderstyle() {
  const OdDbObjectId current = getCMLEADERSTYLE();
  if (!current.isNull() && !current.isErased()) return current;
  OdDbDictionaryPtr styles = OdDbDictionary::cast(getMLeaderStyleDictionaryId(true).openObject());
  return styles.isNull() ? OdDbObjectId() : styles->getAt(kStandard);
}
