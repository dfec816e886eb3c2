#pragma once
// The host's set-variable validator: the input ranges and kind of a system variable, and whether it
// may take a value. One process-wide object; every query takes the variable's name (any case).
#include "CKyString.h"
#include "KyHostExport.h"

#include "DbDimStyleTableRecord.h"

class CKyDatabase;
class CKyUserIO;
class OdCmColor;
class OdResBuf;

class KYHOST_EXPORT CKySetVarValidator {
public:
  static CKySetVarValidator* GetValidator();

  // {minimum, maximum}, or null when the variable has no range of that kind. An integer variable's
  // range is that of the width its value is stored at.
  const int* GetRangeInt(const CKyString& name) const;
  const double* GetRangeDouble(const CKyString& name) const;
  // The variable's kind for the input flags; 0 for the ordinary kinds.
  int GetType(const CKyString& name) const;
  // True when the variable may take value in database (nothing is set): a value its description
  // takes, and a real within the drawing's reach.
  bool IsValid(const CKyString& name, const OdResBuf* value, const CKyDatabase* database) const;
  // The same for the dimension variable at place (1..78) and a value of its kind.
  bool IsValidDimValue(int place, const OdDbDimVarValue& value, const CKyDatabase* database) const;
  // The place of the first dimension variable whose value in record the drawing cannot take; 0 when
  // it can take them all.
  int RefusedDimVariable(const OdDbDimStyleTableRecord* record, const CKyDatabase* database) const;
};

// The host's colour prompt: shows color as the default and replaces it with the colour chosen.
KYHOST_EXPORT int GetColor(CKyUserIO* io, OdCmColor& color, bool allowByLayer, bool allowByBlock,
                           CKyString message, bool allowTrueColor);
