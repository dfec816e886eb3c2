#pragma once
// The data of the dimension entities, as plain values: what each kind stores, apart from how it is
// measured and drawn. Points are in world coordinates; angles are in the dimension's plane (its
// coordinate system from the normal by the arbitrary-axis rule).
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "OdString.h"

// What every dimension holds besides its definition points.
struct OdDbDimensionData {
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  double elevation = 0.0;
  // Minus the angle of the horizontal direction (the UCS X axis) from the plane's X axis.
  double horizontalRotation = 0.0;
  // Empty: the measurement is shown; "<>" in it stands for the measurement.
  OdString text;
  OdGePoint3d userTextPosition;
  bool useUserTextPosition = false;
  // 0: the text takes its default direction.
  double textRotation = 0.0;
  OdInt16 textAttachment = 5;  // middle centre, as OdDbMText::AttachmentPoint
  double textLineSpacingFactor = 1.0;
  bool constraintDynamic = false;
  bool annotative = false;
};

struct OdDbRotatedDimData {
  OdGePoint3d xLine1Point, xLine2Point, dimLinePoint;
  double rotation = 0.0;  // of the dimension line
  double oblique = 0.0;   // of the extension lines from the dimension line; 0 is perpendicular
};

struct OdDbAlignedDimData {
  OdGePoint3d xLine1Point, xLine2Point, dimLinePoint;
  double oblique = 0.0;
};

struct OdDb3PointAngularDimData {
  OdGePoint3d centerPoint, xLine1Point, xLine2Point, arcPoint;
};

struct OdDb2LineAngularDimData {
  OdGePoint3d xLine1Start, xLine1End, xLine2Start, xLine2End, arcPoint;
};

struct OdDbArcDimData {
  OdGePoint3d centerPoint, xLine1Point, xLine2Point, arcPoint;
  bool isPartial = false;
  bool hasLeader = false;
  OdGePoint3d leader1Point, leader2Point;
};

struct OdDbRadialDimData {
  OdGePoint3d center, chordPoint;
  double leaderLength = 0.0;
  double extArcStartAngle = 0.0, extArcEndAngle = 0.0;
};

struct OdDbRadialLargeDimData {
  OdGePoint3d center, chordPoint, overrideCenter, jogPoint;
  // The jog angle given to the dimension itself; until one is given, its DIMJOGANG holds.
  double jogAngle = 0.78539816339744830962;  // 45 degrees
  bool jogAngleSet = false;
  double extArcStartAngle = 0.0, extArcEndAngle = 0.0;
};

struct OdDbDiametricDimData {
  OdGePoint3d chordPoint, farChordPoint;
  double leaderLength = 0.0;
  double extArcStartAngle = 0.0, extArcEndAngle = 0.0;
};

struct OdDbOrdinateDimData {
  OdGePoint3d definingPoint, leaderEndPoint, origin;
  bool useXAxis = true;
};
