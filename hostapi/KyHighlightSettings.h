#pragma once
// The highlight settings of a running pick (CKyHighlightSettings), with the annotation services.
#include "KyAnnotation.h"
