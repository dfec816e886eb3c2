#pragma once
// The host's command class with the block-insertion flow. Headless, the block's name is a host
// dialog answered by the next script line (an empty line inserts nothing, ^C cancels), then the
// insertion point is asked on the command line.
#include "KyCommand.h"
#include "DbBlockReference.h"

class KYHOST_EXPORT CKyInsertCommands : public CKyCommand {
public:
  // 5100 with the new reference appended to the active space; 5000 when no name is given; -5002
  // cancelled (nothing appended); -5001 for a name that names no block (after a message).
  virtual int InsertBlock(CKyCommandContext* context, OdSmartPtr<OdDbBlockReference>& reference, bool explode);
};
