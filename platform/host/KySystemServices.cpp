/*
 * Holds the services shared by the whole process: the host settings with their limits, the
 * creation of databases, and the running of command text. The settings are copied from a fixed
 * table into a map keyed by uppercase name, which makes lookups independent of case. Command text
 * goes first to the trap, then to the current command line, and failing that to a temporary one
 * over the active document.
 */
#include "KySystemServices.h"
#include "KyCommandLine.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "OdError.h"
#include "ResBuf.h"

namespace {

// One row gives the name, the starting value and the inclusive limits. Names must be uppercase
// here, because lookups convert the requested name to uppercase but use the stored key as it is.
struct SettingDef {
  const char* name;
  OdInt16 value, minimum, maximum;
};

// Order of SettingNames.
const SettingDef kSettings[] = {
    {"DIMPREVIEW", 1, 0, 1}, {"OLDNOTEEDITOR", 0, 0, 1}, {"EXPREVAL", 0, 0, 1}, {"CMDDIA", 1, 0, 1},
    {"HIGHLIGHT", 1, 0, 1},  {"APERTURE", 10, 1, 50},    {"PICKBOX", 5, 0, 50},    {"EXPERT", 0, 0, 5},
};

}  // namespace

CKyHostAppServices::CKyHostAppServices() {
  for (const SettingDef& s : kSettings) m_settings[QString::fromLatin1(s.name)] = {s.value, s.minimum, s.maximum};
}

bool CKyHostAppServices::IsSetting(const CKyString& name) const {
  return m_settings.count(name.qstring().toUpper()) > 0;
}

OdInt16 CKyHostAppServices::GetSetting(const CKyString& name) const {
  auto it = m_settings.find(name.qstring().toUpper());
  // An unknown name also reads as 0, so callers that must tell the two apart ask IsSetting first.
  return it == m_settings.end() ? 0 : it->second.value;
}

void CKyHostAppServices::SetSetting(const CKyString& name, OdInt16 value) {
  auto it = m_settings.find(name.qstring().toUpper());
  // Unknown names and values outside the limits raise the same error, and the stored value stays
  // as it was. PICKBOX, for example, takes 0 and 50 but not 51.
  if (it == m_settings.end() || value < it->second.minimum || value > it->second.maximum)
    throw OdError_InvalidSysvarValue(name.toOdString());
  it->second.value = value;
}

std::vector<CKyString> CKyHostAppServices::SettingNames() const {
  std::vector<CKyString> names;
  // Walks the table and not the map, so the names come out in table order.
  for (const SettingDef& s : kSettings) names.emplace_back(s.name);
  return names;
}

OdSmartPtr<OdDbDatabase> CKyHostAppServices::createDatabase(bool, int measurement) const {
  OdSmartPtr<CKyDatabase> db(new CKyDatabase());
  if (measurement == 1) db->setMEASUREMENT(OdDb::kMetric);
  return OdSmartPtr<OdDbDatabase>(db.get());
}

CKySystemServices::CKySystemServices()
    : m_documents(new CKyDocumentManager()),
      m_appServices(new CKyHostAppServices()),
      m_mainFrame(new CKyMainFrame()) {}

CKySystemServices::~CKySystemServices() = default;

OdResBufPtr CKySystemServices::RunCommandString(const CKyString& text, bool) {
  // A trap that returns true has consumed the text: nothing is run and the result counts as
  // normal.
  if (m_trap && m_trap(text)) return OdResBuf::newRb(kResultNormal);
  int rc = kResultError;
  if (m_commandLine) {
    rc = m_commandLine->RunNested(text);
  } else if (CKyDocument* doc = m_documents->GetActiveDocument()) {
    CKyCommandLine line(doc, &KyConsole());
    rc = line.RunNested(text);
  } else {
    // A null result means there was nothing to run the text on, unlike a buffer holding an error
    // code.
    return OdResBufPtr();
  }
  return OdResBuf::newRb(rc);
}

CKySystemServices* GetKySystemServices() {
  // Built on the first call and kept until the program exits, so callers must not delete the
  // pointer.
  static CKySystemServices services;
  return &services;
}
