#pragma once
// A document of the stand-in host with a small drawing for the tests of the dimensioning core:
// entities in model space, in blocks and behind paper-space viewports, dimension styles, point
// records as the associated point prompt fills them, and the scripted user input of the host.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyScriptUserIO.h"
#include "KySystemServices.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "DbViewport.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace coretest {

typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;
typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

constexpr double kTol = 1e-9;

inline ::testing::AssertionResult samePoint(const OdGePoint3d& got, const OdGePoint3d& want, double tol = kTol) {
  if (got.distanceTo(want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

inline OdDbObjectIdArray ids(std::initializer_list<OdDbObjectId> list) {
  OdDbObjectIdArray out;
  for (const OdDbObjectId& id : list) out.append(id);
  return out;
}

inline EntityInfo entityAt(std::initializer_list<OdDbObjectId> path, const OdGeMatrix3d& transform = OdGeMatrix3d()) {
  EntityInfo info;
  info.path = ids(path);
  info.transform = transform;
  return info;
}

// A point record as the associated point prompt fills it for a snap of the given kind.
inline PointInfo snapped(OdDb::OsnapMode mode, const OdGePoint3d& point, std::initializer_list<OdDbObjectId> path,
                         int lastPointRefIndex = -2, std::initializer_list<OdDbObjectId> second = {}) {
  return PointInfo(mode, point, entityAt(path), entityAt(second), OdGePoint3d(), lastPointRefIndex);
}

// The mix-in on its own, as a command carries it.
struct AbstractDim : CKyCommandAbstractDim {};

}  // namespace coretest

class CoreFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    m_context.reset(new OdStaticRxObject<CKyCommandContext>(m_document));
    KyConsole().SetSink([this](const QString& line) { m_out << line; });
    KyConsole().Input().SetLines(QStringList());
  }
  void TearDown() override {
    KyConsole().SetSink(nullptr);
    KyConsole().Input().SetLines(QStringList());
    m_context.reset();
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }

  void Script(const QStringList& lines) { KyConsole().Input().SetLines(lines); }
  const QStringList& out() const { return m_out; }
  CKyDocument* document() const { return m_document; }
  CKyDatabase* db() const { return m_document->GetDatabase(); }
  CKyCommandContext* context() const { return m_context.get(); }

  OdDbObjectId add(OdDbEntity* entity, OdDbObjectId block = OdDbObjectId()) {
    if (block.isNull()) block = db()->getModelSpaceId();
    OdDbBlockTableRecordPtr btr = odOpen<OdDbBlockTableRecord>(block, OdDb::kForWrite);
    return btr->appendOdDbEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b, OdDbObjectId block = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return add(line, block);
  }
  OdDbObjectId addCircle(const OdGePoint3d& center, double radius, OdDbObjectId block = OdDbObjectId()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    return add(circle, block);
  }
  OdDbObjectId addArc(const OdGePoint3d& center, double radius, double start, double end) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return add(arc);
  }
  OdDbObjectId addBlock(const OdString& name) {
    OdDbBlockTablePtr table = odOpen<OdDbBlockTable>(db()->getBlockTableId(), OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return table->add(block);
  }
  OdDbObjectId addReference(const OdDbObjectId& block, const OdGePoint3d& position,
                            OdDbObjectId owner = OdDbObjectId()) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(position);
    return add(ref, owner);
  }
  // A layout with a viewport that shows model space at half size: paper (100,100) shows model (5,0).
  OdDbObjectId addViewport() {
    db()->setTILEMODE(false);
    const OdDbObjectId paper = db()->getPaperSpaceId();
    OdDbViewportPtr sheet = OdDbViewport::createObject();
    sheet->setCenterPoint(OdGePoint3d(150, 100, 0));
    sheet->setWidth(300);
    sheet->setHeight(200);
    add(sheet, paper);
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(100, 100, 0));
    vp->setWidth(50);
    vp->setHeight(50);
    vp->setViewHeight(100);
    vp->setViewCenter(OdGePoint2d(5, 0));
    return add(vp, paper);
  }
  OdDbObjectId addDimStyle(const OdString& name) {
    OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(db()->getDimStyleTableId(), OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(name);
    return table->add(style);
  }
  OdDbObjectId addRotated(const OdGePoint3d& x1, const OdGePoint3d& x2, const OdGePoint3d& dimLine,
                          double rotation = 0.0) {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db());
    dim->setXLine1Point(x1);
    dim->setXLine2Point(x2);
    dim->setDimLinePoint(dimLine);
    dim->setRotation(rotation);
    return add(dim);
  }
  // The object under "ACAD_DIMASSOC" or "ACAD_BREAKDATA" of an object's extension dictionary.
  static OdDbObjectId recordOf(const OdDbObjectId& object, const OdString& key) {
    OdDbObjectPtr obj = object.openObject();
    if (obj.isNull() || obj->extensionDictionary().isNull()) return OdDbObjectId();
    OdDbDictionaryPtr dict = odOpen<OdDbDictionary>(obj->extensionDictionary());
    return dict.isNull() ? OdDbObjectId() : dict->getAt(key);
  }
  static bool reactsTo(const OdDbObjectId& object, const OdDbObjectId& reactor) {
    OdDbObjectPtr obj = object.openObject(OdDb::kForRead, true);
    return !obj.isNull() && obj->hasPersistentReactor(reactor);
  }

private:
  CKyDocument* m_document = nullptr;
  std::unique_ptr<OdStaticRxObject<CKyCommandContext>> m_context;
  QStringList m_out;
};
