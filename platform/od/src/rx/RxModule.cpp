/*
 * Memory calls over malloc, realloc and free, with a size of zero raised to one.
 */
#include "RxModule.h"
#include <cstdlib>
#include <cstring>

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxModule, OdRxObject)

void* odrxAlloc(size_t size) { return std::malloc(size ? size : 1); }

void odrxFree(void* p) { std::free(p); }

void* odrxRealloc(void* p, size_t newSize, size_t) { return std::realloc(p, newSize ? newSize : 1); }
