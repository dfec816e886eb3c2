#pragma once
// Helpers that the platform's test programs share.
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "OdError.h"
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>

namespace odtest {

constexpr double kTol = 1e-9;

// The code of the OdError that f throws; eOk when it throws none.
inline OdResult errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

inline std::string str(const OdGePoint3d& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

inline ::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = kTol) {
  if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(a) << " differs from " << str(b) << " by " << a.distanceTo(b);
}

inline ::testing::AssertionResult near(const OdGeVector3d& a, const OdGeVector3d& b, double tol = kTol) {
  return near(OdGePoint3d::kOrigin + a, OdGePoint3d::kOrigin + b, tol);
}

}  // namespace odtest
