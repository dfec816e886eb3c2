/*
 * Wraps a std::wstring and takes null character pointers as empty text in its inline constructors,
 * assignments and joins. getLength() counts wide characters, not UTF-8 bytes. Equality and order
 * between two OdStrings, and the hash, use the stored text as it is, so they distinguish case;
 * odUpper and odStrICmp serve lookups that must not.
 */
#pragma once
// Wide string of the SDK. Conversions to and from UTF-8 are explicit; the host converts to QString.
#include "OdaCommon.h"
#include <string>
#include <functional>

class OdString {
public:
  static const OdString kEmpty;

  OdString() = default;
  OdString(const OdChar* s) : m_s(s ? s : L"") {}
  // Takes exactly len characters, zeros included, so s must have that many and len must not be
  // negative.
  OdString(const OdChar* s, int len) : m_s(s ? std::wstring(s, len) : std::wstring()) {}
  // A negative count gives an empty string; converted to the unsigned length it would otherwise
  // become huge.
  OdString(OdChar ch, int count) : m_s(count > 0 ? count : 0, ch) {}
  OdString(const std::wstring& s) : m_s(s) {}
  OdString(std::wstring&& s) : m_s(std::move(s)) {}
  // Narrow strings are taken as UTF-8.
  OdString(const char* utf8);
  OdString(const std::string& utf8);

  static OdString fromUtf8(const std::string& utf8) { return OdString(utf8); }
  std::string toUtf8() const;

  const OdChar* c_str() const { return m_s.c_str(); }
  // The pointer belongs to this string and is good only until the string changes or is destroyed.
  operator const OdChar*() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }

  int getLength() const { return static_cast<int>(m_s.size()); }
  // Converts the whole text just to count its bytes: a single é is 1 in getLength() and 2 here.
  int getLengthA() const { return static_cast<int>(toUtf8().size()); }
  bool isEmpty() const { return m_s.empty(); }
  // Clears the string, unlike OdArray::empty(), which only asks; the test here is isEmpty().
  OdString& empty() { m_s.clear(); return *this; }

  OdChar getAt(int i) const;
  void setAt(int i, OdChar ch);
  // Returns a copy of the character, so writing one needs setAt().
  OdChar operator[](int i) const { return getAt(i); }

  int compare(const OdChar* s) const;
  int compare(const OdString& s) const { return compare(s.c_str()); }
  int iCompare(const OdChar* s) const;
  int iCompare(const OdString& s) const { return iCompare(s.c_str()); }
  // No locale order is added: collate and iCollate give just what compare and iCompare give.
  int collate(const OdChar* s) const { return compare(s); }
  int iCollate(const OdChar* s) const { return iCompare(s); }

  OdString& makeUpper();
  OdString& makeLower();
  OdString& trimLeft();
  OdString& trimRight();
  OdString& trimLeft(OdChar ch);
  OdString& trimRight(OdChar ch);
  OdString& trimLeft(const OdChar* chars);
  OdString& trimRight(const OdChar* chars);

  OdString left(int n) const;
  OdString right(int n) const;
  OdString mid(int start) const;
  OdString mid(int start, int n) const;
  OdString spanIncluding(const OdChar* chars) const;
  OdString spanExcluding(const OdChar* chars) const;

  // -1 when not found.
  int find(OdChar ch) const { return find(ch, 0); }
  int find(OdChar ch, int start) const;
  int find(const OdChar* s) const { return find(s, 0); }
  int find(const OdChar* s, int start) const;
  int reverseFind(OdChar ch) const;
  int findOneOf(const OdChar* chars) const;

  int replace(OdChar oldCh, OdChar newCh);
  int replace(const OdChar* oldStr, const OdChar* newStr);
  int remove(OdChar ch);
  int insert(int index, OdChar ch);
  int insert(int index, const OdChar* s);
  int deleteChars(int index, int count = 1);

  OdString& format(const OdChar* fmt, ...);
  static OdString formatted(const OdChar* fmt, ...);

  OdString& operator=(const OdChar* s) { m_s = s ? s : L""; return *this; }
  OdString& operator=(OdChar ch) { m_s.assign(1, ch); return *this; }
  OdString& operator+=(const OdString& s) { m_s += s.m_s; return *this; }
  OdString& operator+=(const OdChar* s) { if (s) m_s += s; return *this; }
  OdString& operator+=(OdChar ch) { m_s += ch; return *this; }

  friend OdString operator+(const OdString& a, const OdString& b) { return OdString(a.m_s + b.m_s); }
  friend OdString operator+(const OdString& a, const OdChar* b) { return OdString(a.m_s + (b ? b : L"")); }
  friend OdString operator+(const OdChar* a, const OdString& b) { return OdString((a ? std::wstring(a) : std::wstring()) + b.m_s); }
  friend OdString operator+(const OdString& a, OdChar b) { return OdString(a.m_s + b); }

  friend bool operator==(const OdString& a, const OdString& b) { return a.m_s == b.m_s; }
  friend bool operator!=(const OdString& a, const OdString& b) { return a.m_s != b.m_s; }
  // The overloads with a plain pointer match it exactly. Without them the conversion to const
  // OdChar* would leave the compiler undecided between comparing two strings and comparing two
  // pointers.
  friend bool operator==(const OdString& a, const OdChar* b) { return a.compare(b) == 0; }
  friend bool operator!=(const OdString& a, const OdChar* b) { return a.compare(b) != 0; }
  friend bool operator==(const OdChar* a, const OdString& b) { return b.compare(a) == 0; }
  friend bool operator!=(const OdChar* a, const OdString& b) { return b.compare(a) != 0; }
  // Orders by the stored characters, which lets OdString be the key of a std::map.
  friend bool operator<(const OdString& a, const OdString& b) { return a.m_s < b.m_s; }
  friend bool operator>(const OdString& a, const OdString& b) { return a.m_s > b.m_s; }

private:
  std::wstring m_s;
};

// Another name for the same wide type, so overloads cannot tell the two apart.
typedef OdString OdAnsiString;

namespace std {
template <> struct hash<OdString> {
  // Hashes the same text that operator== compares, so equal strings hash alike, as unordered
  // containers require.
  size_t operator()(const OdString& s) const { return std::hash<std::wstring>()(s.str()); }
};
}

// Upper-cased copy, for case-insensitive keys.
OdString odUpper(const OdString& s);
// Case-insensitive comparison of two wide strings, the way the SDK compares names.
int odStrICmp(const OdChar* a, const OdChar* b);
