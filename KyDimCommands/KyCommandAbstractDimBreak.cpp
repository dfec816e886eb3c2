// Break records: where a dimension or multileader is drawn with gaps. The record ("ACAD_BREAKDATA"
// in the object's extension dictionary) gathers one break reference per break; it reacts to the
// objects that break the object (automatic breaks) or to the object itself (two-point breaks).
#include "KyCommandAbstractDim.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbBreakData.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbDimension.h"
#include "DbEllipse.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbMLeader.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "DbRotatedDimension.h"
#include "DbSpline.h"
#include "DbTable.h"
#include "DbText.h"
#include "DbXline.h"
#include <algorithm>

namespace {

const OdChar* const kBreakDataKey = L"ACAD_BREAKDATA";
// Line index of a break that applies to every line of the object, and of a line that is neither
// extension line.
constexpr OdInt32 kAllLines = -1;
constexpr OdInt32 kFirstExtensionLine = 0;
constexpr OdInt32 kSecondExtensionLine = 1;
constexpr OdInt32 kOtherLine = 3;
// A manual break runs between two points.
constexpr size_t kManualBreakPoints = 2;

bool isUnconstrainedDimension(const OdDbObject* object) {
  const OdDbDimension* dimension = dynamic_cast<const OdDbDimension*>(object);
  return dimension && !dimension->isConstraintDynamic();
}

// A dimension that the object already breaks: its own break record reacts to the object.
bool isBrokenBy(const OdDbObject* candidate, const OdDbObject* object) {
  if (!isUnconstrainedDimension(candidate) || candidate->extensionDictionary().isNull()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(candidate->extensionDictionary().openObject().get());
  const OdDbObjectId recordId = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(kBreakDataKey);
  return !recordId.isNull() && object->hasPersistentReactor(recordId);
}

// Tables never break; nor does a dimension that the object breaks, so that two dimensions never
// break each other.
OdDbObjectIdArray candidateBreakers(const OdDbObjectIdArray& breakers, const OdDbObject* object) {
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : breakers) {
    OdDbObjectPtr candidate = id.openObject();
    if (!candidate.isNull() && (isBrokenBy(candidate.get(), object) || candidate->isKindOf(OdDbTable::desc())))
      continue;
    kept.append(id);
  }
  return kept;
}

bool canBreak(const OdDbObject* breaker) {
  static OdRxClass* const kBreakerClasses[] = {
      OdDbDimension::desc(), OdDbLeader::desc(),  OdDbLine::desc(),           OdDbCircle::desc(),
      OdDbArc::desc(),       OdDbSpline::desc(),  OdDbEllipse::desc(),        OdDbPolyline::desc(),
      OdDbText::desc(),      OdDbMText::desc(),   OdDbBlockReference::desc(), OdDbXline::desc(),
      OdDbRay::desc(),       OdDbMLeader::desc(),
  };
  if (dynamic_cast<const OdDbDimension*>(breaker) && !isUnconstrainedDimension(breaker)) return false;
  return std::any_of(std::begin(kBreakerClasses), std::end(kBreakerClasses),
                     [breaker](OdRxClass* cls) { return breaker->isKindOf(cls); });
}

OdDbBreakPointRefPtr crossingBreak(const OdDbObjectId& breaker) {
  OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
  ref->setPointType(OdDbBreakPointRef::kDynamic);
  ref->setLineIndex(kAllLines);
  OdDbObjectIdArray ids;
  ids.append(breaker);
  ref->setBreakPointId(OdDbXrefFullSubentPath(ids, OdHandleArray(), OdDbSubentId(OdDb::kEdgeSubentType, 0)));
  return ref;
}

// The dimension's block as it draws now: rebuilt first when it has none yet or is behind what it
// draws (its style changed since the block was written).
OdDbBlockTableRecordPtr blockOf(OdDbDimension* dimension) {
  if (!dimension->isWriteEnabled()) dimension->upgradeOpen();
  dimension->recomputeDimBlock(false);
  return dimension->dimBlock(OdDb::kForRead);
}

// The block's line closest to the point; the first of equally close lines wins.
OdDbLinePtr closestLine(const OdDbBlockTableRecord* block, const OdGePoint3d& point) {
  OdDbLinePtr best;
  double bestDistance = -1.0;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbLinePtr line = OdDbLine::cast(it->objectId().openObject().get());
    OdGePoint3d onLine;
    if (line.isNull() || line->getClosestPointTo(point, onLine, false) != eOk) continue;
    const double distance = point.distanceTo(onLine);
    if (bestDistance < 0.0 || distance < bestDistance) {
      best = line;
      bestDistance = distance;
    }
  }
  return best;
}

