/*
 * Keeps one process-wide pointer to the constraint utilities, null until SetConstraintUtils stores
 * one; nothing here deletes it.
 */
#include "KyConstraintUtils.h"

namespace {

CKyConstraintUtils*& installed() {
  static CKyConstraintUtils* utils = nullptr;
  return utils;
}

}  // namespace

CKyConstraintFilter::~CKyConstraintFilter() = default;
CKyConstraintUtils::~CKyConstraintUtils() = default;

CKyConstraintUtils* GetConstraintUtils() { return installed(); }
void SetConstraintUtils(CKyConstraintUtils* utils) { installed() = utils; }
