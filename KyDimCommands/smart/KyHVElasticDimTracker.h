#pragma once
// The display-tracker mix-in of the smart-dimension previews: at each cursor event it records the
// object under the cursor (its id, its selection record and, for an object seen through a
// paper-space viewport, that viewport), so that a pick at the same place can take it without a
// second hit test (CKyCommandAbstractDim::SelectCurve).
#include "KySelectionSet.h"
#include "KyTracker.h"
#include "DbDimension.h"
#include <memory>

class CKyHitRecord;

class CKyHVElasticDimTracker : public CKyTracker {
public:
  CKyHVElasticDimTracker() = default;
  ~CKyHVElasticDimTracker() override = default;

  // Records the preselection from the input-point manager's hit record; clears it when nothing
  // lies under the cursor.
  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  // The dimension the preview shows now (its own clone); the bare mix-in shows none.
  virtual OdDbDimensionPtr getDimension() const { return OdDbDimensionPtr(); }
  // Brings the preview to the accepted point, also while the host's previews are off.
  virtual void placePreviewAt(const OdGePoint3d&) {}

  // The recorded object; null when nothing is recorded.
  OdDbObjectId GetPreselectedObject() const { return m_object; }
  // The paper-space viewport the object was found through (while IsPaperSpacePreselection).
  OdDbObjectId GetPreselectedObjectViewport() const { return m_viewport; }
  // The recorded object's selection record; null when nothing is recorded or the host gave none.
  CKySelectionData* GetPreselectedObjectEntityData() const { return m_data.get(); }
  void ClearPreselectedObject();
  bool IsPaperSpacePreselection() const { return m_paperSpace; }

protected:
  void RecordPreselection(const CKyHitRecord& hit);

private:
  void record(const OdDbObjectId& object, const CKySelectionData* data);

  OdDbObjectId m_object;
  OdDbObjectId m_viewport;
  std::shared_ptr<CKySelectionData> m_data;  // a copy: the hit record changes with every cursor event
  bool m_paperSpace = false;
};
