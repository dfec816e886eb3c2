#pragma once
// "Specify curved entity": the pick of one circle, arc or polyline arc segment that the radius,
// diameter, jogged-radius and centre-mark commands start from. It asks again after every pick that
// gives no circle or arc, carries a pick made through a paper-space viewport onto paper, and hands
// on the curve in the coordinates of the space the command draws in.
//
// The geometry comes from the shared pick unit (CKyDimPickOffer), so a nested entity, a 2D polyline
// vertex and a host entity with its own dimension geometry are taken the same way in every command.
#include "KyCommandAbstractDim.h"
#include "DbCurve.h"
#include "DbObjectId.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"

class CKyCommandContext;
class CKyDimCreationChannel;
class CKyUserIO;
class OdRxClass;

class CKyCurvedEntityPick {
public:
  typedef CKyCommandAbstractDim::CAssocEntityInfo CAssocEntityInfo;

  // What the command does with the pick: the centre mark takes no linear factor and asks again after
  // a curve that an unevenly scaled block reference shows as no circle; the radius kinds refuse such
  // a curve with a message and end. A mirrored reference all take.
  enum Use { kCenterMark, kRadius };

  CKyCurvedEntityPick(Use use, const char* messageContext) : m_use(use), m_messageContext(messageContext) {}

  // Runs the prompt loop. 5100: the values below are set; kResultError: the picked curve is no circle
  // as the drawing shows it (after the non-uniformly-scaled-block message); any other code: the user
  // ended the prompt. channel: the pick goes through it (a creation filter's -5001 counts as a pick);
  // null: the command's own pick.
  int run(CKyCommandAbstractDim& command, CKyCommandContext* context, CKyUserIO* io, OdRxClass** classes,
          int classCount, CKyDimCreationChannel* channel);

  // World coordinates of the active space, or paper-space coordinates for a pick through a viewport.
  OdGePoint3d pickPoint;
  CAssocEntityInfo entity;  // the path starts with the viewport for a pick through one
  OdDbObjectId viewportId;
  double factor = 0.0;      // the viewport's linear factor; 0 without one (and for the centre mark)
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d normal;
  // An OdDbCircle or OdDbArc outside the drawing, in the same coordinates.
  OdDbCurvePtr curve;

  // The curve's extent as extension-arc angles of a dimension with the given normal: 0 and 2 pi for a
  // circle; for an arc its start and end angles measured in the dimension's plane, so that an arc
  // whose normal points against the dimension's keeps its extent (its ends swap).
  void arcAngles(const OdGeVector3d& dimensionNormal, double& startAngle, double& endAngle) const;

  // The association records of a radial kind of dimension of the picked curve: point 0 stays free,
  // point 1 is the centre snap at centre on the picked entity. Empty when the pick names no entity of
  // the drawing.
  CKyCommandAbstractDim::CAssocPointInfoArray centreAssociation(const OdGePoint3d& centre) const;

private:
  bool take(CKyUserIO* io, OdGePoint3d pick, const OdDbObjectId& viewport, int& failure);

  Use m_use;
  const char* m_messageContext;
};
