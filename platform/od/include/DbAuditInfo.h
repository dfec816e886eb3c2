#pragma once
// What an audit is told to do and what it found.
#include "OdaCommon.h"

class ODA_EXPORT OdAuditInfo {
public:
  enum PrintDest { kSilent = 0, kCommandLine = 1, kResultsFile = 2, kBoth = 3 };
  virtual ~OdAuditInfo() = default;

  bool fixErrors() const { return m_fixErrors; }
  void setFixErrors(bool fix) { m_fixErrors = fix; }
  PrintDest getPrintDest() const { return m_printDest; }
  void setPrintDest(PrintDest dest) { m_printDest = dest; }
  int numErrors() const { return m_errors; }
  int numFixes() const { return m_fixes; }
  // An audit reports each error it finds, and whether it fixed it.
  void errorsFound(int count) { m_errors += count; }
  void errorsFixed(int count) { m_fixes += count; }

private:
  bool m_fixErrors = false;
  PrintDest m_printDest = kSilent;
  int m_errors = 0;
  int m_fixes = 0;
};

class ODA_EXPORT OdDbAuditInfo : public OdAuditInfo {};
