/*
 * An interval of reals in which either end may be open to infinity. Two flags say which bounds
 * count, and the stored number of an unbounded end has no meaning. The setters keep the lower
 * bound at or below the upper one when both are in force, so the queries can compare without
 * sorting. The tests allow the interval's own tolerance.
 */
#include "Ge/GeInterval.h"
#include <cmath>
#include <utility>

OdGeInterval::OdGeInterval(double tol) : m_tol(tol) {}

OdGeInterval::OdGeInterval(double lower, double upper, double tol) : m_tol(tol) { set(lower, upper); }

OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) { set(boundedBelow, bound); }

// Gives some value inside the interval: the middle if bounded, else the one bound, else 0.
double OdGeInterval::element() const {
  if (isBounded()) return 0.5 * (m_lower + m_upper);
  if (m_boundedBelow) return m_lower;
  if (m_boundedAbove) return m_upper;
  return 0.0;
}

// -1 marks an interval without a finite length, so test isBounded before using it in arithmetic.
double OdGeInterval::length() const { return isBounded() ? m_upper - m_lower : -1.0; }

OdGeInterval& OdGeInterval::set(double lower, double upper) {
  if (upper < lower) std::swap(lower, upper);
  m_lower = lower;
  m_upper = upper;
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

// Bounded on one side only, with the flag choosing which. The bound goes into both fields, but the
// flags decide which one is read.
OdGeInterval& OdGeInterval::set(bool boundedBelow, double bound) {
  m_boundedBelow = boundedBelow;
  m_boundedAbove = !boundedBelow;
  m_lower = m_upper = bound;
  return *this;
}

OdGeInterval& OdGeInterval::set() {
  m_boundedBelow = m_boundedAbove = false;
  m_lower = m_upper = 0.0;
  return *this;
}

// If the new bound passes the upper one the two trade places instead of forming an inverted
// interval: [0, 5] with setLower(8) becomes [5, 8].
OdGeInterval& OdGeInterval::setLower(double lower) {
  m_lower = lower;
  m_boundedBelow = true;
  if (m_boundedAbove && m_upper < m_lower) std::swap(m_lower, m_upper);
  return *this;
}

OdGeInterval& OdGeInterval::setUpper(double upper) {
  m_upper = upper;
  m_boundedAbove = true;
  if (m_boundedBelow && m_upper < m_lower) std::swap(m_lower, m_upper);
  return *this;
}

bool OdGeInterval::isSingleton() const { return isBounded() && m_upper - m_lower <= m_tol; }

bool OdGeInterval::contains(double value) const {
  return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
}

// A bounded end here cannot contain an unbounded one there; an unbounded end here accepts either.
bool OdGeInterval::contains(const OdGeInterval& other) const {
  if (m_boundedBelow && (!other.m_boundedBelow || other.m_lower < m_lower - m_tol)) return false;
  if (m_boundedAbove && (!other.m_boundedAbove || other.m_upper > m_upper + m_tol)) return false;
  return true;
}

bool OdGeInterval::isEqualAtUpper(double value) const { return m_boundedAbove && std::fabs(value - m_upper) <= m_tol; }
bool OdGeInterval::isEqualAtLower(double value) const { return m_boundedBelow && std::fabs(value - m_lower) <= m_tol; }

// Unbounded ends match by flag alone, and the tolerance used is that of the left operand.
bool OdGeInterval::operator==(const OdGeInterval& other) const {
  if (m_boundedBelow != other.m_boundedBelow || m_boundedAbove != other.m_boundedAbove) return false;
  if (m_boundedBelow && std::fabs(m_lower - other.m_lower) > m_tol) return false;
  if (m_boundedAbove && std::fabs(m_upper - other.m_upper) > m_tol) return false;
  return true;
}
