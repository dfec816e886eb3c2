#pragma once
// Conversions from database curves to geometric curves, in world coordinates.
#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeLineSeg3d.h"

// An arc keeps its angles as they are when normalizeAngles is false, and its start angle taken into
// [0, 2π) with the end above it when true. False for a null arc or a degenerate one (zero radius).
ODA_EXPORT bool geConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& geArc, bool normalizeAngles = true);
ODA_EXPORT bool geConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& geCircle);
ODA_EXPORT bool geConvertToGeObject(const OdDbLine* line, OdGeLineSeg3d& geLine);
ODA_EXPORT bool geConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& geEllipse);
