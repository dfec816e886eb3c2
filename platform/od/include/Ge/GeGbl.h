#pragma once
// Global definitions of the geometry layer: angle constants, entity kinds, error conditions.
#include "Ge/GeTol.h"

namespace Oda {
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;
}  // namespace Oda

#define OdaPI Oda::kPi
#define OdaPI2 Oda::kHalfPi
#define OdaPI4 (Oda::kPi / 4.0)
#define Oda2PI Oda::kTwoPi

inline double OdaToRadian(double deg) { return deg * (Oda::kPi / 180.0); }
inline double OdaToDegree(double rad) { return rad * (180.0 / Oda::kPi); }

namespace OdGe {
// Kinds of geometric entities, for OdGeEntity3d::type and isKindOf.
enum EntityId {
  kEntity2d,
  kEntity3d,
  kPointEnt2d,
  kPointEnt3d,
  kBoundBlock3d,
  kCurve2d,
  kLinearEnt2d,
  kLine2d,
  kLineSeg2d,
  kCircArc2d,
  kCurve3d,
  kLinearEnt3d,
  kLine3d,
  kLineSeg3d,
  kRay3d,
  kCircArc3d,
  kEllipArc3d,
  kSplineEnt3d,
  kNurbCurve3d,
  kSurface,
  kPlanarEnt,
  kPlane
};

// Why a construction or query could not produce a result.
enum ErrorCondition {
  kOk,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint
};
}  // namespace OdGe

typedef OdGe::ErrorCondition OdGeError;
