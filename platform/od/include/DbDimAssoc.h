#pragma once
// The association of a dimension, leader or multileader with the geometry it was drawn on, stored
// under "ACAD_DIMASSOC" in the extension dictionary of that object. It holds one point reference
// per definition point (slots 0 to 3) and is a persistent reactor of the referenced geometry: when
// that geometry is modified, the record evaluates its references again and moves its object's
// definition points to follow. Erasing the geometry leaves the object where it is; removing the
// reactors (disassociation) stops the following, while the record stays.
//
// When the object itself is transformed (transformBy), a point whose geometry is transformed with
// it (in the drawing's transformation set) keeps its reference, now at the point's new place; any
// other point has left its geometry and loses its reference, and a record left without one goes.
// A dimension whose geometry is all in the set, without it, is transformed by the set's matrix as
// if it had been selected with it; one whose points do not all go along follows point by point.
//
// Slots by kind of object:
//   rotated, aligned            0 xLine1Point    1 xLine2Point
//   3-point angular, arc length 0 xLine1Point    1 xLine2Point    2 centerPoint
//   2-line angular              0 xLine1Start    1 xLine1End      2 xLine2Start   3 xLine2End
//   radial, large radial        0 chordPoint     1 center
//   diametric                   0 chordPoint     1 centre (midway between the chord points)
//   ordinate                    0 origin         1 definingPoint
//   leader, multileader         0 first vertex of the (first) leader line
#include "DbObject.h"
#include "DbOsnapPointRef.h"
#include "Ge/GePoint3dArray.h"

class OdDbDimension;

class OdDbDimAssoc;
typedef OdSmartPtr<OdDbDimAssoc> OdDbDimAssocPtr;

class OdDbMLeader;
class OdGeMatrix3d;

class ODA_EXPORT OdDbDimAssoc : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbDimAssoc);
  OdDbDimAssoc();

  enum { kMaxPointRefs = 4 };
  // Bits of assocFlag: slot i is associated.
  enum AssocFlags { kFirstPointRef = 1, kSecondPointRef = 2, kThirdPointRef = 4, kFourthPointRef = 8 };
  enum RotatedDimType { kUnknown = 0, kParallel = 1, kPerpendicular = 2 };
  // A multileader's reference belongs to the leader line whose arrowhead lies this near its point.
  static constexpr double kArrowheadTolerance = 1e-6;

  OdDbObjectId dimObjId() const;
  void setDimObjId(const OdDbObjectId& id);
  RotatedDimType rotatedDimType() const;
  void setRotatedDimType(RotatedDimType type);

  OdInt32 assocFlag() const;
  void setAssocFlag(OdInt32 flags);

  // The reference of slot i; a new record holds an empty reference (no paths) in each slot. Null
  // for a slot that was cleared and for an index outside 0..3.
  OdDbOsnapPointRefPtr pointRef(int i) const;
  // Stores ref (null clears the slot) and ties it to the current state of its geometry. On the record
  // of a dimension or leader, bit i of assocFlag follows: set when ref names an object, clear
  // otherwise; a multileader's record takes its bits from setAssocFlag alone.
  // eInvalidIndex for an index outside 0..3.
  OdResult setPointRef(int i, const OdDbOsnapPointRefPtr& ref);

  // Clears slot i for good, as when the point it held leaves its object (a multileader's removed
  // leader line): the geometry no other slot names lets go of the record, and a record left naming
  // nothing goes, its object letting go of it too. eInvalidIndex for an index outside 0..3.
  OdResult removePointRef(int i);

  // The referenced geometry lies in model space, seen through a paper-space viewport.
  bool isTransSpatial() const;
  void setTransSpatial(bool value);

  void modified(const OdDbObject* obj) override;
  void copyFrom(const OdRxObject* other) override;
  // A copy made together with its object and geometry names the copies: its object's and the
  // paths' ids are translated where they were copied too.
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  // What a dimension, leader or multileader of the drawing calls at the end of its transformBy.
  friend void odDbDimAssocOwnerTransformed(OdDbEntity* owner, const OdGeMatrix3d& xform);
  void followOwnTransform(OdDbEntity* owner, const OdGeMatrix3d& xform);
  bool movesWithItsObject(const OdDbOsnapPointRef* ref) const;
  OdGePoint3d ownersPoint(const OdDbEntity* owner, int slot, const OdGeMatrix3d& xform) const;
  void clearSlotLeft(OdDbEntity* owner, int slot, const OdGeMatrix3d& xform);
  void dropReactorsOfClearedSlots(const OdDbObjectIdArray& cleared);
  void goWhenNothingIsLeft(OdDbObject* owner);
  bool rebindWhileItsObjectMoves(const OdDbObjectId& changed);
  bool isMultiLeaderRecord() const;
  static bool isMultiLeader(const OdDbObject* owner);
  OdResult update(const OdDbObjectId& changed);
  bool isAssociated(int slot) const;
  bool followedPoint(int slot, OdGePoint3d& point);
  bool carriedBySet(const OdDbOsnapPointRef* ref) const;
  bool transformWithItsGeometry(OdDbDimension* dim, const OdDbObjectId& changed);
  OdResult followOnDimension(OdDbDimension* dim, const OdIntArray& slots, OdGePoint3dArray& points);
  void keepArcLengthOnItsArc(OdDbDimension* dim, const OdIntArray& slots, OdGePoint3dArray& points);
  OdResult followOnMultiLeader(OdDbMLeader* mleader, const OdDbObjectId& changed);

  OdDbObjectId m_dimObjId;
  RotatedDimType m_rotatedDimType = kUnknown;
  OdInt32 m_assocFlag = 0;
  bool m_transSpatial = false;
  OdDbOsnapPointRefPtr m_refs[kMaxPointRefs];
  // Not part of the record's data: a guard, and the slots carried by the transformation set of that
  // serial number.
  bool m_updating = false;
  OdUInt64 m_carriedInSet = 0;
  int m_carriedSlots = 0;
};
