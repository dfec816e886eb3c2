#pragma once
// A document of its own, made active, with a command running in it whose dimension extension the
// previews talk to, the host's dimension-preview setting, an optional bounding-box service, and a
// working plane (the document's UCS). Helpers build dimensions and read what a preview draws.
#include "DbDatabase.h"
#include "DbBlockTableRecord.h"
#include "DbDimension.h"
#include "DbRotatedDimension.h"
#include "Gi/GiRecorder.h"
#include "KyCommand.h"
#include "KyCommandDimExt.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "KyTracker.h"
#include <gtest/gtest.h>

namespace elastictest {

inline OdGePoint3d P(double x, double y, double z = 0.0) { return OdGePoint3d(x, y, z); }

// Points are compared to 1e-9: the previews compute through plane transforms.
inline ::testing::AssertionResult SamePoint(const OdGePoint3d& actual, const OdGePoint3d& expected) {
  if (actual.distanceTo(expected) <= 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class RunningCommand : public CKyCommand {
public:
  const OdString globalName() const override { return L"_PREVIEWTEST"; }
  int Execute(CKyCommandContext*) override { return 5100; }
};

// The bounding-box service of the host, active for one drawing.
class BoundingBoxes : public CKyDimBoundingBoxes {
public:
  explicit BoundingBoxes(OdDbDatabase* active) : m_active(active) {}
  bool IsActive(OdDbDatabase* database) const override { return database && database == m_active; }
  void SetState(int) override {}
  void SetMode(int) override {}
  void AddDimension(const OdDbObjectId&) override {}
  void Reset() override {}
  void Update() override {}
  void BeginAssocObject(const OdDbObjectId&, const OdDbObjectId&) override {}
  void EndAssocObject(const OdDbObjectId&, const OdDbObjectId&) override {}

private:
  OdDbDatabase* m_active;
};

// An inner tracker that draws one point.
class MarkerTracker : public OdStaticRxObject<CKyEdInputTracker> {
public:
  bool subWorldDraw(OdGiWorldDraw* wd) const override {
    const OdGePoint3d p(-1, -1, 0);
    wd->geometry().polyline(1, &p);
    return true;
  }
};

class ElasticFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    m_document->GetCommandManager()->Push(&m_command);
    ext()->reset();
    SetPreview(true);
  }
  void TearDown() override {
    SetKyDimBoundingBoxes(nullptr);
    SetPreview(true);
    ext()->reset();
    m_document->GetCommandManager()->Pop();
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }

  static void SetPreview(bool on) { GetKySystemServices()->GetHostAppServices()->SetDimPreview(on); }
  CKyDocument* document() const { return m_document; }
  OdDbDatabase* db() const { return m_document->GetDatabase(); }
  OdSmartPtr<CKyCommandDimExt> ext() { return CKyCommandDimExt::cast(&m_command); }
  // The working plane of the previews: the UCS of the document's drawing.
  void SetUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
    db()->setUCS(origin, xAxis, yAxis);
  }
  // A dimension appended to the model space of the document's drawing.
  OdDbDimensionPtr AppendedDimension() {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setXLine2Point(OdGePoint3d(1, 0, 0));
    GetActiveBlockTableRecord(db())->appendOdDbEntity(dim.get());
    return dim;
  }
  // Number of primitives a tracker draws.
  static size_t Drawn(const CKyEdInputTracker& tracker) {
    OdGiRecorder recorder;
    recorder.draw(&tracker);
    return recorder.primitives().size();
  }

private:
  CKyDocument* m_document = nullptr;
  OdStaticRxObject<RunningCommand> m_command;
};

}  // namespace elastictest
