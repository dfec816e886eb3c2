#pragma once
// A drawing with dimension styles for the style dialogs' tests, offscreen, a style list as the
// manager makes it, and a dimension of a style.
#include "CoreFixture.h"
#include "KyDimDlgDimStyleShared.h"
#include "Db2LineAngularDimension.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "QtApplication.h"
#include <memory>
#include <vector>

class StyleDlgFixture : public CoreFixture {
protected:
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
  }
  void TearDown() override {
    for (CKyDimStyleRecordInformation* info : m_infos) delete info;
    m_infos.clear();
    CoreFixture::TearDown();
  }
  OdDbDimStyleTableRecordPtr style(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
    return odOpen<OdDbDimStyleTableRecord>(id, mode);
  }
  OdDbObjectId styleNamed(const char* name) {
    return odOpen<OdDbDimStyleTable>(db()->getDimStyleTableId())->getAt(OdString(name));
  }
  // A two-line angular dimension of the style in model space.
  OdDbObjectId addAngular(const OdDbObjectId& styleId) {
    OdDb2LineAngularDimensionPtr angle = OdDb2LineAngularDimension::createObject();
    angle->setDatabaseDefaults(db());
    angle->setXLine1Start(OdGePoint3d(0, 0, 0));
    angle->setXLine1End(OdGePoint3d(10, 0, 0));
    angle->setXLine2Start(OdGePoint3d(0, 0, 0));
    angle->setXLine2End(OdGePoint3d(0, 10, 0));
    angle->setArcPoint(OdGePoint3d(5, 5, 0));
    angle->setDimensionStyle(styleId);
    return add(angle);
  }
  // An entry of the style list, owned by the fixture.
  CKyDimStyleRecordInformation* info(const char* name, const OdDbObjectId& id) {
    auto* i = new CKyDimStyleRecordInformation;
    i->m_name = QString::fromUtf8(name);
    i->m_id = id;
    m_infos.push_back(i);
    return i;
  }
  std::vector<CKyDimStyleRecordInformation*> m_infos;
};
