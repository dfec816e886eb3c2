#pragma once
// OdGeDoubleArray is the runtime's OdArray<double>.
#include "OdArray.h"
