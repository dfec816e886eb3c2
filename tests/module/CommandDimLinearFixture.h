#pragma once
// A document of its own for the linear and aligned dimension commands: the console captures the
// transcript, the script lines answer the prompts, and a drawing is built with a few helpers. The
// user input is the host's scripted one, watched by a spy that records what each placement
// prompt's preview showed before the cursor moved, and that can answer angle prompts with a failure.
#include "KyCommandContext.h"
#include "KyCommandDimAlign.h"
#include "KyCommandDimHor.h"
#include "KyCommandDimLinear.h"
#include "KyCommandDimRotated.h"
#include "KyCommandDimVer.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyElasticDimTracker.h"
#include "KyScriptUserIO.h"
#include "KySystemServices.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbObjectIterator.h"
#include "DbOsnapPointRef.h"
#include "DbPolyline.h"
#include "DbRotatedDimension.h"
#include "DbText.h"
#include <gtest/gtest.h>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace dimtest {

constexpr double kTol = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;

inline ::testing::AssertionResult samePoint(const OdGePoint3d& got, const OdGePoint3d& want, double tol = kTol) {
  if (got.distanceTo(want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

inline OdGePoint3d dimLinePointOf(const OdDbDimension* dimension) {
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) return rotated->dimLinePoint();
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) return aligned->dimLinePoint();
  return OdGePoint3d();
}

// The scripted user input, watched.
class SpyUserIO : public CKyScriptUserIO {
public:
  using CKyScriptUserIO::CKyScriptUserIO;

  int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
               const CKyString& invalidInput = CKyString(), bool flag = false,
               std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) override {
    if (CKyElasticDimTracker* preview = dynamic_cast<CKyElasticDimTracker*>(inputTracker)) {
      shownLinePoints.push_back(dimLinePointOf(preview->m_pDimension.get()));
      shownPreviews.push_back(preview->m_pDimension);
    }
    return CKyScriptUserIO::GetPoint(prompt, defaultPoint, basePoint, result, inputTracker, invalidInput, flag,
                                     displayTrackers, reserved);
  }

  // The dimension line point of each placement prompt's preview as the prompt began.
  std::vector<OdGePoint3d> shownLinePoints;
  std::vector<OdDbDimensionPtr> shownPreviews;
  // Results given by the next angle prompts instead of asking the script.
  std::deque<int> angleResults;

protected:
  int GetAngleValue(AngleKind kind, const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                    double& result, CKyEdInputTracker* inputTracker, const CKyString& invalidInput) override {
    if (!angleResults.empty()) {
      const int r = angleResults.front();
      angleResults.pop_front();
      return r;
    }
    return CKyScriptUserIO::GetAngleValue(kind, prompt, defaultAngle, basePoint, result, inputTracker, invalidInput);
  }
};

}  // namespace dimtest

class DimCommandFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    auto spy = std::make_unique<dimtest::SpyUserIO>(m_document, &KyConsole());
    m_spy = spy.get();
    m_document->SetUserIO(std::move(spy));
    m_context = OdSmartPtr<CKyCommandContext>(new CKyCommandContext(m_document));
    KyConsole().SetSink([this](const QString& line) { m_out << line; });
    KyConsole().Input().SetLines(QStringList());
  }
  void TearDown() override {
    GetKySystemServices()->GetHostAppServices()->SetDimPreview(true);
    GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), 0);
    KyConsole().SetSink(nullptr);
    KyConsole().Input().SetLines(QStringList());
    m_context = nullptr;
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }

  // Runs the command with the script as its answers.
  int run(CKyCommand& command, const QStringList& lines) {
    KyConsole().Input().SetLines(lines);
    return command.Execute(context());
  }
  int create(CKyDimensionCreator& creator, IKyDimensionCreationFilter& filter, const QStringList& lines) {
    KyConsole().Input().SetLines(lines);
    return creator.CreateDimension(context(), &filter);
  }

  CKyCommandContext* context() const { return m_context.get(); }
  CKyDocument* document() const { return m_document; }
  CKyDatabase* db() const { return m_document->GetDatabase(); }
  dimtest::SpyUserIO& spy() const { return *m_spy; }
  CKyUserIO* io() const { return m_document->GetUserIO(); }
  const QStringList& out() const { return m_out; }
  bool printed(const QString& line) const { return m_out.contains(line); }

  // --- drawing ---------------------------------------------------------------------------------------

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
  OdDbObjectId addCircle(const OdGePoint3d& c, double r, OdDbObjectId block = OdDbObjectId()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(c);
    circle->setRadius(r);
    return add(circle, block);
  }
  OdDbObjectId addArc(const OdGePoint3d& c, double r, double start, double end) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(c);
    arc->setRadius(r);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return add(arc);
  }
  OdDbObjectId addText(const OdGePoint3d& at, const char* text, OdDbObjectId block = OdDbObjectId()) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setPosition(at);
    t->setHeight(1.0);
    t->setTextString(OdString(text));
    return add(t, block);
  }
  OdDbObjectId makeBlock(const wchar_t* name) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdSmartPtr<OdDbBlockTable> table = OdDbBlockTable::cast(db()->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(block);
  }
  OdDbObjectId insert(const OdDbObjectId& block, const OdGePoint3d& at) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    return add(ref);
  }
  OdDbObjectId addDimStyle(const wchar_t* name) {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(name);
    OdSmartPtr<OdDbSymbolTable> table =
        OdDbSymbolTable::cast(db()->getDimStyleTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(style);
  }
  OdDbObjectId addLayer(const wchar_t* name) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdSmartPtr<OdDbSymbolTable> table = OdDbSymbolTable::cast(db()->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(layer);
  }

  // The model-space entities of a class (and its derived classes), in drawing order.
  std::vector<OdDbEntityPtr> entitiesOf(OdRxClass* cls) const {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ms = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = it->entity();
      if (!e.isNull() && e->isKindOf(cls)) found.push_back(e);
    }
    return found;
  }
  std::vector<OdDbEntityPtr> dimensions() const { return entitiesOf(OdDbDimension::desc()); }
  // The one dimension of the drawing; fails the test when there is not exactly one.
  OdDbDimensionPtr theDimension() const {
    std::vector<OdDbEntityPtr> all = dimensions();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? OdDbDimensionPtr() : OdDbDimensionPtr(OdDbDimension::cast(all.front().get()));
  }
  OdDbRotatedDimensionPtr theRotated() const {
    OdDbDimensionPtr d = theDimension();
    return d.isNull() ? OdDbRotatedDimensionPtr() : OdDbRotatedDimensionPtr(OdDbRotatedDimension::cast(d.get()));
  }
  // The dimension's association record, or null.
  static OdSmartPtr<OdDbDimAssoc> assocOf(const OdDbDimension* dimension) {
    if (!dimension || dimension->extensionDictionary().isNull()) return OdSmartPtr<OdDbDimAssoc>();
    OdSmartPtr<OdDbDictionary> dict = OdDbDictionary::cast(dimension->extensionDictionary().openObject().get());
    if (dict.isNull()) return OdSmartPtr<OdDbDimAssoc>();
    return OdDbDimAssoc::cast(dict->getAt(OdString(L"ACAD_DIMASSOC"), OdDb::kForRead).get());
  }
  // The ids of a slot's reference path (empty when the slot names nothing).
  static OdDbObjectIdArray refPath(const OdDbDimAssoc* assoc, int slot) {
    OdDbOsnapPointRefPtr ref = assoc ? assoc->pointRef(slot) : OdDbOsnapPointRefPtr();
    return ref.isNull() ? OdDbObjectIdArray() : ref->idPath().objectIds();
  }

private:
  CKyDocument* m_document = nullptr;
  dimtest::SpyUserIO* m_spy = nullptr;
  OdSmartPtr<CKyCommandContext> m_context;
  QStringList m_out;
};
