/*
 * Holds text as a QString and converts it from and to the SDK's wide strings, while searching,
 * trimming and replacing work directly on the QString.
 */
#include "CKyString.h"
#include "OdError.h"

CKyString::CKyString(const OdString& s) : m_s(QString::fromStdWString(s.str())) {}

CKyString::CKyString(const wchar_t* s) : m_s(s ? QString::fromWCharArray(s) : QString()) {}

OdString CKyString::toOdString() const { return OdString(m_s.toStdWString()); }

// The pointer leads into m_wide, which each call overwrites, so it is good only until the next
// call or the end of this string.
const wchar_t* CKyString::wide_strU() const {
  m_wide = m_s.toStdWString();
  return m_wide.c_str();
}

wchar_t CKyString::getAt(int i) const {
  if (i < 0 || i >= m_s.length()) throw OdError_InvalidIndex();
  return static_cast<wchar_t>(m_s.at(i).unicode());
}

int CKyString::find(wchar_t ch, int start) const { return m_s.indexOf(QChar(static_cast<uint>(ch)), start); }

int CKyString::reverseFind(wchar_t ch) const { return m_s.lastIndexOf(QChar(static_cast<uint>(ch))); }

CKyString& CKyString::trimLeft() {
  int i = 0;
  while (i < m_s.length() && m_s.at(i).isSpace()) ++i;
  m_s.remove(0, i);
  return *this;
}

CKyString& CKyString::trimRight() {
  int n = m_s.length();
  while (n > 0 && m_s.at(n - 1).isSpace()) --n;
  m_s.truncate(n);
  return *this;
}

int CKyString::replace(const CKyString& what, const CKyString& with) {
  // An empty pattern is turned away here and leaves the text as it is.
  if (what.isEmpty()) return 0;
  int count = m_s.count(what.m_s, Qt::CaseSensitive);
  m_s.replace(what.m_s, with.m_s, Qt::CaseSensitive);
  return count;
}
