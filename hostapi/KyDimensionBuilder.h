#pragma once
// The dimension builder: the host's registry of dimension creators by kind, through which the host
// (and tests) run a creator with a creation filter.
#include "KyHostExport.h"

class CKyCommandContext;
class CKyDimensionCreator;
class IKyDimensionCreationFilter;

class KYHOST_EXPORT CKyDimensionBuilder {
public:
  // One bit per kind.
  enum DimensionType {
    kHorizontal = 1,
    kVertical = 2,
    kLinear = 4,
    kAligned = 8,
    kAngular = 16,
    kDiameter = 64,
    kRadius = 128,
    kSmart = 256,
  };

  // Keeps the creator (not owned) for the type until the type is removed; a second creator of the
  // same type replaces the first.
  static void SetCreator(CKyDimensionCreator* creator, DimensionType type);
  static void RemoveCreator(DimensionType type);
  // The creator of the type, or null.
  static CKyDimensionCreator* GetCreator(DimensionType type);
  // Runs the type's creator with the filter; kResultError when there is none or no context.
  static int CreateDimension(DimensionType type, CKyCommandContext* context, IKyDimensionCreationFilter* filter);
};
