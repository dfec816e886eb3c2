#pragma once
// The host's geometric-tolerance dialog on a frame. Headless it is answered by the next script line:
// the frame's text (rows split by "\n" typed as "^J", boxes by "%%v"), an empty line keeping the
// text, ^C cancelling.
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
