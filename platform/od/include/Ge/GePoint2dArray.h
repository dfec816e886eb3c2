/*
 * Gives lists of 2D points one shared OdArray type name.
 */
#pragma once
#include "Ge/GePoint2d.h"
#include "OdArray.h"

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
