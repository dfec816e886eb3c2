#pragma once
// "_LINEARDIMENSION": a rotated dimension between two extension-line points, or across one picked
// entity, whose dimension line is placed with a live preview. The horizontal, vertical and rotated
// commands derive from it and run the same flow with another orientation mode; the linear,
// horizontal and vertical commands also serve the dimension builder as creators.
//
//                 text
//     |<---------------------->|      <- dimension line (its direction is the rotation)
//     |                        |      <- extension lines
//     + xLine1Point            + xLine2Point
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreator.h"
#include "KyElasticDimLinearTracker.h"
#include "DbEntity.h"
#include "SharedPtr.h"
#include "Ge/GeCurve3d.h"

class CKyDimPickOffer;
class IKyDimensionCreationFilter;

class CKyCommandDimLinear : public CKyCommand, public CKyCommandAbstractDim, public CKyDimensionCreator {
public:
  // How the flow orients the dimension line.
  enum LIN_MODE_DISABLE {
    LIN_MODE_FREE = 0,        // from the points, then from the cursor
    LIN_MODE_VERTICAL = 1,
    LIN_MODE_HORIZONTAL = 2,
    LIN_MODE_ROTATED = 3,     // m_rotation, given with the Rotated option
  };

  CKyCommandDimLinear();
  ~CKyCommandDimLinear() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;

  // The whole flow of one run; a null filter means the command does every step itself. Each run starts
  // without a rotation.
  int ExecuteInternal(CKyCommandContext* context, LIN_MODE_DISABLE mode, IKyDimensionCreationFilter* filter);

  // The two extension-line points (world coordinates) of an entity picked with the Entity option, and
  // the curve the preview is given. ucs maps UCS to world, transform the entity to world, pick is in
  // world coordinates. The circle's diameter follows m_hasRotation and m_rotation. False, nothing
  // written, for an entity that has no such points.
  bool getConnectPoints(OdSmartPtr<OdDbEntity> entity, LIN_MODE_DISABLE mode, const OdGeMatrix3d& ucs,
                        const OdGeMatrix3d& transform, OdGePoint3d pick, OdGePoint3d& first, OdGePoint3d& second,
                        OdSharedPtr<OdGeCurve3d>& curve, CKyElasticDimLinearTracker::CurveType& curveType);

  // The edge i (from vertex i to vertex i + 1, closing) of a vertex list nearest p, measured to its
  // unbounded line; ties keep the earlier edge, zero-length edges are passed over.
  static int nearestEdge(const OdGePoint3dArray& vertices, const OdGePoint3d& p);

  // Classic DIM mode's temporary objects: ask "Specify dimension text" after the placement, and ask
  // the dimension-line rotation before anything else.
  void setAskForText(bool ask) { m_askForText = ask; }
  void setAskRotation(bool ask) { m_askRotation = ask; }
  bool askForText() const { return m_askForText; }
  bool askRotation() const { return m_askRotation; }

protected:
  // The rotation getConnectPoints reads: radians from the UCS X axis, in force while m_hasRotation.
  // A run keeps its own rotation and never writes these.
  double m_rotation = 0.0;
  bool m_hasRotation = false;
  bool m_askForText = false;
  bool m_askRotation = false;

private:
  class Run;
  friend class Run;
  // rotation: the one given before the run, or null for none.
  int RunFlow(CKyCommandContext* context, LIN_MODE_DISABLE mode, IKyDimensionCreationFilter* filter,
              const double* rotation);
  int AskRotation(CKyCommandContext* context, double& rotation);
  // getConnectPoints on what a pick offers, with the rotation given.
  static bool connectPoints(const CKyDimPickOffer& offer, LIN_MODE_DISABLE mode, bool hasRotation, double rotation,
                            const OdGeMatrix3d& ucs, OdGePoint3d& first, OdGePoint3d& second,
                            OdSharedPtr<OdGeCurve3d>& curve, CKyElasticDimLinearTracker::CurveType& curveType);
};
