#pragma once
// The preview drawing of a dimension style: a private drawing with sample geometry and the sample
// dimensions of one sub-style kind, each drawn with a copy of its kind's style record, zoomed to the
// samples. The style editor rebuilds it after every change of its working copy; the style manager
// builds one for the selected style.
#include "DbDatabase.h"
#include <map>

class CKyDimStylePreview {
public:
  // Kinds of the preview map and of the requested samples: the sub-style numbers, 10 the whole style.
  enum Kind { kLinear = 0, kAngular = 2, kDiameter = 3, kRadius = 4, kOrdinate = 6, kLeader = 7, kAll = 10 };

  // A new drawing with copies of every record of map (kind to a dimension style record, all of one
  // drawing) and the samples of kind; the copy of kind 10, when the map holds it, is its current
  // dimension style. An empty map gives the host's new empty drawing; null when the records could
  // not all be copied or the samples not drawn. The user's drawing is not changed.
  static OdDbDatabasePtr create(std::map<int, OdDbObjectId> map, int kind);

  // The length all sample geometry is given in: twice the largest DIMTXT, times the largest DIMSCALE
  // when that is not 0 (negative values count as 0), at most kLargestUnit.
  static double unitOf(const std::map<int, OdDbObjectId>& map);
  static constexpr double kLargestUnit = 1e40;
};
