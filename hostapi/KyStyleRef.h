#pragma once
// The style reference a command holds while it places a dimension (CKyStyleRef).
#include "KyAnnotation.h"
