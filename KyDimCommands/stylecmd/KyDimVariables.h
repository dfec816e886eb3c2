#pragma once
// The 78 dimension variables of a dimension style, in the one fixed order every command, dialog and
// classic DIM mode walks them: short name, full name and value type, and the writing of a held value
// into a dimension-style record through the variable's own setter.
#include "CKyString.h"
#include "KyResBufVariant.h"

class OdDbDimStyleTableRecord;

// The type of a variable's value, as its record setter takes it.
enum DimVariableType {
  kBool,        // bool
  kInt8,        // unsigned char
  kInt16,       // short
  kUInt16,      // unsigned short
  kDouble,      // double
  kString,      // OdString
  kObjectId,    // OdDbHardPointerId
  kColor,       // OdCmColor
  kLineWeight,  // OdDb::LineWeight
};

struct CKyDimVariable {
  const wchar_t* m_shortName;  // lower case: L"adec"
  const wchar_t* m_fullName;   // "DIM" and the short name: L"DIMadec"
  DimVariableType m_type;

  // The same fields under the names the style listing and comparison use.
  const wchar_t* shortName() const { return m_shortName; }
  const wchar_t* fullName() const { return m_fullName; }
  DimVariableType valueType() const { return m_type; }

  // 1..78.
  int place() const;
  // The short name in capitals ("ADEC"): the key collected values are filed under.
  CKyString key() const;
  // The full name in capitals ("DIMADEC"): the name a value is asked under.
  CKyString promptName() const;
};

constexpr int kDimVariableCount = 78;
extern const CKyDimVariable g_dimVariables[kDimVariableCount];

// The variable whose short or full name equals name, letter case aside; null for any other text.
const CKyDimVariable* FindDimVariable(const CKyString& name);

// Writes value, converted by the variable's type, through the variable's setter on record.
void SetDimVariableValue(OdDbDimStyleTableRecord* record, const CKyDimVariable& variable,
                         const CKyResBufVariant& value);

// The text of the variable's value in record: the host's conversion of its type (toString, whole
// numbers of every width as int). The one text the variable listings and the style dialogs show.
CKyString DimVariableText(const OdDbDimStyleTableRecord* record, const CKyDimVariable& variable);
