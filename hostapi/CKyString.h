#pragma once
// The host's string: a QString inside, with conversions to and from the SDK's OdString and wide C
// strings. Every prompt, name and keyword passes through it.
#include "KyHostExport.h"
#include "OdString.h"
#include <QString>
#include <string>

class KYHOST_EXPORT CKyString {
public:
  CKyString() = default;
  CKyString(const QString& s) : m_s(s) {}
  CKyString(const OdString& s);
  CKyString(const wchar_t* s);
  CKyString(const char* utf8) : m_s(QString::fromUtf8(utf8)) {}
  CKyString(const std::string& utf8) : m_s(QString::fromStdString(utf8)) {}

  operator const QString&() const { return m_s; }
  const QString& qstring() const { return m_s; }
  operator OdString() const { return toOdString(); }
  OdString toOdString() const;
  std::string toUtf8() const { return m_s.toStdString(); }
  std::wstring toStdWString() const { return m_s.toStdWString(); }
  // Wide text of the string; valid until the string changes or is asked again.
  const wchar_t* wide_strU() const;

  int getLength() const { return m_s.length(); }
  bool isEmpty() const { return m_s.isEmpty(); }
  void empty() { m_s.clear(); }
  wchar_t getAt(int i) const;

  // Position of the first occurrence at or after start, -1 when absent.
  int find(const CKyString& s, int start = 0) const { return m_s.indexOf(s.m_s, start); }
  int find(wchar_t ch, int start = 0) const;
  int reverseFind(wchar_t ch) const;
  CKyString left(int n) const { return CKyString(m_s.left(n < 0 ? 0 : n)); }
  CKyString right(int n) const { return CKyString(m_s.right(n < 0 ? 0 : n)); }
  CKyString mid(int start, int n = -1) const { return CKyString(m_s.mid(start, n)); }

  // Exact, case-sensitive comparison: 0 when equal.
  int compare(const CKyString& s) const { return QString::compare(m_s, s.m_s, Qt::CaseSensitive); }
  int compareNoCase(const CKyString& s) const { return QString::compare(m_s, s.m_s, Qt::CaseInsensitive); }
  bool equalNoCase(const CKyString& s) const { return compareNoCase(s) == 0; }
  bool startsWith(const CKyString& s) const { return m_s.startsWith(s.m_s, Qt::CaseSensitive); }
  bool startsWithNoCase(const CKyString& s) const { return m_s.startsWith(s.m_s, Qt::CaseInsensitive); }
  bool endsWith(const CKyString& s) const { return m_s.endsWith(s.m_s, Qt::CaseSensitive); }

  CKyString& makeUpper() { m_s = m_s.toUpper(); return *this; }
  CKyString& makeLower() { m_s = m_s.toLower(); return *this; }
  // Removes blanks (white space) at the start or the end.
  CKyString& trimLeft();
  CKyString& trimRight();
  CKyString& trim() { return trimLeft().trimRight(); }
  // Replaces every occurrence; returns how many were replaced.
  int replace(const CKyString& what, const CKyString& with);

  CKyString& operator+=(const CKyString& s) { m_s += s.m_s; return *this; }
  friend CKyString operator+(const CKyString& a, const CKyString& b) { return CKyString(a.m_s + b.m_s); }
  friend bool operator==(const CKyString& a, const CKyString& b) { return a.m_s == b.m_s; }
  friend bool operator!=(const CKyString& a, const CKyString& b) { return a.m_s != b.m_s; }
  friend bool operator<(const CKyString& a, const CKyString& b) { return a.m_s < b.m_s; }

private:
  QString m_s;
  mutable std::wstring m_wide;
};
