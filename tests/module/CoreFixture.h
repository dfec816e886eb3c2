#pragma once
// A document of the stand-in host with a small drawing for the tests of the dimensioning core:
// entities in model space, in blocks and behind paper-space viewports, dimension styles, point
// records as the associated point prompt fills them, and the scripted user input of the host.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyConsole.h"
#include "KyConstraintUtils.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyScriptUserIO.h"
#include "KySystemServices.h"
#include "DbDictionary.h"
#include "DbRotatedDimension.h"
#include "TestDrawing.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace coretest {

typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;
typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

using kytest::ids;
using kytest::kPi;
using kytest::kTol;
using kytest::samePoint;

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

// The host's constraint utilities as a drawing with dynamic dimensions has them: an edit keeps every
// object but the dimensions marked dynamic. Installed for the object's life.
class DynamicDimensionFilter : public CKyConstraintFilter, public CKyConstraintUtils {
public:
  DynamicDimensionFilter() { SetConstraintUtils(this); }
  ~DynamicDimensionFilter() override { SetConstraintUtils(nullptr); }
  OdDbObjectIdArray FilterObjects(const OdDbObjectIdArray& ids, CKyUserIO*, bool edit) override {
    OdDbObjectIdArray kept;
    for (const OdDbObjectId& id : ids) {
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject().get());
      if (!edit || dimension.isNull() || !dimension->isConstraintDynamic()) kept.append(id);
    }
    return kept;
  }
  CKyConstraintFilter* GetConstraintFilter() override { return this; }
};

}  // namespace coretest

class CoreFixture : public ::testing::Test, protected kytest::TestDrawing {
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
  void ClearOut() { m_out.clear(); }
  CKyDocument* document() const { return m_document; }
  CKyDatabase* db() const { return m_document->GetDatabase(); }
  CKyCommandContext* context() const { return m_context.get(); }
  OdDbDatabase* drawing() const override { return db(); }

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
