#include "DbDimension.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "../db/DbDatabaseImpl.h"
#include "DbIdMapping.h"
#include "DimAssocOwner.h"
#include "DimBuild.h"
#include "DimGeom.h"
#include "../ent/ContentDigest.h"
#include <algorithm>
#include <cmath>
#include <vector>

using namespace OdDbDimGeom;

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)

OdDbDimension::OdDbDimension() = default;
OdDbDimension::~OdDbDimension() = default;

void OdDbDimension::dataChanged() {
  assertWriteEnabled();
  m_blockStale = true;
}

void OdDbDimension::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = normal;
  requireFinite(OdGePoint3d::kOrigin + n);
  if (n.isZeroLength()) throw OdError(eInvalidInput);
  dataChanged();
  m_dim.normal = n.normalize();
}

void OdDbDimension::setElevation(double elevation) {
  requireFinite(elevation);
  dataChanged();
  m_dim.elevation = elevation;
}

void OdDbDimension::setHorizontalRotation(double angle) {
  requireFinite(angle);
  dataChanged();
  m_dim.horizontalRotation = angle;
}

// ---------------------------------------------------------------------------------------------
// Text

void OdDbDimension::setDimensionText(const OdString& text) {
  dataChanged();
  m_dim.text = text;
}

OdGePoint3d OdDbDimension::textPosition() const {
  if (m_dim.useUserTextPosition) return m_dim.userTextPosition;
  if (refreshPieces()) return m_layoutTextPosition;
  OdDbDimGraphics g;
  buildGraphicsFresh(g);
  return g.hasText ? g.textPosition : m_layoutTextPosition;
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position) {
  requireFinite(position);
  dataChanged();
  m_dim.userTextPosition = position;
  carryLineWithText();
}

void OdDbDimension::useSetTextPosition() {
  dataChanged();
  m_dim.useUserTextPosition = true;
  carryLineWithText();
}

void OdDbDimension::carryLineWithText() {
  if (!m_dim.useUserTextPosition) return;
  OdDbDimBuildContext ctx;
  readContext(ctx);
  if (OdDbDimBuild::textCarriesLine(ctx)) carryLineToText(ctx);
}

void OdDbDimension::useDefaultTextPosition() {
  dataChanged();
  m_dim.useUserTextPosition = false;
}

void OdDbDimension::setTextRotation(double angle) {
  requireFinite(angle);
  dataChanged();
  m_dim.textRotation = angle;
}

OdDbMText::AttachmentPoint OdDbDimension::textAttachment() const {
  return static_cast<OdDbMText::AttachmentPoint>(m_dim.textAttachment);
}

void OdDbDimension::setTextAttachment(OdDbMText::AttachmentPoint attachment) {
  if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight) throw OdError(eInvalidInput);
  dataChanged();
  m_dim.textAttachment = static_cast<OdInt16>(attachment);
}

void OdDbDimension::setTextLineSpacingFactor(double factor) {
  if (!(factor >= 0.25 && factor <= 4.0)) throw OdError(eInvalidInput);
  dataChanged();
  m_dim.textLineSpacingFactor = factor;
}

void OdDbDimension::setConstraintDynamic(bool dynamic) {
  dataChanged();
  m_dim.constraintDynamic = dynamic;
}

OdResult OdDbDimension::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(assocPoint(0), m_dim.normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbDimension::setAnnotative(bool annotative) {
  dataChanged();
  m_dim.annotative = annotative;
}

void OdDbDimension::formatMeasurement(OdString& formatted, double measurement, const OdString& dimensionText) const {
  formatted = OdDbDimBuild::formatText(textFormat(), textKind(), measurement, dimensionText);
}

OdString OdDbDimension::shownMeasurement() const {
  return OdDbDimBuild::formatValue(textFormat(), textKind(), measurement(), OdString());
}

OdString OdDbDimension::plainShownMeasurement() const {
  return OdDbDimBuild::formatPlainValue(textFormat(), textKind(), measurement());
}

OdString OdDbDimension::editableText() const {
  return OdDbDimBuild::formatValue(textFormat(), textKind(), measurement(), m_dim.text);
}

DimFormatVars OdDbDimension::textFormat() const {
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  return OdDbDimBuild::readFormat(vars, isShownInLayout(vars.lfac));
}

bool OdDbDimension::isShownInLayout(double lfac) const {
  if (lfac >= 0.0) return false;
  if (!isDBRO()) {
    const OdDbDatabase* db = dimensionStyle().database();
    return db && !db->getTILEMODE();
  }
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId().openObject().get());
  return !owner.isNull() && owner->isLayout() && ownerId() != database()->getModelSpaceId();
}

// ---------------------------------------------------------------------------------------------
// Block

