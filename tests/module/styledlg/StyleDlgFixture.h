#pragma once
// A drawing with dimension styles for the style dialogs' tests, offscreen, and a style list as the
// manager makes it.
#include "CoreFixture.h"
#include "KyDimDlgDimStyleShared.h"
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
