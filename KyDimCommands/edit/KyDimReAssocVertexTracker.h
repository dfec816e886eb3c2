#pragma once
// The marker at a definition point that the relate command asks again: the host's vertex marker,
// left out of model-space views for an object that lives on paper.
#include "KyVertexTracker.h"
#include "DbObjectId.h"

class CKyDimReAssocVertexTracker : public CKyVertexTracker {
public:
  CKyDimReAssocVertexTracker(const OdGePoint3d& point, const OdDbObjectId& dimId);
  ~CKyDimReAssocVertexTracker() override;

  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;

  // Whether the marker is drawn in a view: not for an object of the paper-space block in a view that
  // shows no paper; a leader or another object that is no dimension is drawn like a model-space one.
  bool DrawnIn(const CKyView* view) const;

  OdDbObjectId m_dimId;
};
