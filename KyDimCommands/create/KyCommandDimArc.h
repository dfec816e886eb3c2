#pragma once
// "_ARCLENGTHDIMENSION": the length of an arc, or of a polyline's arc segment (also inside block
// references and through a paper-space viewport), as an arc-length dimension placed with a live
// preview. Partial measures the stretch between two points picked on the arc; Leader switches a
// leader from the text to the arc on and off. The command is no dimension creator: it always runs
// through Execute and does every step itself.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "DbArcDimension.h"
#include "Ge/GeCircArc3d.h"

class CKyCommandDimArc : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimArc();
  ~CKyCommandDimArc() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Classic DIM mode: ask "Specify dimension text" after the placement, and print no measurement.
  void setAskForText(bool ask) { m_askForText = ask; }
  bool askForText() const { return m_askForText; }

  // The definition of an arc-length dimension, as smart dimensioning fills its own: the centre, the
  // two ends of the measured arc and the point the dimension arc passes through.
  static void initArcDimension(OdSmartPtr<OdDbArcDimension> dimension, const OdGePoint3d& centre,
                               const OdGePoint3d& arcPoint, const OdGePoint3d& xLine1, const OdGePoint3d& xLine2);
  // Where a leader from point meets the arc: onArc on the arc's circle and atPoint at point's distance
  // from the centre, both on the ray from the centre through the middle of the arc's chord, turned to
  // point's side. An arc whose ends lie opposite takes the ray through the arc's own middle.
  void calculateLeaderPoints(OdGeCircArc3d arc, OdGePoint3d point, OdGePoint3d& onArc, OdGePoint3d& atPoint);

private:
  class Run;
  friend class Run;
  bool m_askForText = false;
};