void OdDbDimension::readContext(OdDbDimBuildContext& ctx) const {
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  ctx.common = &m_dim;
  OdDbDimBuild::readVars(vars, ctx);
  ctx.text = OdDbDimBuild::formatText(OdDbDimBuild::readFormat(vars, isShownInLayout(vars.lfac)), textKind(), measurement(), m_dim.text);
}

void OdDbDimension::buildGraphicsFresh(OdDbDimGraphics& g) const {
  // A linear dimension has seven pieces: one allocation for them rather than a growing array.
  constexpr unsigned kUsualPieces = 8;
  g.pieces.reserve(kUsualPieces);
  g.lines.reserve(kUsualPieces);
  OdDbDimBuildContext ctx;
  readContext(ctx);
  buildGraphics(ctx, g);
  OdDbDimBuild::applyBreaks(g, *this, breakSize(database(), ctx.scale));
}

double OdDbDimension::breakSize(const OdDbDatabase* db, double dimScale) {
  // A dimension outside a drawing has no breaks to draw; the drawing's default stands for it.
  constexpr double kDefaultBreak = 0.125;
  return (db ? db->getDIMBREAK() : kDefaultBreak) * dimScale;
}

void OdDbDimension::recomputeDimBlock(bool forceUpdate) {
  if (!forceUpdate && !m_blockStale && !m_recordBehind && (!isDBRO() || !m_blockId.isNull())) return;
  assertWriteEnabled(false, false);  // journalled and marked modified below, once something changes
  OdDbDimGraphics g;
  buildGraphicsFresh(g);
  // Most rebuilds of a whole drawing (a verify, a style change that leaves most dimensions as they
  // were) give what the block holds: the block, its entities and the last pieces are then left
  // untouched, not even read, which on a large drawing is most of the cost. A dimension outside the
  // drawing (a preview) has no block and is not digested.
  const bool resident = isDBRO();
  OdDbContentDigest digest;
  digest.add(static_cast<OdUInt64>(g.pieces.size()));
  bool digested = resident;
  for (unsigned i = 0; i < g.pieces.size() && digested; ++i) digested = g.pieces[i]->digestContents(digest);
  const OdUInt64 words[2] = {digest.first(), digest.second()};
  const bool blockCurrent = digested && blockHolds(words);
  const bool textStays = !g.hasText || (g.textPosition.x == m_layoutTextPosition.x &&
                                        g.textPosition.y == m_layoutTextPosition.y &&
                                        g.textPosition.z == m_layoutTextPosition.z);
  if (blockCurrent && textStays && !m_blockStale) {  // nothing of the dimension changes
    m_recordBehind = false;
    return;
  }
  assertWriteEnabled();
  if (g.hasText) m_layoutTextPosition = g.textPosition;
  m_blockStale = false;
  if (blockCurrent) {
    m_recordBehind = false;
    return;
  }
  m_pieces = g.pieces;
  m_extensionPieces = extensionPiecesOf(g);
  m_blockEditsAtSync = kBlockNotWritten;  // until the block is written
  if (!resident) return;
  syncBlockRecord();
  m_recordBehind = false;
  if (digested) {
    m_blockDigest[0] = words[0];
    m_blockDigest[1] = words[1];
  } else {
    m_blockEditsAtSync = kBlockNotWritten;  // undigested pieces are written at every rebuild
  }
}

bool OdDbDimension::blockHolds(const OdUInt64 (&digest)[2]) const {
  if (m_blockEditsAtSync == kBlockNotWritten || m_blockId.isNull() || !isDBRO()) return false;
  return m_blockEditsAtSync == database()->impl()->dimBlockEdits() && digest[0] == m_blockDigest[0] &&
         digest[1] == m_blockDigest[1];
}

bool OdDbDimension::refreshPieces() const {
  if (!m_blockStale) return true;
  if (!isDBRO()) return false;
  // Drawn once after a change, not at every draw: a style's change leaves each of its dimensions
  // stale, and a large drawing draws, picks and snaps them many times before they are closed.
  OdDbDimGraphics g;
  buildGraphicsFresh(g);
  m_pieces = g.pieces;
  m_extensionPieces = extensionPiecesOf(g);
  if (g.hasText) m_layoutTextPosition = g.textPosition;
  m_blockStale = false;
  m_recordBehind = true;
  return true;
}

bool OdDbDimension::subDimStyleChanged(const OdDbObjectId& style) {
  if (!OdDbDimStyledEntity::subDimStyleChanged(style)) return false;
  m_blockStale = true;
  return true;
}

OdArray<OdDbEntityPtr> OdDbDimension::currentPieces(std::vector<bool>* extension) const {
  if (refreshPieces()) {
    if (extension) *extension = m_extensionPieces;
    return m_pieces;
  }
  OdDbDimGraphics g;
  buildGraphicsFresh(g);
  if (extension) *extension = extensionPiecesOf(g);
  return g.pieces;
}

