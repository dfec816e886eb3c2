#pragma once
// Tolerances of the geometry layer. Every comparison in Ge takes an OdGeTol; the values below are the
// only tolerance literals of the SDK.

// Named tolerances.
namespace OdGeTolerance {
// Default of OdGeContext::gTol for both point and vector comparisons.
constexpr double kDefault = 1.0e-10;
// A length or pivot below this is treated as exactly zero, so that divisions never yield NaN or inf.
constexpr double kZeroLength = 1.0e-300;
// Relative tolerance of parameter intervals (OdGeInterval).
constexpr double kInterval = 1.0e-12;
// Chord deviation used when a curve is sampled without an explicit accuracy.
constexpr double kSampleDeviation = 1.0e-6;
}  // namespace OdGeTolerance

class OdGeTol {
public:
  OdGeTol(double t = OdGeTolerance::kDefault) : m_point(t), m_vector(t) {}
  OdGeTol(double tolPoint, double tolVector) : m_point(tolPoint), m_vector(tolVector) {}

  // Two points closer than this are equal.
  double equalPoint() const { return m_point; }
  // Two unit vectors whose difference is shorter than this are equal; also the sine of the smallest angle
  // that tells vectors apart.
  double equalVector() const { return m_vector; }
  void setEqualPoint(double val) { m_point = val; }
  void setEqualVector(double val) { m_vector = val; }

private:
  double m_point;
  double m_vector;
};

struct OdGeContext {
  // The global tolerance, 1e-10 for points and vectors.
  static OdGeTol gTol;
  // A tolerance of exactly zero length, for callers that need strict comparisons.
  static OdGeTol gZeroTol;
};
