#pragma once
// A parameter interval, bounded or not on either side.
#include "Ge/GeGbl.h"

class OdGeInterval {
public:
  // Unbounded on both sides.
  explicit OdGeInterval(double tol = OdGeTolerance::kInterval);
  // Bounded; the bounds are ordered.
  OdGeInterval(double lower, double upper, double tol = OdGeTolerance::kInterval);
  // Bounded on one side only: above when boundedBelow is false.
  OdGeInterval(bool boundedBelow, double bound, double tol = OdGeTolerance::kInterval);

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  // Midpoint of a bounded interval, the one bound of a half-bounded one, 0 for an unbounded one.
  double element() const;
  void getBounds(double& lower, double& upper) const { lower = m_lower; upper = m_upper; }
  // Upper minus lower; -1 when unbounded.
  double length() const;
  double tolerance() const { return m_tol; }

  OdGeInterval& set(double lower, double upper);
  OdGeInterval& set(bool boundedBelow, double bound);
  OdGeInterval& set();  // unbounded
  OdGeInterval& setLower(double lower);
  OdGeInterval& setUpper(double upper);
  OdGeInterval& setTolerance(double tol) { m_tol = tol; return *this; }

  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
  bool isSingleton() const;
  // Within the bounds, widened by the interval's tolerance.
  bool contains(double value) const;
  bool contains(const OdGeInterval& other) const;
  bool isEqualAtUpper(double value) const;
  bool isEqualAtLower(double value) const;
  bool operator==(const OdGeInterval& other) const;
  bool operator!=(const OdGeInterval& other) const { return !(*this == other); }

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  double m_tol;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
};