std::vector<bool> OdDbDimension::extensionPiecesOf(const OdDbDimGraphics& g) {
  std::vector<bool> extension(g.pieces.size(), false);
  for (size_t i = 0; i < g.lines.size() && i < extension.size(); ++i)
    extension[i] = g.lines[i] == DimBreakLine::kExtLine1 || g.lines[i] == DimBreakLine::kExtLine2;
  return extension;
}

OdDbBlockTableRecordPtr OdDbDimension::dimBlock(OdDb::OpenMode mode) const {
  if (m_blockId.isNull()) return OdDbBlockTableRecordPtr();
  return OdDbBlockTableRecord::cast(m_blockId.openObject(mode).get());
}

OdGeMatrix3d OdDbDimension::dimBlockTransform() const { return OdGeMatrix3d::kIdentity; }

// ---------------------------------------------------------------------------------------------
// Association

OdResult OdDbDimension::followAssocPoints(const OdIntArray& slots, const OdGePoint3dArray& points) {
  if (slots.size() != points.size() || slots.isEmpty()) return eInvalidInput;
  for (unsigned i = 0; i < slots.size(); ++i) {
    if (slots[i] < 0 || slots[i] >= assocPointCount()) return eInvalidInput;
    requireFinite(points[i]);
  }
  OdGePoint3d before[kMaxAssocPoints];
  for (int i = 0; i < assocPointCount() && i < kMaxAssocPoints; ++i) before[i] = assocPoint(i);
  OdGeVector3d offset;
  const bool together = movedTogether(slots, points, offset);
  std::vector<unsigned> order(slots.size());
  for (unsigned i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return slots[a] > slots[b]; });
  for (unsigned i : order) setAssocPoint(slots[i], points[i]);
  if (together) {
    translateDependentPoints(offset);
    if (m_dim.useUserTextPosition) m_dim.userTextPosition += offset;
  } else {
    carryDependentPoints(slots, before, m_dim.useUserTextPosition ? &m_dim.userTextPosition : nullptr);
  }
  recomputeDimBlock(true);
  return eOk;
}

bool OdDbDimension::movedTogether(const OdIntArray& slots, const OdGePoint3dArray& points, OdGeVector3d& offset) const {
  for (int slot = 0; slot < assocPointCount(); ++slot)
    if (!slots.contains(slot)) return false;
  offset = points[0] - assocPoint(slots[0]);
  for (unsigned i = 1; i < slots.size(); ++i)
    if (!(points[i] - assocPoint(slots[i])).isEqualTo(offset)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Entity behaviour

namespace {
// An angle in the plane of normal n, turned by a half turn when its direction reads right to left
// (or downwards) against `reference`, a direction in space.
double readableAngle(double angle, const OdGeVector3d& n, const OdGeVector3d& reference) {
  const OdGeVector3d x = odgeArbitraryXAxis(n), y = n.crossProduct(x);
  const OdGeVector2d ref(reference.dotProduct(x), reference.dotProduct(y)), d = unitAt(angle);
  if (ref.isZeroLength() || readable(d, ref).dotProduct(d) > 0.0) return angle;
  return angle > 0.0 ? angle - Oda::kPi : angle + Oda::kPi;
}
}  // namespace

OdGeVector3d OdDbDimension::userTextLift(const OdDbDimBuildContext&) const { return OdGeVector3d(); }

OdGeVector3d OdDbDimension::userTextLift() const {
  if (!m_dim.useUserTextPosition) return OdGeVector3d();
  OdDbDimBuildContext ctx;
  readContext(ctx);
  return userTextLift(ctx);
}

OdResult OdDbDimension::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_dim.normal;
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  n.normalize();
  // The text reads as it did, seen as before: a mirror or a half turn that would leave the
  // horizontal direction (or the text's own rotation) reading right to left or downwards against
  // the horizontal direction it had turns it by a half turn, so aligned text still reads left to
  // right or upwards.
  const OdGeVector3d x = odgeArbitraryXAxis(m_dim.normal), y = m_dim.normal.crossProduct(x);
  const OdGeVector3d horizontal = x * std::cos(m_dim.horizontalRotation) - y * std::sin(m_dim.horizontalRotation);
  const double hRot = -readableAngle(transformAngle(-m_dim.horizontalRotation, xform), n, horizontal);
  const double tRot =
      m_dim.textRotation != 0.0 ? readableAngle(transformAngle(m_dim.textRotation, xform), n, horizontal) : 0.0;
  // A dimension line that follows its text stays where the transform puts it: the text stands
  // off it as the transformed dimension lifts it, which a mirror or a half turn may turn over.
  const OdGeVector3d liftBefore = xform * userTextLift();
  dataChanged();
  transformPoints(xform);  // while the normal is the old one: kinds map their angles through it
  m_dim.normal = n;
  m_dim.horizontalRotation = hRot;
  m_dim.textRotation = tRot;
  m_dim.userTextPosition.transformBy(xform);
  if (m_dim.useUserTextPosition) m_dim.userTextPosition += userTextLift() - liftBefore;
  m_layoutTextPosition.transformBy(xform);
  odDbDimAssocOwnerTransformed(this, xform);
  return eOk;
}

double OdDbDimension::transformAngle(double angle, const OdGeMatrix3d& xform) const {
  const OdGeVector3d x = odgeArbitraryXAxis(m_dim.normal), y = m_dim.normal.crossProduct(x);
  const OdGeVector3d newNormal = (xform * m_dim.normal).normal();
  const OdGeVector3d dir = xform * (x * std::cos(angle) + y * std::sin(angle));
  const OdGeVector3d nx = odgeArbitraryXAxis(newNormal), ny = newNormal.crossProduct(nx);
  const double a = std::atan2(dir.dotProduct(ny), dir.dotProduct(nx));
  return std::isfinite(a) ? a : angle;
}

OdResult OdDbDimension::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeExtents3d result;
  for (const OdDbEntityPtr& piece : currentPieces()) {
    OdGeExtents3d e;
    if (piece->getGeomExtents(e) == eOk) result.addExt(e);
  }
  if (!result.isValidExtents()) return eInvalidExtents;
  extents = result;
  return eOk;
}

