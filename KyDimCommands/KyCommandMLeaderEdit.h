#pragma once
// "_EDITMULTILEADER": adds leader lines to a multileader (with a live preview on a copy, the angle
// steps and vertex limit of its style, and an associated first point) and removes leader lines picked
// by their line, arrowhead or landing, highlighted while they are picked; a multileader keeps at
// least one leader line. One multileader at a time, until Enter at the multileader prompt.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "DbMLeader.h"
#include <QList>

class CKyLeaderSubentSelection;
class CKySelectionSetImpl;
class CKySelectionSet;

class CKyCommandMLeaderEdit : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandMLeaderEdit();
  ~CKyCommandMLeaderEdit() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  int mleaderEdit(CKyCommandContext* context, OdDbObjectId mleader);
  OdSmartPtr<OdDbMLeader> getPreviewLeader(OdSmartPtr<CKyDatabase> database, OdDbObjectId mleader);
  int addMLeader(CKyCommandContext* context, OdDbObjectId mleader, OdArray<OdGePoint3d> points);
  int removeMLeader(CKyCommandContext* context, OdDbObjectId mleader);
  void drawSelection(CKyCommandContext* context, CKySelectionSet* set, QList<int>& removal,
                     CKyLeaderSubentSelection& selection);
};
