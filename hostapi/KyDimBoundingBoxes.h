#pragma once
// The dimension bounding-box service (absent unless a test installs one): declared with the running
// command's dimension extension.
#include "KyCommandDimExt.h"
