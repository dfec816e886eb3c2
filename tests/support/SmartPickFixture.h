#pragma once
// The drawing the smart pickers' tests look at, in the module's core fixture: 16 pixels a unit, so
// that the aperture of 10 pixels is 0.625 units and the pick box 0.3125 exactly; the render gate
// that a test may take away is back after each test.
#include "CoreFixture.h"
#include "KyInputPointManager.h"
#include "KyRenderBaseGate.h"
#include "KyView.h"

class SmartPickFixture : public CoreFixture {
protected:
  static constexpr double kPixelsPerUnit = 16.0;

  void SetUp() override {
    CoreFixture::SetUp();
    document()->GetActiveView()->SetPixelsPerUnit(kPixelsPerUnit);
  }
  void TearDown() override {
    SetKyRenderBaseGateMissing(false);
    CoreFixture::TearDown();
  }
  // The snap record of a mouse event at the raw point with the override given (kNone: none), as the
  // host makes it before the trackers and the prompt see the event.
  void snapAt(const OdGePoint3d& raw, CKyOsnapPoint::OsnapMode mode = CKyOsnapPoint::kNone) {
    document()->GetInputPointManager()->ProcessPoint(raw, mode, nullptr);
  }
};
