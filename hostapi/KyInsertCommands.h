#pragma once
// The host's command class with the block-insertion flow: the "Insert" dialog (the block's "name",
// a plain script line answering it, an empty name inserting nothing, ^C cancelling; its "scale" and
// "rotation"), then the insertion point asked on the command line.
#include "KyCommand.h"
#include "DbBlockReference.h"

class KYHOST_EXPORT CKyInsertCommands : public CKyCommand {
public:
  // 5100 with the new reference appended to the active space; 5000 when no name is given; -5002
  // cancelled (nothing appended); -5001 for a name that names no block (after a message) or a
  // dialog that failed.
  virtual int InsertBlock(CKyCommandContext* context, OdSmartPtr<OdDbBlockReference>& reference, bool explode);
};
