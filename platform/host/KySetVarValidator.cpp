/*
 * Validates values for system and dimension variables, asks the user for a colour, and converts
 * result buffers to plain types. A named variable is checked through its descriptor, a dimension
 * value by its place number, and both paths first refuse reals beyond KyScript::kReach. The
 * numeric conversions of CKyResBufVariant look at the stored type first and fall back to a default
 * when it is not a number.
 */
#include "KySetVarValidator.h"
#include "DbDimStyleTableRecord.h"
#include "DbSysVarDesc.h"
#include "KyDatabase.h"
#include "KyResBufVariant.h"
#include "KyScript.h"
#include "KyUserIO.h"
#include <cmath>

namespace {

// Integer ranges of the dimension variables, by the width the style record keeps each at.
const int* dimIntRange(OdDbDimVarKind kind) {
  // Each pair is lowest value, then highest. They are static because callers receive a pointer to
  // them.
  static const int kUInt8[2] = {0, 255};
  static const int kUInt16[2] = {0, 65535};
  static const int kLineWeight[2] = {OdDb::kLnWtByLwDefault, OdDb::kLnWt211};
  switch (kind) {
    case OdDbDimVarKind::kInt8: return kUInt8;
    case OdDbDimVarKind::kUInt16: return kUInt16;
    case OdDbDimVarKind::kLineWeight: return kLineWeight;
    // Null means that no integer range applies, so callers have to test for it.
    default: return nullptr;
  }
}

// The prefix is compared without regard to case: "dimgap" goes on to the lookup, while "gap" gives
// null.
const OdDbDimVarInfo* dimVarOf(const CKyString& name) {
  const OdString n = name.toOdString();
  // find() also takes short names; the validator knows variables by their full names only.
  if (n.getLength() < 3 || odUpper(n.left(3)) != L"DIM") return nullptr;
  return OdDbDimVars::find(n);
}

}  // namespace

CKySetVarValidator* CKySetVarValidator::GetValidator() {
  static CKySetVarValidator s_validator;
  return &s_validator;
}

const int* CKySetVarValidator::GetRangeInt(const CKyString& name) const {
  const OdDbDimVarInfo* info = dimVarOf(name);
  return info ? dimIntRange(info->kind) : nullptr;
}

// Reals have no range to report; their limit is applied in IsValid and IsValidDimValue.
const double* CKySetVarValidator::GetRangeDouble(const CKyString&) const { return nullptr; }

int CKySetVarValidator::GetType(const CKyString&) const { return 0; }

namespace {
// A real beyond the drawing's reach is refused as the prompts refuse it (a DIMGAP of -1e99 would put
// the text where coordinates overflow).
bool inReach(double v) { return std::fabs(v) <= KyScript::kReach; }

bool realInReach(const OdResBuf* value) {
  const OdDxfCode::Type t = OdDxfCode::_getType(value->restype());
  // Types other than Double and Angle pass here without their value being read.
  return (t != OdDxfCode::Double && t != OdDxfCode::Angle) || inReach(value->getDouble());
}
}  // namespace

bool CKySetVarValidator::IsValid(const CKyString& name, const OdResBuf* value, const CKyDatabase* database) const {
  const OdDbSysVarDesc* desc = odDbSysVarDesc(name.toOdString());
  // The order matters: realInReach reads through value, so the null test has to come first. An
  // unknown name has no descriptor and is refused.
  return desc && value && realInReach(value) && desc->accepts(database, value);
}

bool CKySetVarValidator::IsValidDimValue(int place, const OdDbDimVarValue& value, const CKyDatabase* database) const {
  // get_if gives null when the value holds another type, and the reach test is then skipped.
  const double* real = std::get_if<double>(&value);
  return (!real || inReach(*real)) && OdDbDimVars::accepts(database, place, value);
}

int CKySetVarValidator::RefusedDimVariable(const OdDbDimStyleTableRecord* record, const CKyDatabase* database) const {
  if (!record) return 0;
  // Places count from 1, which leaves 0 free to mean that nothing was refused; a null record gives
  // 0 as well. Only the first refused place is reported.
  for (int place = 1; place <= OdDbDimVars::kCount; ++place)
    if (!IsValidDimValue(place, record->dimVar(place), database)) return place;
  return 0;
}

int GetColor(CKyUserIO* io, OdCmColor& color, bool, bool, CKyString message, bool) {
  if (!io) return kResultError;
  // color is also the output, so the current colour is copied first and stays intact as the value
  // shown in the prompt.
  const OdCmColor shown = color;
  const CKyString shownName(shown.colorNameForDisplay());
  return io->GetColor(io->BuildPromptText(message, &shownName), &shown, color);
}

CKyResBufVariant::CKyResBufVariant(OdSmartPtr<OdResBuf> value, const CKyDatabase* database)
    : m_value(value), m_database(database) {}

CKyResBufVariant::~CKyResBufVariant() = default;

namespace {
// Booleans and reals count as numbers as well as the integer types; a null buffer does not.
bool isNumber(const OdResBuf* rb) {
  if (!rb) return false;
  switch (OdDxfCode::_getType(rb->restype())) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
    case OdDxfCode::Double:
    case OdDxfCode::Angle: return true;
    default: return false;
  }
}
}  // namespace

CKyResBufVariant::operator bool() const { return isNumber(m_value.get()) && m_value->getInt64() != 0; }
CKyResBufVariant::operator short() const {
  return isNumber(m_value.get()) ? static_cast<short>(m_value->getInt64()) : short(0);
}
CKyResBufVariant::operator unsigned short() const {
  return isNumber(m_value.get()) ? static_cast<unsigned short>(m_value->getInt64()) : (unsigned short)0;
}
CKyResBufVariant::operator unsigned char() const {
  // The value is narrowed, not clamped: 300 comes out as 44. The short conversions keep the low 16
  // bits in the same way.
  return isNumber(m_value.get()) ? static_cast<unsigned char>(m_value->getInt64()) : (unsigned char)0;
}
CKyResBufVariant::operator double() const { return isNumber(m_value.get()) ? m_value->getDouble() : 0.0; }
// Unlike the numeric conversions, this one checks for null only and not for the type.
CKyResBufVariant::operator OdString() const { return m_value.isNull() ? OdString() : m_value->getString(); }
CKyResBufVariant::operator OdDbHardPointerId() const {
  if (m_value.isNull() || OdDxfCode::_getType(m_value->restype()) != OdDxfCode::ObjectId) return OdDbHardPointerId();
  // getObjectId takes a non-const database, hence the cast; the class itself keeps it const.
  return OdDbHardPointerId(m_value->getObjectId(const_cast<CKyDatabase*>(m_database)));
}
CKyResBufVariant::operator OdCmColor() const {
  OdCmColor color;
  if (m_value.isNull()) return color;
  // A stored colour is returned whole, a number is taken as a colour index, and any other type
  // leaves the default colour.
  if (OdDxfCode::_getType(m_value->restype()) == OdDxfCode::Color) return m_value->getColor();
  if (isNumber(m_value.get())) color.setColorIndex(static_cast<OdInt16>(m_value->getInt64()));
  return color;
}
CKyResBufVariant::operator OdDb::LineWeight() const {
  // Without a number the line weight falls back to ByLayer.
  return isNumber(m_value.get()) ? static_cast<OdDb::LineWeight>(m_value->getInt64()) : OdDb::kLnWtByLayer;
}
