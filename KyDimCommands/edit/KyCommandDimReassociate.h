#pragma once
// "_RELATEDIMENSION": ties existing dimensions and leaders to geometry again, or to other geometry.
// Each selected object, highlighted, goes to the operation of its kind, which asks its definition
// points (or its curve, or its two lines) again with markers at the current points, takes the
// positions and snaps picked, recomputes the points that hang on them and rewrites the association.
//
// A relate that cannot be finished (points in different spaces, a layout the calculators cannot
// rebuild) leaves the object exactly as it was and says so.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "Ge/GePoint3dArray.h"
#include <vector>

class OdDb2LineAngularDimension;
class OdDb3PointAngularDimension;
class OdDbAlignedDimension;
class OdDbArcDimension;
class OdDbDiametricDimension;
class OdDbLeader;
class OdDbOrdinateDimension;
class OdDbRadialDimension;
class OdDbRadialDimensionLarge;
class OdDbRotatedDimension;

class CKyCommandDimReassociate : public CKyCommand, public CKyCommandAbstractDim {
public:
  typedef OdGePoint3dArray PointList;
  typedef std::vector<CKyString> PromptList;
  typedef std::vector<OdRxClass*> ClassList;

  // The picking operations' own results besides the host's.
  enum {
    kUnchanged = -1,      // Enter: this point, curve or line stays
    kNothingToDo = -2,    // nothing is to change
    kEntityDerived = -3,  // a whole entity gave every definition point
  };

  CKyCommandDimReassociate();
  ~CKyCommandDimReassociate() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  int SelectDimensions(CKyCommandContext* context, OdDbObjectIdArray& ids);

  // --- Relate by kind: each takes the object open for write -----------------------------------------
  int DoRotated(CKyCommandContext* context, OdSmartPtr<OdDbRotatedDimension> dim);
  int DoAligned(CKyCommandContext* context, OdSmartPtr<OdDbAlignedDimension> dim);
  int Do3PointAngular(CKyCommandContext* context, OdSmartPtr<OdDb3PointAngularDimension> dim);
  int Do2LineAngular(CKyCommandContext* context, OdSmartPtr<OdDb2LineAngularDimension> dim);
  int DoDiametric(CKyCommandContext* context, OdSmartPtr<OdDbDiametricDimension> dim);
  int DoOrdinate(CKyCommandContext* context, OdSmartPtr<OdDbOrdinateDimension> dim);
  int DoRadialLarge(CKyCommandContext* context, OdSmartPtr<OdDbRadialDimensionLarge> dim);
  int DoRadial(CKyCommandContext* context, OdSmartPtr<OdDbRadialDimension> dim);
  int DoLeader(CKyCommandContext* context, OdSmartPtr<OdDbLeader> leader);
  int DoArc(CKyCommandContext* context, OdSmartPtr<OdDbArcDimension> dim);

