#pragma once
// Small helpers shared by the curve classes.
#include "DbEntity.h"
#include "Gi/GiWorldDraw.h"

// The other object of a copyFrom as the class (of cls); throws OdError(eNotThatKindOfClass) otherwise.
template <class T>
const T* odDbCopySource(const OdRxObject* other, const OdRxClass* cls) {
  if (!other || !other->isKindOf(cls)) throw OdError(eNotThatKindOfClass);
  return static_cast<const T*>(other);
}
template <class T>
const T* odDbCopySource(const OdRxObject* other) {
  return odDbCopySource<T>(other, T::desc());
}
// The same for a copyFrom that sibling classes share through a base of theirs: other must be of the
// class of self, the object copied into.
template <class T>
const T* odDbCopySourceLike(const T* self, const OdRxObject* other) {
  return odDbCopySource<T>(other, self->isA());
}

// The unit vector of v; throws OdError(eInvalidInput) for a zero vector.
inline OdGeVector3d odDbUnitOrThrow(const OdGeVector3d& v) {
  if (v.isZeroLength()) throw OdError(eInvalidInput);
  return v.normal();
}

// A finite value; throws OdError(eInvalidInput) for NaN or infinity.
inline double odDbFiniteOrThrow(double v) {
  if (!(v == v) || v - v != 0.0) throw OdError(eInvalidInput);
  return v;
}

// Angle taken into [0, 2π).
double odDbNormalizeAngle(double angle);

// The matrix maps the plane of normal onto a plane as a similarity (rotation, uniform scale and
// translation, a mirror too, which mirrored tells), as OdGeCircArc3d::transformBy decides; scale gets
// the factor.
bool odDbIsPlaneSimilarity(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double& scale, bool& mirrored);

// The image of the normal of a plane under xform (the normal of the transformed plane, unit), or zero
// when the plane collapses.
OdGeVector3d odDbTransformNormal(const OdGeMatrix3d& xform, const OdGeVector3d& normal);

// Thickness under xform: along the transformed normal, with its sign.
double odDbTransformThickness(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double thickness);
