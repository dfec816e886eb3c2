#pragma once
// Geometry helpers of smart dimensioning: whether two picks denote the same geometry, and the piece
// of a picked entity that a dimension measures; and of the leaders: the angle step of their
// previews and the vertex they refuse.
#include "KyDimensionCalculator.h"
#include "DbEntity.h"
#include "DbSubentId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"

// True when both sides denote the same geometry: the same drawing object, or two lines, arcs or
// circles of exactly the same class that coincide. A side is its entity when given, else the entity
// its point record's main path ends at. A side that gives no entity is the same as nothing.
bool kyIsSameEntity(OdSmartPtr<OdDbEntity> first, const CKyDimensionCalculator::CAssocPointInfo& firstPoint,
                    OdSmartPtr<OdDbEntity> second, const CKyDimensionCalculator::CAssocPointInfo& secondPoint);

// A new entity outside the drawing, in the pick's coordinates: for a polyline (or a vertex of one)
// its segment under the pick point, for any other entity a copy, as the transform shows it (the
// SDK's transformed copy: a circle or arc unevenly scaled is an ellipse). transform maps the
// entity's own coordinates to those of point; viewDirection is the direction the pick looked along
// there, the segment being the one the pick unit sees (CKyDimPickOffer::seenOnPlane). Null when a
// polyline has no segment there or the piece cannot be carried by the transform.
OdSmartPtr<OdDbEntity> ExtractDimEntity(OdSmartPtr<OdDbEntity> entity, const OdGePoint3d& point,
                                        const OdGeMatrix3d& transform, const OdGeVector3d& viewDirection);

// The piece of the entity that a dimension measures at point (in the entity's own coordinates), as
// the entity's CKyEntityDimensionInfoPE gives it: a new entity outside the drawing in the entity's
// coordinates, or null without the extension or a piece there. subent receives the piece's
// subentity id (type 0 when the extension names none).
OdSmartPtr<OdDbEntity> kyDimensionPiece(const OdSmartPtr<OdDbEntity>& entity, const OdGePoint3d& point,
                                        OdDbSubentId& subent);

// The direction from base towards point turned to the nearest whole multiple of step, the angle
// measured counter-clockwise from the plane's X axis about its normal (a remainder of half a step
// goes up to the next multiple), at the point's distance from base. The point itself for a step that
// is not above 0 (none, or not a number) and for a point on base. The leader and multileader
// previews hold their segments to their angle steps by it.
OdGePoint3d kySnapToAngleStep(const OdGePoint3d& point, const OdGePoint3d& base, double step, const OdGePlane& plane);

// A leader vertex given on the vertex it would join: it makes a segment of no length, which every
// leader command that takes vertices refuses, asking again, whatever the cursor did before.
bool kyJoinsItsVertex(const OdGePoint3d& point, const OdGePoint3d& vertex);
