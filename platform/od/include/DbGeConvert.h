#pragma once
// Conversions from database curves to geometric curves, in world coordinates.
#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeLineSeg3d.h"

// The arc with its start angle in [0, 2π) and its end angle above it, measured from the X axis of its
// plane. The last argument changes nothing: the arc keeps its angles normalized already. False for a
// null arc or one of zero radius (and for the other kinds, a null or degenerate entity).
ODA_EXPORT bool geConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& geArc, bool normalizeAngles = true);
ODA_EXPORT bool geConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& geCircle);
ODA_EXPORT bool geConvertToGeObject(const OdDbLine* line, OdGeLineSeg3d& geLine);
ODA_EXPORT bool geConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& geEllipse);
