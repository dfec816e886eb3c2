#pragma once
// The core fixture's document and drawing helpers for the linear and aligned dimension commands:
// the console captures the transcript and the script lines answer the prompts. The user input is
// the host's scripted one, watched by a spy that records what each placement prompt's preview
// showed before the cursor moved, and that can answer angle prompts with a failure.
#include "CoreFixture.h"
#include "KyCommandContext.h"
#include "KyCommandDimAlign.h"
#include "KyCommandDimHor.h"
#include "KyCommandDimLinear.h"
#include "KyCommandDimRotated.h"
#include "KyCommandDimVer.h"
#include "KyConsole.h"
#include "KyDimRailTracker.h"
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

using coretest::kTol;
using coretest::samePoint;
constexpr double kHalfPi = 1.5707963267948966;

inline OdGePoint3d dimLinePointOf(const OdDbDimension* dimension) {
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) return rotated->dimLinePoint();
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) return aligned->dimLinePoint();
  return OdGePoint3d();
}

// The placement rails a prompt's display-tracker list held as the prompt ended: the dimension each
// was bound to and its measured entities.
struct RailsSeen {
  std::vector<OdDbDimensionPtr> dimensions;
  std::vector<OdDbObjectIdArray> entities;
};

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
    if (!pointKeywords.empty()) {
      m_lastKeyword = pointKeywords.front();
      pointKeywords.pop_front();
      return kResultKeyword;
    }
    const int r = CKyScriptUserIO::GetPoint(prompt, defaultPoint, basePoint, result, inputTracker, invalidInput, flag,
                                            displayTrackers, reserved);
    seeRails(displayTrackers);
    return r;
  }
  int Nentsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, const void* reserved,
              OdGeMatrix3d& blockTransform, OdDbObjectIdArray& containers, int mode = 0, int pickFlags = 0,
              std::vector<CKyTracker*>* displayTrackers = nullptr) override {
    if (!pickKeywords.empty()) {
      const CKyString keyword = pickKeywords.front();
      pickKeywords.pop_front();
      if (!keyword.isEmpty()) {
        m_lastKeyword = keyword;
        return kResultKeyword;
      }
    }
    const int r = CKyScriptUserIO::Nentsel(prompt, set, flags, pickPoint, reserved, blockTransform, containers, mode,
                                           pickFlags, displayTrackers);
    seeRails(displayTrackers);
    return r;
  }

  // The dimension line point of each placement prompt's preview as the prompt began.
  std::vector<OdGePoint3d> shownLinePoints;
  std::vector<OdDbDimensionPtr> shownPreviews;
  // Results given by the next angle prompts instead of asking the script.
  std::deque<int> angleResults;
  // Keywords the next point prompts answer with instead of asking the script, as a host whose menu
  // sends a keyword the prompt does not list.
  std::deque<CKyString> pointKeywords;
  // The same for the next entity picks; an empty entry lets its pick ask the script.
  std::deque<CKyString> pickKeywords;
  // The rails of each point prompt and entity pick that asked the script, in order.
  std::vector<RailsSeen> rails;

protected:
  void seeRails(const std::vector<CKyTracker*>* trackers) {
    RailsSeen seen;
    for (CKyTracker* tracker : trackers ? *trackers : std::vector<CKyTracker*>())
      if (CKyDimRailTracker* rail = dynamic_cast<CKyDimRailTracker*>(tracker)) {
        seen.dimensions.push_back(rail->GetDimension());
        seen.entities.push_back(rail->GetEntities());
      }
    rails.push_back(seen);
  }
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

class DimCommandFixture : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto spy = std::make_unique<dimtest::SpyUserIO>(document(), &KyConsole());
    m_spy = spy.get();
    document()->SetUserIO(std::move(spy));
  }
  void TearDown() override {
    GetKySystemServices()->GetHostAppServices()->SetDimPreview(true);
    GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), 0);
    CoreFixture::TearDown();
  }

  // Runs the command with the script as its answers.
  int run(CKyCommand& command, const QStringList& lines) {
    Script(lines);
    return command.Execute(context());
  }
  int create(CKyDimensionCreator& creator, IKyDimensionCreationFilter& filter, const QStringList& lines) {
    Script(lines);
    return creator.CreateDimension(context(), &filter);
  }

  dimtest::SpyUserIO& spy() const { return *m_spy; }
  CKyUserIO* io() const { return document()->GetUserIO(); }
  bool printed(const QString& line) const { return out().contains(line); }

  // --- drawing ---------------------------------------------------------------------------------------

  OdDbObjectId addText(const OdGePoint3d& at, const char* text, OdDbObjectId block = OdDbObjectId()) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setPosition(at);
    t->setHeight(1.0);
    t->setTextString(OdString(text));
    return add(t, block);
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
  dimtest::SpyUserIO* m_spy = nullptr;
};
