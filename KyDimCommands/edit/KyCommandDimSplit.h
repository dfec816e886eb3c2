#pragma once
// "_SPLITDIMENSION": breaks the lines of dimensions and multileaders where other objects cross them
// (Default gap / Auto, or one picked object), or between two picked points (Specify gap / Manual),
// and joins them again by removing every break (Join / Remove). The breaks are the records under
// "ACAD_BREAKDATA"; the objects draw their gaps from them.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "ResBuf.h"
#include <memory>

class CKySelectionSet;

class CKyCommandDimSplit : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimSplit();
  ~CKyCommandDimSplit() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  void Help(CKyCommandContext* context = nullptr) override;
  int GetHelpId() const override;

  // The filter list of the first prompt: objects whose layer is not one of the constraint layers
  // ("*ADSK_CONSTRAINTS"). A new chain for each prompt, released once the prompt is over.
  OdResBufPtr getFilter() const;

  // The options, on the dimensions and multileaders of the split list. Each returns 5100, or -5001
  // when the active document lacks what it needs (an active view, a user-input service).
  // Automatic: a break for every object that crosses an object's extents; count grows by one for
  // each object that got one. The list is reversed in place.
  int splitAutoOption(OdDbObjectIdArray& splitList, int& count);
  // Manual: one break between two picked points on every object; count grows by one per object.
  int splitManualOption(OdDbObjectIdArray& splitList, int& count);
  // By entity: a break for the first picked object on every object whose extents it crosses;
  // pickCount grows and splitObjects collects (once each) the objects it broke. The set is cleared.
  int splitUsingEntitySelection(OdDbObjectIdArray& splitList, std::unique_ptr<CKySelectionSet>& picked,
                                int& pickCount, OdDbObjectIdArray& splitObjects);
  // Join: every break of every object goes; the command line reports how many objects had any.
  void JoinDimSplit(OdDbObjectIdArray& splitList);

private:
  class Run;
};
