/*
 * Small lookups behind the style dialogs. They translate between an entity kind, its index in the
 * apply list and its display name, all through the rows of KyDimSubStyles::kinds(), and check
 * typed style names. The variable functions take a place counted from 1 and guard its range before
 * touching the table or a record.
 */
#include "KyDimDlgDimStyleShared.h"
#include "CKyString.h"
#include "KyNoteEditor.h"
#include "KyDimVariables.h"
#include "KyStyleWidgets.h"
#include "DbDimStyleTableRecord.h"
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CKyDimDlgDimStyleShared", text); }
}  // namespace

// The name keys are apply indices, not kind values, so subTypeName must go through displayKeyOf
// first.
CKyDimDlgDimStyleShared::CKyDimDlgDimStyleShared()
    : m_subTypeNames{{1, tr("Angular")}, {2, tr("Diameter")}, {3, tr("Leader")},
                     {4, tr("Linear")},  {5, tr("Ordinate")}, {6, tr("Radius")}},
      m_styleOverridesName(tr("<style overrides>")) {}

// Null entries are skipped, the comparison is case-sensitive and the first match wins.
OdDbObjectId CKyDimDlgDimStyleShared::findRecIdByName(std::vector<CKyDimStyleRecordInformation*> styles, QString name) {
  for (const CKyDimStyleRecordInformation* info : styles)
    if (info && info->m_name == name) return info->m_id;
  return OdDbObjectId::kNull;
}

int CKyDimDlgDimStyleShared::displayKeyOf(int subType) {
  for (const KyDimSubStyles::KindRow& row : KyDimSubStyles::kinds())
    if (row.kind == subType) return row.applyIndex;
  // Not a key of m_subTypeNames, so an unknown kind ends up with an empty name.
  return -1;
}

QString CKyDimDlgDimStyleShared::subTypeName(int subType) const {
  const auto it = m_subTypeNames.find(displayKeyOf(subType));
  return it == m_subTypeNames.end() ? QString() : it->second;
}

CKyDimDlgDimStyleShared::SubType CKyDimDlgDimStyleShared::subTypeOfApplyIndex(int index) {
  for (const KyDimSubStyles::KindRow& row : KyDimSubStyles::kinds())
    if (row.applyIndex == index) return static_cast<SubType>(row.kind);
  return kAll;
}

CKyQtTableNameValidator::CKyQtTableNameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CKyQtTableNameValidator::validate(QString& input, int&) const {
  // Empty text that fails the name check is Intermediate, so the user can clear the field and go
  // on typing.
  if (!CKyUtils::IsValidBlockName(CKyString(input))) return input.isEmpty() ? Intermediate : Invalid;
  // A name with the form of a child style is refused even though it passed the table name check.
  if (KyDimSubStyles::isChildName(input)) return Invalid;
  return Acceptable;
}

CKyString CKyDimDlgDimStyleShared::dimVariableText(const OdDbDimStyleTableRecord* record, int place) {
  // Place 78 reads index 77; 0 and 79 give an empty text.
  return place >= 1 && place <= kDimVariableCount ? DimVariableText(record, g_dimVariables[place - 1]) : CKyString();
}

QString CKyDimDlgDimStyleShared::dimVariableName(int place) {
  return place >= 1 && place <= kDimVariableCount ? g_dimVariables[place - 1].promptName().qstring() : QString();
}

void CKyDimDlgDimStyleShared::copyDimVariable(const OdDbDimStyleTableRecord* from, OdDbDimStyleTableRecord* to, int place) {
  // The value moves in its own type, without a detour through text; a null record or a place out
  // of range leaves the target unchanged.
  if (from && to && place >= 1 && place <= kDimVariableCount) to->setDimVar(place, from->dimVar(place));
}