  // --- Picking ---------------------------------------------------------------------------------------
  // The two extension-line points of a linear dimension, chosen anew: 5100, kNothingToDo when nothing
  // is to change (the message shown where the points lie in two spaces), or the prompt's result.
  int SelectXLinePoints(CKyCommandContext* context, OdSmartPtr<OdDbDimension> dim, const OdGePoint3d& xLine1,
                        const OdGePoint3d& xLine2, PointList& points, CAssocPointInfoArray& assoc, double& factor);
  // Point by point, with the Select keyword (when given) at the first prompt only.
  int SelectPointsA(CAssocPointInfoArray& assoc, PointList& points, double& factor, CKyCommandContext* context,
                    const PromptList& prompts, const CKyKeywordArray& keywords, const CKyString& enterHint,
                    const CKyString& entityPrompt, OdSmartPtr<OdDbObject> object, const OdGeMatrix3d& worldToUcs);
  int GetAssocDataA(CAssocPointInfo& info, double& factor, CAssocPointInfoArray& assoc, PointList& points,
                    CKyCommandContext* context, const CKyKeywordArray& keywords, const CKyString& prompt,
                    const CKyString& enterHint, const OdGePoint3d& current, const CKyString& entityPrompt,
                    OdSmartPtr<OdDbObject> object, const OdGeMatrix3d& worldToUcs);
  // By curve: the points and the extension-arc angles derived from a picked arc or circle.
  int SelectPointsB(CAssocPointInfoArray& assoc, PointList& points, double& factor, double& startAngle,
                    double& endAngle, CKyCommandContext* context, const CKyString& prompt,
                    OdSmartPtr<OdDbObject> object, const OdGeMatrix3d& worldToUcs, const ClassList& classes,
                    const CKyString& wrongPick);
  int GetAssocDataB(CAssocEntityInfo& entity, OdGePoint3d& pick, double& factor, OdSmartPtr<OdDbObject> object,
                    const OdGePoint3d& marker, const OdGePoint3d* secondMarker, const ClassList& classes,
                    const CKyString& prompt, CKyCommandContext* context, const CKyString& wrongPick);
  // By line, for the two-line angular kind; the two lines may not be parallel.
  int SelectPoints_2LineAngular(CAssocPointInfoArray& assoc, PointList& points, double& factor,
                                CKyCommandContext* context, const PromptList& prompts,
                                OdSmartPtr<OdDb2LineAngularDimension> dim, const OdGeMatrix3d& worldToUcs,
                                const ClassList& classes, const CKyString& wrongPick);

  // --- Definition points from a picked entity (5100, or -5001 with the lists unchanged) ------------
  int GetDimPoints_Rotated(CAssocPointInfoArray& assoc, PointList& points, OdSmartPtr<OdDbDimension> dim,
                           const CAssocEntityInfo& entity, const OdGePoint3d& pick, const OdGeMatrix3d& worldToUcs,
                           CKyCommandContext* context);
  int GetDimPoints_Aligned(CAssocPointInfoArray& assoc, PointList& points, OdSmartPtr<OdDbDimension> dim,
                           const CAssocEntityInfo& entity, const OdGePoint3d& pick, const OdGeMatrix3d& worldToUcs,
                           CKyCommandContext* context);
  int GetDimPoints_3PointAngular(CAssocPointInfoArray& assoc, PointList& points, OdSmartPtr<OdDbDimension> dim,
                                 const CAssocEntityInfo& entity, const OdGePoint3d& pick,
                                 const OdGeMatrix3d& worldToUcs, CKyCommandContext* context);
  int GetDimPoints_2LineAngular(CAssocPointInfoArray& assoc, PointList& points, OdSmartPtr<OdDbDimension> dim,
                                const CAssocEntityInfo& entity, const OdGePoint3d& pick,
                                const OdGeMatrix3d& worldToUcs, CKyCommandContext* context);
  int GetDimPoints_Arc(CAssocPointInfoArray& assoc, PointList& points, double& startAngle, double& endAngle,
                       OdSmartPtr<OdDbDimension> dim, const CAssocEntityInfo& entity, const OdGePoint3d& pick,
                       const OdGeMatrix3d& worldToUcs, CKyCommandContext* context);
  int GetDimPoints_DiametricRadialJogged(CAssocPointInfoArray& assoc, PointList& points, double& startAngle,
                                         double& endAngle, OdSmartPtr<OdDbDimension> dim,
                                         const CAssocEntityInfo& entity, const OdGePoint3d& pick,
                                         const OdGeMatrix3d& worldToUcs, CKyCommandContext* context);

  // The arc point of a three-point angular dimension whose vertex and angle points move: at the old
  // arc radius, in the middle of the angle on the side the old arc point showed (the reflex angle
  // stays reflex, a straight angle keeps its side).
  static OdGePoint3d arcPointKeepingSide(const OdGePoint3d& oldVertex, const OdGePoint3d& oldStart,
                                         const OdGePoint3d& oldEnd, const OdGePoint3d& oldArcPoint,
                                         const OdGePoint3d& vertex, const OdGePoint3d& start, const OdGePoint3d& end,
                                         const OdGeVector3d& normal);
};
