#pragma once
// A curve entity as a chain of geometric pieces (line, ray, infinite line, circular or elliptical
// arc, spline), each mapping its own Ge parameter linearly onto the entity's parameter. The queries
// of OdDbCurve (points, lengths, closest points, snaps, intersections, extents) work on the chain.
#include "DbEntity.h"
#include "Ge/GeCurve3d.h"
#include "Ge/GeExtents3d.h"
#include <limits>
#include <memory>
#include <vector>

class OdGeLinearEnt3d;
class OdGeCircArc3d;
class OdGeEllipArc3d;

constexpr double kCurveInfinity = std::numeric_limits<double>::infinity();

struct OdDbCurvePiece {
  std::unique_ptr<OdGeCurve3d> curve;
  double geLo = 0.0, geHi = 0.0;  // bounds of the piece's Ge parameter (infinite for unbounded lines)
  double scale = 1.0;             // entity parameter = scale * ge + offset
  double offset = 0.0;
  OdGsMarker marker = 0;  // subentity marker of the piece (polyline segment index + 1), 0 for none

  double entOf(double ge) const { return scale * ge + offset; }
  double geOf(double ent) const { return scale == 0.0 ? geLo : (ent - offset) / scale; }
  double entLo() const { return scale >= 0.0 ? entOf(geLo) : entOf(geHi); }
  double entHi() const { return scale >= 0.0 ? entOf(geHi) : entOf(geLo); }
  bool isBounded() const { return geLo > -kCurveInfinity && geHi < kCurveInfinity; }
  const OdGeLinearEnt3d* linear() const;
  const OdGeCircArc3d* circArc() const;
  const OdGeEllipArc3d* ellipArc() const;
  OdGePoint3d pointAt(double ge) const { return curve->evalPoint(ge); }
  // Derivative with respect to the Ge parameter.
  OdGeVector3d derivAt(double ge) const;
  double clampGe(double ge) const { return ge < geLo ? geLo : (ge > geHi ? geHi : ge); }
  // Length of the stretch between two Ge parameters of the piece.
  double lengthBetween(double ge0, double ge1) const;
  // The Ge parameter at that length from the piece's start.
  double geAtLength(double length) const;
  // The Ge parameter of the piece's point nearest point.
  double closestGe(const OdGePoint3d& point) const;
  // The Ge parameter of the point seen nearest point when looking along direction (unit).
  double closestGeAlong(const OdGePoint3d& point, const OdGeVector3d& direction) const;
};

class OdDbCurveChain {
public:
  // Each takes ownership of curve. A bounded piece whose entity parameter runs from entLo (at geLo)
  // to entHi (at geHi):
  void add(OdGeCurve3d* curve, double geLo, double geHi, double entLo, double entHi, OdGsMarker marker = 0);
  // Any piece, with entity parameter = scale * ge + offset:
  void addScaled(OdGeCurve3d* curve, double geLo, double geHi, double scale, double offset, OdGsMarker marker = 0);
  // A piece whose Ge parameter is the entity parameter:
  void addIdentity(OdGeCurve3d* curve, double geLo, double geHi, OdGsMarker marker = 0) {
    addScaled(curve, geLo, geHi, 1.0, 0.0, marker);
  }
  void setClosed(bool closed) { m_closed = closed; }

  bool isEmpty() const { return m_pieces.empty(); }
  bool isClosed() const { return m_closed; }
  size_t size() const { return m_pieces.size(); }
  const OdDbCurvePiece& operator[](size_t i) const { return m_pieces[i]; }
  double startParam() const { return m_pieces.front().entLo(); }
  double endParam() const { return m_pieces.back().entHi(); }
  bool isBounded() const { return m_pieces.front().isBounded() && m_pieces.back().isBounded(); }
  // Larger of 1 and the coordinates met at the chain's bounded ends, for tolerances relative to size.
  double magnitude() const;
  // Tolerance for "on the curve" and for equal points, relative to the chain's size.
  double pointTol() const;

  // The piece holding the entity parameter (the first of two at a shared end); -1 off the curve.
  int pieceAt(double param) const;
  // Piece index and Ge parameter of the chain point nearest point (restricted to the piece of
  // marker when it is not 0).
  int closest(const OdGePoint3d& point, double& ge, OdGsMarker marker = 0) const;
  int closestAlong(const OdGePoint3d& point, const OdGeVector3d& direction, double& ge,
                   OdGsMarker marker = 0) const;
  // Length from the chain's start to the parameter; false when the start is unbounded.
  bool distAt(double param, double& dist) const;
  bool paramAtDist(double dist, double& param) const;
  bool pointAt(double param, OdGePoint3d& point) const;
  bool derivAt(double param, OdGeVector3d& deriv) const;
  // Entity parameter of a point on the chain; false when the point is off it.
  bool paramAtPoint(const OdGePoint3d& point, double& param) const;
  OdGeExtents3d extents() const;
  bool usesMarker(OdGsMarker marker) const { return marker == 0 || hasMarker(marker); }

private:
  bool hasMarker(OdGsMarker marker) const;

  std::vector<OdDbCurvePiece> m_pieces;
  bool m_closed = false;
};

// Points common to two chains (each restricted to the piece of its marker when not 0).
void odDbIntersectChains(const OdDbCurveChain& a, const OdDbCurveChain& b, OdGePoint3dArray& points,
                         OdGsMarker markerA = 0, OdGsMarker markerB = 0);

// Snap points of a chain for one mode, as OdDbEntity::getOsnapPoints gives them.
void odDbChainSnaps(const OdDbCurveChain& chain, OdDb::OsnapMode mode, OdGsMarker marker,
                    const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint, const OdGeVector3d& viewDir,
                    const OdGeVector3d& planeNormal, OdGePoint3dArray& snapPoints);

// The view direction (eye towards the scene, in world coordinates) of a world-to-eye transform.
OdGeVector3d odDbViewDirection(const OdGeMatrix3d& viewXform);

// Twice the signed area swept about the chain's start point in the plane of normal, for a closed
// (or chord-closed) chain.
double odDbChainSignedArea(const OdDbCurveChain& chain, const OdGeVector3d& normal);

// Numerical helpers shared by the pieces: the sample of f with the least value among n + 1 evenly
// spaced over [lo, hi]; the roots of f over [lo, hi], bracketed by n + 1 samples and bisected.
double odDbMinimize(const std::function<double(double)>& f, double lo, double hi, int n);
void odDbRoots(const std::function<double(double)>& f, double lo, double hi, int n, std::vector<double>& roots);
// Number of samples that resolve a bounded piece's shape.
int odDbSampleCount(const OdDbCurvePiece& piece);
