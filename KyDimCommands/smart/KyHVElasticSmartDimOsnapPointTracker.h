#pragma once
// The snap-point preview of the smart pickers: on every mouse event it looks for the closest end or
// middle point of the geometry under the cursor aperture and keeps a marker for it while the point
// lies within two apertures of the cursor and belongs to an entity of an allowed class. The picker
// reads the marker back when its prompt ends and takes it as the picked point.
#include "KyTracker.h"
#include "KyRenderBaseGate.h"
#include "DbObjectId.h"
#include <memory>

class CKyDocument;
class OdRxClass;

class CKyHVElasticSmartDimOsnapPointTracker : public CKyTracker {
public:
  // classes: the allowed classes (not copied: the array must outlive the tracker); a null array or
  // a count below 1 allows every entity. The document and the id are not kept.
  CKyHVElasticSmartDimOsnapPointTracker(CKyDocument* document, OdRxClass** classes, int classCount,
                                        const OdDbObjectId& id);
  ~CKyHVElasticSmartDimOsnapPointTracker() override;
  CKyHVElasticSmartDimOsnapPointTracker(const CKyHVElasticSmartDimOsnapPointTracker&) = delete;
  CKyHVElasticSmartDimOsnapPointTracker& operator=(const CKyHVElasticSmartDimOsnapPointTracker&) = delete;

  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  // The marker of the last accepted snap point; empty when there is none.
  virtual std::shared_ptr<CKyOsnapMarker> GetClosestOsnapPoint() const;
  // The closest end/middle search under the aperture; leaves the node as it was when the context's
  // view is not the active one or nothing is found.
  void GetClosestOsnapPoint(CKyTrackerContext* context, CKyOsnapPointNode& node) const;

private:
  bool isAllowed(const OdDbFullSubentPath& path) const;

  OdInt16 m_savedSetting;
  OdRxClass** m_classes;
  int m_classCount;
  std::shared_ptr<CKyOsnapMarker> m_osnapMarker;
};
