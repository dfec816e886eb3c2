/*
 * Gives lists of space points one shared OdArray type name.
 */
#pragma once
#include "Ge/GePoint3d.h"
#include "OdArray.h"

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
