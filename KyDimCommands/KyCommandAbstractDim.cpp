// Set-up, appending and text of new dimensions, and the associated point prompt.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimInputReactor.h"
#include "KyDimSubStyles.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyObjectAnnotationContext.h"
#include "KyUserIO.h"
#include "DbBlockTableRecord.h"
#include "DbDimension.h"
#include "DbDimStyleTableRecord.h"
#include "Ge/GePlane.h"
#include <QString>

namespace {

// Units that show feet and inches (DIMLUNIT 3 engineering, 4 architectural) take the feet-and-inches
// bits of DIMZIN (bit 0, bit 1): engineering text always gets bit 0, architectural text gets both
// when DIMZIN sets neither.
constexpr int kLunitEngineering = 3;
constexpr int kLunitArchitectural = 4;
constexpr int kZinBit0 = 1;
constexpr int kZinBit1 = 2;
// The zero-suppression bits of DIMZIN that the formatter reads.
constexpr int kZinFormatterBits = 0xFF;

// Bits are only added, never cleared. Architectural: 0 becomes 3 and 8 becomes 11, but 1 stays 1
// because one of the two low bits is already set. Engineering: 2 becomes 3. Other units return zin
// unchanged.
int zeroSuppressionFlags(int lunit, int zin) {
  if (lunit == kLunitEngineering) return zin | kZinBit0;
  if (lunit == kLunitArchitectural && (zin & (kZinBit0 | kZinBit1)) == 0) return zin | kZinBit0 | kZinBit1;
  return zin;
}

// A null id, or an object that is no symbol table record, gives an empty name instead of failing.
CKyString recordName(const OdDbObjectId& id) {
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record.isNull() ? CKyString() : CKyString(record->getName());
}

// Detaches the reactor from the document's input-point manager however the prompt ends.
class ReactorAttachment {
public:
  // Both pointers are borrowed and must outlive this object. The manager is used unchecked here
  // and in the destructor, so the caller tests it for null first.
  ReactorAttachment(CKyDocument* document, CKyInputContextReactor* reactor) : m_document(document), m_reactor(reactor) {
    m_document->GetInputPointManager()->AddInputContextReactor(m_reactor);
  }
  ~ReactorAttachment() { m_document->GetInputPointManager()->RemoveInputContextReactor(m_reactor); }
  // A copy would remove the same reactor a second time when it is destroyed.
  ReactorAttachment(const ReactorAttachment&) = delete;
  ReactorAttachment& operator=(const ReactorAttachment&) = delete;

private:
  CKyDocument* m_document;
  CKyInputContextReactor* m_reactor;
};

}  // namespace

std::multimap<int, OdRxClass*> CKyCommandAbstractDim::getClassMap() { return KyDimSubStyles::classes(); }

// The child is looked up by the name of the current style and the entity's kind. When there is
// none, the entity keeps the style it has.
void CKyCommandAbstractDim::setSpecificDimStyle(OdSmartPtr<OdDbEntity> entity, OdSmartPtr<CKyDatabase> database) {
  if (entity.isNull() || database.isNull()) return;
  const int kind = KyDimSubStyles::kindOf(entity.get());
  const OdDbObjectId child =
      KyDimSubStyles::findChild(database.get(), recordName(database->getDIMSTYLE()).qstring(), kind);
  if (!child.isNull()) KyDimSubStyles::setStyleOf(entity.get(), child);
}

void CKyCommandAbstractDim::initDimensionBasic(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                               const OdGeMatrix3d& ucsToWorld) {
  // The defaults come first so that they cannot overwrite the values and the child style set
  // below.
  dimension->setDatabaseDefaults(database.get(), false);
  const OdGeVector3d zAxis = ucsToWorld.getCsZAxis();
  dimension->setNormal(zAxis);
  const OdGePlane ucsPlane(ucsToWorld.getCsOrigin(), zAxis);
  // The elevation is the UCS plane's distance from the world origin along the normal. With the UCS
  // origin at (0, 0, 5) and Z up, the world origin lies at -5 from the plane, and the negation
  // gives 5.
  dimension->setElevation(-ucsPlane.signedDistanceTo(OdGePoint3d::kOrigin));
  dimension->setHorizontalRotation(CKyDimensionCalculator::calcUcsXAngle(ucsToWorld));
  setSpecificDimStyle(dimension, database);
}

