#pragma once
// The host's geometric-tolerance dialog on a frame: the frame's whole text (control "text", rows
// split by "^J", boxes by "%%v") and the boxes of its first two rows ("symbol_1", "tolerance1_1",
// "tolerance2_1", "datum1_1" ... "datum3_2"). A plain script line answers the whole text (an empty
// line keeps it), ^C cancels.
#include "KyHostExport.h"
#include "DbFcf.h"

class QWidget;

class KYHOST_EXPORT CKyDlgTolerances {
public:
  static constexpr int kAccepted = 1;
  static constexpr int kRejected = 0;
  CKyDlgTolerances(OdSmartPtr<OdDbFcf> frame, QWidget* parent);
  int exec();

private:
  OdSmartPtr<OdDbFcf> m_frame;
};
