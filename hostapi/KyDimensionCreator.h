#pragma once
// A command that the dimension builder can run to make a dimension of its kind.
#include "KyHostExport.h"

class CKyCommandContext;
class IKyDimensionCreationFilter;

class KYHOST_EXPORT CKyDimensionCreator {
public:
  virtual ~CKyDimensionCreator();
  // Makes one dimension; a filter (null for none) answers steps of the command in its place.
  // Returns the command's result code.
  virtual int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) = 0;
};
