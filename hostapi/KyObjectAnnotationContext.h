#pragma once
// Annotative objects and the annotation-scale box (CKyObjectAnnotationContext).
#include "KyAnnotation.h"
