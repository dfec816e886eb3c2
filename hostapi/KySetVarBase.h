#pragma once
// The host's set-variable base: a command that sets a system or dimension variable by name carries it
// as a base and lets it ask for the value and set it.
#include "CKyString.h"
#include "KyHostExport.h"

class CKyCommandContext;
class CKyUserIO;

class KYHOST_EXPORT CKySetVarBase {
public:
  CKySetVarBase();
  virtual ~CKySetVarBase();

  // Asks "Enter new value for NAME <current>" through userIO and sets the variable of the context's
  // drawing; a value the variable refuses is reported and asked again. Results: 5100 set; -5005
  // Enter, the value kept; -5002 cancelled; the prompt's own result when it ends otherwise (5000,
  // -5001), with nothing set.
  int SetVariable(const CKyString& name, CKyCommandContext* context, CKyUserIO* userIO);
};