OdResult OdDbDimension::explode(OdRxObjectPtrArray& entitySet) const {
  for (const OdDbEntityPtr& piece : currentPieces()) {
    OdDbEntityPtr copy = OdDbEntity::cast(piece->clone().get());
    if (copy.isNull()) continue;
    // Pieces drawn "by block" take the dimension's own properties once they stand alone.
    if (!layerId().isNull()) copy->setLayer(layerId());
    if (copy->color().isByBlock()) copy->setColor(color());
    if (copy->lineWeight() == OdDb::kLnWtByBlock) copy->setLineWeight(lineWeight());
    if (copy->linetypeId().isNull() && !linetypeId().isNull()) copy->setLinetype(linetypeId());
    entitySet.append(OdRxObjectPtr(copy.get()));
  }
  return eOk;
}

OdResult OdDbDimension::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                       const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                       OdArray<OdGePoint3d>& snapPoints) const {
  // Snaps ignore the extension lines, as CAD hosts let them: a point snapped near the geometry an
  // extension line starts from finds that geometry, not the line's end DIMEXO off it.
  std::vector<bool> extension;
  const OdArray<OdDbEntityPtr> pieces = currentPieces(&extension);
  for (unsigned i = 0; i < pieces.size(); ++i)
    if (i >= extension.size() || !extension[i])
      pieces[i]->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
  return eOk;
}

OdResult OdDbDimension::intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                                      OdGsMarker thisMarker, OdGsMarker otherMarker) const {
  if (!other) return eNullEntityPointer;
  for (const OdDbEntityPtr& piece : currentPieces())
    if (!OdDbMText::cast(piece.get())) piece->intersectWith(other, type, points, thisMarker, otherMarker);
  return eOk;
}

double OdDbDimension::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  for (const OdDbEntityPtr& piece : currentPieces()) {
    const double d = piece->pickDistance(point, viewDir, nullptr);
    if (d >= 0.0 && (best < 0.0 || d < best)) best = d;
  }
  if (marker) *marker = 0;
  return best;
}

bool OdDbDimension::worldDraw(OdGiWorldDraw* wd) const {
  if (!wd) return true;
  for (const OdDbEntityPtr& piece : currentPieces()) wd->geometry().draw(piece.get());
  return true;
}

void OdDbDimension::copyFrom(const OdRxObject* other) {
  OdDbEntity::copyFrom(other);
  const OdDbDimension* src = dynamic_cast<const OdDbDimension*>(other);
  if (!src) return;
  m_dim = src->m_dim;
  copyStyleFrom(*src);
  m_pieces = src->m_pieces;  // shared: pieces never change once built
  m_extensionPieces = src->m_extensionPieces;
  m_layoutTextPosition = src->m_layoutTextPosition;
  m_blockStale = src->m_blockStale;
  m_recordBehind = src->m_recordBehind;
  m_blockEditsAtSync = kBlockNotWritten;  // a copy, or a state restored by undo, writes its block afresh
}

void OdDbDimension::subClose() {
  OdDbEntity::subClose();
  if (!isDBRO() || isErased() || !isWriteEnabled() || (!m_blockStale && !m_recordBehind && !m_blockId.isNull()))
    return;
  try {
    recomputeDimBlock(true);
  } catch (const OdError&) {
    // A close cannot report: the block stays stale and the next recompute builds it.
  }
}
