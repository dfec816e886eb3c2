#pragma once
// A document with a small drawing for the tests of snaps, picks, selections and the dimension
// services: entities added to model space (or a block, or paper space), blocks and their references.
#include "HostFixture.h"
#include "KyInputPointManager.h"
#include "KyView.h"
#include "TestDrawing.h"
#include <cmath>
#include <vector>

namespace services {

using kytest::ids;
using kytest::kPi;
using kytest::kTol;
using kytest::near;
using kytest::samePoint;
using kytest::Vertex;

}  // namespace services

class ServicesFixture : public HostFixture, protected kytest::TestDrawing {
protected:
  OdDbDatabase* drawing() const override { return db(); }
  CKyInputPointManager* ipm() const { return document()->GetInputPointManager(); }
};