void extensionLinePoints(const OdDbDimension* dimension, OdGePoint3d& x1, OdGePoint3d& x2) {
  if (const OdDbRotatedDimension* rotated = dynamic_cast<const OdDbRotatedDimension*>(dimension)) {
    x1 = rotated->xLine1Point();
    x2 = rotated->xLine2Point();
  } else if (const OdDbAlignedDimension* aligned = dynamic_cast<const OdDbAlignedDimension*>(dimension)) {
    x1 = aligned->xLine1Point();
    x2 = aligned->xLine2Point();
  }
}

// Which line of the dimension a two-point break starting at point lies on. An extension line of the
// block starts DIMEXO x DIMSCALE (the block's offset) away from its definition point, towards the
// dimension line; moving its start back by that offset finds the definition point again.
OdInt32 breakLineIndex(OdDbDimension* dimension, const OdGePoint3d& point) {
  OdDbBlockTableRecordPtr block = blockOf(dimension);
  OdDbLinePtr line = block.isNull() ? OdDbLinePtr() : closestLine(block.get(), point);
  if (line.isNull()) return kAllLines;
  OdGePoint3d x1, x2;
  extensionLinePoints(dimension, x1, x2);
  const OdGePoint3d s = line->startPoint(), e = line->endPoint();
  OdGeVector3d d = s - e;
  if (!d.isZeroLength(OdGeContext::gTol)) d.normalize(OdGeContext::gTol);
  const double scale = dimension->dimscale() > 0.0 ? dimension->dimscale() : 1.0;
  const OdGePoint3d origin = s + d * (dimension->dimexo() * scale);
  if (origin.isEqualTo(x1, OdGeContext::gTol) || e.isEqualTo(x1, OdGeContext::gTol)) return kFirstExtensionLine;
  if (origin.isEqualTo(x2, OdGeContext::gTol) || e.isEqualTo(x2, OdGeContext::gTol)) return kSecondExtensionLine;
  return kOtherLine;
}

void addReactorOnce(OdDbObject* object, const OdDbObjectId& recordId) {
  if (!object->hasPersistentReactor(recordId)) object->addPersistentReactor(recordId);
}

}  // namespace

bool CKyCommandAbstractDim::getDimBreakDict(OdSmartPtr<OdDbObject> object, OdSmartPtr<OdDbBreakData>& record,
                                            OdDbObjectId& recordId) {
  if (!object->isWriteEnabled()) object->upgradeOpen();
  if (!object->extensionDictionary().isNull()) {
    OdDbDictionaryPtr dictionary = object->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    recordId = dictionary->getAt(kBreakDataKey);
    record = OdDbBreakData::cast(recordId.openObject(OdDb::kForWrite).get());
    if (!record.isNull()) return true;
  }
  // No record yet, or the key holds something that is none: a new record takes the key.
  object->createExtensionDictionary();
  OdDbDictionaryPtr dictionary = object->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  record = OdDbBreakData::createObject();
  record->setDimObjId(object->objectId());
  recordId = dictionary->setAt(kBreakDataKey, record.get());
  return !recordId.isNull();
}

bool CKyCommandAbstractDim::writeDimBreakAuto(OdSmartPtr<OdDbObject> object, OdDbObjectIdArray breakers, int& count,
                                              OdDbObjectIdArray& touched) {
  const OdDbObjectIdArray candidates = candidateBreakers(breakers, object.get());
  OdDbBreakDataPtr record;
  OdDbObjectId recordId;
  getDimBreakDict(object, record, recordId);
  bool first = true;
  for (const OdDbObjectId& id : candidates) {
    OdDbObjectPtr breaker = id.openObject();
    if (breaker.isNull() || !canBreak(breaker.get())) continue;
    // A breaker is recorded wholly (its reference and the reactor on it) or not at all.
    breaker = id.openObject(OdDb::kForWrite);
    if (breaker.isNull()) continue;
    if (first) {
      ++count;
      if (!std::count(touched.begin(), touched.end(), object->objectId())) touched.append(object->objectId());
      first = false;
    }
    record->addBreakPointRef(crossingBreak(id));
    addReactorOnce(breaker.get(), recordId);
  }
  return true;
}

bool CKyCommandAbstractDim::writeDimBreakManual(OdSmartPtr<OdDbObject> object, CAssocPointInfoArray points,
                                                int& count) {
  if (object.isNull() || points.size() < kManualBreakPoints) return true;
  OdDbBreakDataPtr record;
  OdDbObjectId recordId;
  getDimBreakDict(object, record, recordId);
  OdInt32 lineIndex = kAllLines;
  if (OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(object.get()))
    lineIndex = breakLineIndex(dimension, points[0].point);
  OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
  ref->setPointType(OdDbBreakPointRef::kStatic2Point);
  ref->setLineIndex(lineIndex);
  ref->setBreakPoint(points[0].point);
  ref->setBreakPoint2(points[1].point);
  ++count;
  record->addBreakPointRef(ref);
  addReactorOnce(object.get(), recordId);
  return true;
}
