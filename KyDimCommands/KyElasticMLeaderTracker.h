#pragma once
// The multileader being drawn or edited, following the cursor. It changes the multileader it is given
// in place and has the host re-lay it out after each move. Modes:
//   0 arrowhead first: the free end (the text, or the landing end for vertical attachment) follows
//   1 landing first:   the arrowhead end of line 0 follows; the text stays beside the landing end
//   2 content first:   the arrowhead end of line 0 follows; a text takes the side it is on
//   3 add a line:      the arrowhead end of the active line follows (m_addLeaderPoint keeps it)
//   4 (and any other): nothing moves
// Segments are held to angle steps: the one at the arrowhead to the first step, the one after it to
// the second. Drawn from the arrowhead (mode 0) they are the first two segments; drawn towards the
// arrowhead (modes 1 to 3) the moving segment takes the first step when it may be the last one (no
// vertex limit, or the limit reached) and the second step one vertex before the limit.
#include "KyTracker.h"
#include "DbDatabase.h"
#include "DbMLeader.h"

class CKyDocument;

class CKyElasticMLeaderTracker : public CKyEdInputTracker {
public:
  CKyElasticMLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbMLeader> mleader,
                           OdSmartPtr<OdDbDatabase> database, int mode, double firstAngle, double secondAngle,
                           int maxVertices);
  ~CKyElasticMLeaderTracker() override;

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  // Makes the multileader annotative when its style is.
  virtual void applyAnnotationScale();

  void setActiveLeaderLine(int index) { m_activeLeaderLine = index; }
  void releaseLock() { m_locked = false; }

  // The cursor's direction from base turned to the nearest multiple of step (half a step rounds up),
  // at the cursor's distance; the cursor itself for a step of 0 or a cursor on the base.
  OdGePoint3d convertVertex(const OdGePoint3d& point, const OdGePoint3d& base, double step) const;
  void drawArrowHeadFirst(OdGePoint3d point);
  void drawLandinglineFirst(OdGePoint3d point);
  void drawContentFirst(OdGePoint3d point);
  void drawAddMLeader(OdGePoint3d point);
  // Whether point lies ahead of previous along the text's reading direction, in the multileader's
  // plane; direction takes the text's direction. False without a text.
  bool isLeftDirection(OdGeVector3d& direction, OdGePoint3d previous, OdGePoint3d point) const;

  OdSmartPtr<OdDbMLeader> m_pMLeader;
  OdGePoint3d m_addLeaderPoint;

protected:
  // The step the moving segment of a line drawn towards its arrowhead takes, with n vertices.
  double towardsArrowStep(int n) const;

  CKyEdInputTracker* m_pInnerTracker;
  CKyDocument* m_pDocument;
  int m_mode;
  int m_maxVertices;
  double m_firstAngle;
  double m_secondAngle;
  bool m_locked = false;
  int m_activeLeaderLine = 0;
  bool m_leftDirection = false;
};
