#pragma once
// "_UNRELATEDIMENSION": cuts the links between the selected dimensions and leaders and the geometry
// they follow. The association records stay in place; only the reactor links in both directions go,
// so the geometry no longer moves the objects and the records can be linked again later.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKySelectionSet;

class CKyCommandDimDisassociate : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimDisassociate();
  ~CKyCommandDimDisassociate() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Keeps only the dimensions and leaders of the set, in their order.
  void removeNonDimensions(CKySelectionSet* set);
  // Cuts every link of the object's association records: each record leaves the reactors of every
  // object that any of its references names (both entities of an intersection, every container of a
  // path) and of the object itself. Objects that do not open are passed over. Returns how many
  // records were unlinked.
  static int unlink(const OdDbObjectId& object);
};
