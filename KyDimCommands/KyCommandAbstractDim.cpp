// Set-up, appending and text of new dimensions, and the associated point prompt.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimInputReactor.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyObjectAnnotationContext.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbBlockTableRecord.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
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

// The "$n" suffixes of the child styles, by the kind of object they dress.
constexpr int kChildStyleLinear = 0;
constexpr int kChildStyleAngular = 2;
constexpr int kChildStyleDiameter = 3;
constexpr int kChildStyleRadius = 4;
constexpr int kChildStyleOrdinate = 6;
constexpr int kChildStyleLeader = 7;

int zeroSuppressionFlags(int lunit, int zin) {
  if (lunit == kLunitEngineering) return zin | kZinBit0;
  if (lunit == kLunitArchitectural && (zin & (kZinBit0 | kZinBit1)) == 0) return zin | kZinBit0 | kZinBit1;
  return zin;
}

CKyString recordName(const OdDbObjectId& id) {
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record.isNull() ? CKyString() : CKyString(record->getName());
}

// The name of the child style that fits the entity: the current style's name with "$n", or the
// current style's name alone when no row of the table fits.
CKyString wantedStyleName(const OdDbEntity* entity, const CKyString& current) {
  for (const auto& row : CKyCommandAbstractDim::getClassMap())
    if (entity->isKindOf(row.second)) return current + CKyString(QString("$%1").arg(row.first));
  return current;
}

OdDbObjectId findStyleExactly(CKyDatabase* database, const CKyString& name) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(database->getDimStyleTableId().openObject().get());
  if (table.isNull()) return OdDbObjectId();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (!record.isNull() && CKyString(record->getName()).compare(name) == 0) return it->getRecordId();
  }
  return OdDbObjectId();
}

void applyStyle(OdDbEntity* entity, const OdDbObjectId& style) {
  if (OdDbDimensionPtr dimension = OdDbDimension::cast(entity))
    dimension->setDimensionStyle(style);
  else if (OdDbLeaderPtr leader = OdDbLeader::cast(entity))
    leader->setDimensionStyle(style);
  else if (OdDbFcfPtr frame = OdDbFcf::cast(entity))
    frame->setDimensionStyle(style);
}

// Detaches the reactor from the document's input-point manager however the prompt ends.
class ReactorAttachment {
public:
  ReactorAttachment(CKyDocument* document, CKyInputContextReactor* reactor) : m_document(document), m_reactor(reactor) {
    m_document->GetInputPointManager()->AddInputContextReactor(m_reactor);
  }
  ~ReactorAttachment() { m_document->GetInputPointManager()->RemoveInputContextReactor(m_reactor); }
  ReactorAttachment(const ReactorAttachment&) = delete;
  ReactorAttachment& operator=(const ReactorAttachment&) = delete;

private:
  CKyDocument* m_document;
  CKyInputContextReactor* m_reactor;
};

}  // namespace

std::multimap<int, OdRxClass*> CKyCommandAbstractDim::getClassMap() {
  std::multimap<int, OdRxClass*> map;
  map.emplace(kChildStyleLinear, OdDbAlignedDimension::desc());
  map.emplace(kChildStyleLinear, OdDbRotatedDimension::desc());
  map.emplace(kChildStyleLinear, OdDbArcDimension::desc());
  map.emplace(kChildStyleAngular, OdDb3PointAngularDimension::desc());
  map.emplace(kChildStyleAngular, OdDb2LineAngularDimension::desc());
  map.emplace(kChildStyleRadius, OdDbRadialDimension::desc());
  map.emplace(kChildStyleRadius, OdDbRadialDimensionLarge::desc());
  map.emplace(kChildStyleDiameter, OdDbDiametricDimension::desc());
  map.emplace(kChildStyleOrdinate, OdDbOrdinateDimension::desc());
  map.emplace(kChildStyleLeader, OdDbLeader::desc());
  map.emplace(kChildStyleLeader, OdDbFcf::desc());
  return map;
}

void CKyCommandAbstractDim::setSpecificDimStyle(OdSmartPtr<OdDbEntity> entity, OdSmartPtr<CKyDatabase> database) {
  if (entity.isNull() || database.isNull()) return;
  const CKyString wanted = wantedStyleName(entity.get(), recordName(database->getDIMSTYLE()));
  const OdDbObjectId style = findStyleExactly(database.get(), wanted);
  if (!style.isNull()) applyStyle(entity.get(), style);
}

void CKyCommandAbstractDim::initDimensionBasic(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                               const OdGeMatrix3d& ucsToWorld) {
  dimension->setDatabaseDefaults(database.get(), false);
  const OdGeVector3d zAxis = ucsToWorld.getCsZAxis();
  dimension->setNormal(zAxis);
  const OdGePlane ucsPlane(ucsToWorld.getCsOrigin(), zAxis);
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
  if (!layer.isNull() && layer.isValid()) dimension->setLayer(layer, true);
}

OdDbObjectId CKyCommandAbstractDim::AppendDimension(OdSmartPtr<OdDbDimension> dimension,
                                                    OdSmartPtr<CKyDatabase> database) {
  OdDbBlockTableRecordPtr block = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  if (database->getDIMASSOC() != kDimAssocExploded) {
    const OdDbObjectId id = block->appendOdDbEntity(dimension.get());
    CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
    return id;
  }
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
  if (value == kOwnMeasurement) value = dimension->measurement();
  const int zin = database->getDIMZIN() & kZinFormatterBits;
  const int lunit = database->getDIMLUNIT();
  CKyString text;
  if (CKyUnitsFormatter* formatter = database->GetUnitsFormatter())
    formatter->FormatLinear(text, value, lunit, database->getDIMDEC(), zeroSuppressionFlags(lunit, zin));
  return text;
}

CKyString CKyCommandAbstractDim::replaceMeasurement(CKyString measurement, CKyString text) {
  const int pos = text.find(measurement);
  if (pos < 0) return text;
  return text.left(pos) + CKyString("<>") + text.right(text.getLength() - pos - measurement.getLength());
}

int CKyCommandAbstractDim::GetPoint_Associative(CKyDocument* document, const CKyString& prompt,
                                                const OdGePoint3d* basePoint, const CKyString& invalidInputMessage,
                                                CAssocPointInfo& info, std::vector<CKyTracker*>* displayTrackers,
                                                CKyEdInputTracker* inputTracker, bool flag) {
  if (!document || !document->GetUserIO() || !document->GetInputPointManager()) return kResultError;
  CKyDimInputReactor reactor;
  ReactorAttachment attachment(document, &reactor);
  const int result = document->GetUserIO()->GetPoint(prompt, nullptr, basePoint, info.point, inputTracker,
                                                     invalidInputMessage, flag, displayTrackers, nullptr);
  if (result == kResultNormal) reactor.FillAssocPointInfo(info);
  return result;
}