bool CKyCommandAbstractDim::showAnnotationScaleBox(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  CKyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!database) return false;
  CKyObjectAnnotationContext::ShowAnnotationScaleBox(database->dimstyle());
  return true;
}

void CKyCommandAbstractDim::setDimensionLayer(OdDbDimension* dimension, CKyDatabase* database) {
  const OdDbObjectId layer = database->GetDimLayerId();
  // Without a usable layer id the dimension stays on the layer it already has.
  if (!layer.isNull() && layer.isValid()) dimension->setLayer(layer, true);
}

OdDbObjectId CKyCommandAbstractDim::AppendDimension(OdSmartPtr<OdDbDimension> dimension,
                                                    OdSmartPtr<CKyDatabase> database) {
  OdDbBlockTableRecordPtr block = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  if (database->getDIMASSOC() != kDimAssocExploded) {
    // The dimension is appended first because the annotative step works on its database id.
    // Settings 1 and 2 take this same path; the association record is written separately, by
    // writeDimAssoc.
    const OdDbObjectId id = block->appendOdDbEntity(dimension.get());
    CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
    return id;
  }
  // The dimension block is rebuilt before exploding, so that the pieces match the dimension's
  // present points, style and text.
  dimension->recomputeDimBlock(true);
  OdRxObjectPtrArray pieces;
  dimension->explode(pieces);
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbEntityPtr entity = OdDbEntity::cast(piece.get());
    if (!entity.isNull()) block->appendOdDbEntity(entity.get());
  }
  return OdDbObjectId();
}

CKyString CKyCommandAbstractDim::getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension,
                                                         OdSmartPtr<CKyDatabase> database, double value) {
  // The exact comparison works because callers pass the constant itself. A computed value of
  // exactly -1.0 would also be read as the request for the dimension's own measurement.
  if (value == kOwnMeasurement) return CKyString(dimension->plainShownMeasurement());
  const int zin = database->getDIMZIN() & kZinFormatterBits;
  const int lunit = database->getDIMLUNIT();
  CKyString text;
  // Without a units formatter the result is an empty text.
  if (CKyUnitsFormatter* formatter = database->GetUnitsFormatter())
    formatter->FormatLinear(text, value, lunit, database->getDIMDEC(), zeroSuppressionFlags(lunit, zin));
  return text;
}

CKyString CKyCommandAbstractDim::replaceMeasurement(CKyString measurement, CKyString text) {
  const int pos = text.find(measurement);
  if (pos < 0) return text;
  // With measurement "2.50" and text "2.50 typ", pos is 0 and the right part has 8 - 0 - 4 = 4
  // characters, which gives "<> typ".
  return text.left(pos) + CKyString("<>") + text.right(text.getLength() - pos - measurement.getLength());
}

int CKyCommandAbstractDim::GetPoint_Associative(CKyDocument* document, const CKyString& prompt,
                                                const OdGePoint3d* basePoint, const CKyString& invalidInputMessage,
                                                CAssocPointInfo& info, std::vector<CKyTracker*>* displayTrackers,
                                                CKyEdInputTracker* inputTracker, bool flag) {
  // This test must precede the attachment, which uses the input-point manager without checking it.
  if (!document || !document->GetUserIO() || !document->GetInputPointManager()) return kResultError;
  CKyDimInputReactor reactor;
  // Declared after the reactor, so it is destroyed first: the manager lets go of the reactor
  // before the reactor itself ceases to exist, on every way out.
  ReactorAttachment attachment(document, &reactor);
  const int result = document->GetUserIO()->GetPoint(prompt, nullptr, basePoint, info.point, inputTracker,
                                                     invalidInputMessage, flag, displayTrackers, nullptr);
  // The snap data is copied only for an accepted point, while the reactor still exists. On any
  // other result this step is skipped, so callers check the code before using the association in
  // info.
  if (result == kResultNormal) reactor.FillAssocPointInfo(info);
  return result;
}
