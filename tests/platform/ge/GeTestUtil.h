/*
 * Gives the Ge tests a distance-based comparison whose failure message shows both values and their
 * distance, plus helpers that format values and detect infinities or NaN.
 */
#pragma once
// Comparisons of geometry values for the Ge tests, printing both sides on failure.
#include "Ge/GePoint3d.h"
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>

inline std::string geStr(const OdGePoint3d& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}
inline std::string geStr(const OdGeVector3d& v) { return geStr(OdGePoint3d(v.x, v.y, v.z)); }
inline std::string geStr(const OdGePoint2d& p) { return geStr(OdGePoint3d(p.x, p.y, 0.0)); }

inline bool geFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool geFinite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class T>
::testing::AssertionResult geNear(const T& a, const T& b, double tol) {
  // A NaN distance compares false here, so a NaN coordinate fails the check. T needs subtraction,
  // length() and a geStr overload that accepts it.
  if ((a - b).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << geStr(a) << " differs from " << geStr(b) << " by " << (a - b).length();
}

#define EXPECT_GE_NEAR(a, b) EXPECT_TRUE(geNear((a), (b), 1e-9))
