#pragma once
// The leader under construction following the cursor: the cursor becomes a temporary last vertex of
// the leader itself (not of a clone), and the first two segments can be held to angle steps.
//
//   vertex 0 (arrowhead) ──first segment── vertex 1 ──second segment── vertex 2 ── ... (free)
//
// Free: the next setValue appends a vertex (unless it lands on the last one). Holding: each setValue
// moves the vertex it appended. releaseLock goes back to Free; the command removes a temporary
// vertex it does not keep.
#include "KyTracker.h"
#include "DbDatabase.h"
#include "DbLeader.h"

class CKyDocument;
class OdDbDatabase;

class CKyElasticLeaderTracker : public CKyEdInputTracker {
public:
  // Angle-constraint codes of a segment.
  enum AngleConstraint { kNoConstraint = 0, kHorizontal = 1, k15 = 2, k30 = 3, k45 = 4, k90 = 5 };

  CKyElasticLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbLeader> leader,
                          OdSmartPtr<OdDbDatabase> database, int firstACSegment, int secondACSegment);
  ~CKyElasticLeaderTracker() override;

  void releaseLock() { m_lock = false; }
  bool isHolding() const { return m_lock; }
  void setValue(const OdGePoint3d& point) override;
  // The cursor's direction from base turned to the nearest step of the code (half a step rounds up),
  // at the cursor's distance; the cursor itself for code 0 or a cursor on the base.
  OdGePoint3d convertVertex(const OdGePoint3d& cursor, const OdGePoint3d& base, int code) const;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  // Makes the leader annotative when its dimension style is.
  virtual void applyAnnotationScale();

  // The step of a code in radians; 0 for no constraint.
  static double angleStep(int code);

  OdSmartPtr<OdDbLeader> m_leader;

protected:
  CKyEdInputTracker* m_inputTracker;
  int m_firstACSegment;
  int m_secondACSegment;
  bool m_lock = false;
};
