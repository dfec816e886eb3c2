/*
 * Gives lists of space vectors one shared OdArray type name.
 */
#pragma once
#include "Ge/GeVector3d.h"
#include "OdArray.h"

typedef OdArray<OdGeVector3d> OdGeVector3dArray;
