/*
 * Keeps text as wide characters in m_s and meets UTF-8 at the edges: the narrow constructors
 * decode, toUtf8 encodes, and the rest works on m_s. Trimming, case changes and format return the
 * object itself for chaining, replace and remove return a count, insert and deleteChars the new
 * length. Positions are ints, with -1 for not found. getAt and setAt throw on a bad index, while
 * the other methods clamp it or give a neutral result.
 */
#include "OdString.h"
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>
#include <algorithm>
#include <cstring>
#include "OdError.h"

const OdString OdString::kEmpty;

namespace {

// Each continuation byte carries six bits below a 10 prefix, and the lead byte holds what is left.
// U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Malformed bytes become U+FFFD rather than being dropped, so nothing is silently lost.
std::wstring decodeUtf8(const char* s, size_t n) {
  std::wstring out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t len;
    // The lead byte fixes the sequence length and supplies the top bits. C3 leaves 3 with a length
    // of 2, and A9 then makes (3 << 6) | 0x29 = E9.
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += L'\xFFFD'; ++i; continue; }
    // A sequence cut off by the end of the input becomes a single U+FFFD and ends the decoding.
    if (i + len > n) { out += L'\xFFFD'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: C3 41
    // gives U+FFFD and then "A".
    if (!ok) { out += L'\xFFFD'; ++i; continue; }
    out += static_cast<wchar_t>(cp);
    i += len;
  }
  return out;
}

// wcschr also finds the terminating zero, so without the last test an embedded zero character
// would count as a member. A null set has no members: trimming by it strips nothing.
bool inSet(OdChar ch, const OdChar* chars) {
  return chars && std::wcschr(chars, ch) != nullptr && ch != 0;
}

}  // namespace

OdString::OdString(const char* utf8) {
  if (utf8) m_s = decodeUtf8(utf8, std::strlen(utf8));
}

// Decodes by size, so zero bytes inside the string are kept, whereas the pointer constructor stops
// at the first one.
OdString::OdString(const std::string& utf8) : m_s(decodeUtf8(utf8.data(), utf8.size())) {}

std::string OdString::toUtf8() const {
  std::string out;
  out.reserve(m_s.size());
  for (wchar_t ch : m_s) appendUtf8(out, static_cast<uint32_t>(ch));
  return out;
}

OdChar OdString::getAt(int i) const {
  if (i < 0 || i >= getLength()) throw OdError_InvalidIndex();
  return m_s[i];
}

void OdString::setAt(int i, OdChar ch) {
  if (i < 0 || i >= getLength()) throw OdError_InvalidIndex();
  m_s[i] = ch;
}

// Null compares as empty text. wcscmp promises just a sign, which is reduced here to -1, 0 or 1.
int OdString::compare(const OdChar* s) const {
  int r = std::wcscmp(m_s.c_str(), s ? s : L"");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int OdString::iCompare(const OdChar* s) const { return odStrICmp(m_s.c_str(), s ? s : L""); }

OdString& OdString::makeUpper() {
  for (auto& ch : m_s) ch = static_cast<wchar_t>(std::towupper(ch));
  return *this;
}

OdString& OdString::makeLower() {
  for (auto& ch : m_s) ch = static_cast<wchar_t>(std::towlower(ch));
  return *this;
}

OdString& OdString::trimLeft() {
  size_t i = 0;
  while (i < m_s.size() && std::iswspace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight() {
  size_t n = m_s.size();
  while (n > 0 && std::iswspace(m_s[n - 1])) --n;
  m_s.resize(n);
  return *this;
}

OdString& OdString::trimLeft(OdChar ch) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight(OdChar ch) {
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == ch) --n;
  m_s.resize(n);
  return *this;
}

OdString& OdString::trimLeft(const OdChar* chars) {
  size_t i = 0;
  while (i < m_s.size() && inSet(m_s[i], chars)) ++i;
  m_s.erase(0, i);
  return *this;
}

OdString& OdString::trimRight(const OdChar* chars) {
  size_t n = m_s.size();
  while (n > 0 && inSet(m_s[n - 1], chars)) --n;
  m_s.resize(n);
  return *this;
}

// An n beyond the end is cut down by substr, so the whole string comes back.
OdString OdString::left(int n) const {
  if (n <= 0) return OdString();
  return OdString(m_s.substr(0, static_cast<size_t>(n)));
}

OdString OdString::right(int n) const {
  if (n <= 0) return OdString();
  // Must come before the subtraction below, which is unsigned and would wrap round for an n above
  // the length.
  if (n >= getLength()) return *this;
  return OdString(m_s.substr(m_s.size() - n));
}

// The full length is more than what remains after a positive start; the substr call in the other
// overload cuts it to fit.
OdString OdString::mid(int start) const { return mid(start, getLength()); }

OdString OdString::mid(int start, int n) const {
  // A negative start moves to 0 without shortening n: mid(-2, 3) of "abcdef" is "abc".
  if (start < 0) start = 0;
  if (start >= getLength() || n <= 0) return OdString();
  return OdString(m_s.substr(start, n));
}

OdString OdString::spanIncluding(const OdChar* chars) const {
  size_t i = 0;
  while (i < m_s.size() && inSet(m_s[i], chars)) ++i;
  return left(static_cast<int>(i));
}

// Returns the text before the first character that is in the set, or the whole string when there
// is none or the set is null.
OdString OdString::spanExcluding(const OdChar* chars) const {
  size_t i = 0;
  while (i < m_s.size() && !inSet(m_s[i], chars)) ++i;
  return left(static_cast<int>(i));
}

int OdString::find(OdChar ch, int start) const {
  if (start < 0 || start >= getLength()) return -1;
  size_t p = m_s.find(ch, start);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int OdString::find(const OdChar* s, int start) const {
  // A start equal to the length is allowed here, unlike in the character search, so empty text is
  // found at the very end.
  if (!s || start < 0 || start > getLength()) return -1;
  size_t p = m_s.find(s, start);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int OdString::reverseFind(OdChar ch) const {
  size_t p = m_s.rfind(ch);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int OdString::findOneOf(const OdChar* chars) const {
  if (!chars) return -1;
  size_t p = m_s.find_first_of(chars);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int OdString::replace(OdChar oldCh, OdChar newCh) {
  int n = 0;
  for (auto& ch : m_s)
    if (ch == oldCh) { ch = newCh; ++n; }
  return n;
}

int OdString::replace(const OdChar* oldStr, const OdChar* newStr) {
  // Empty search text would match at each position, and the loop below would not end.
  if (!oldStr || !*oldStr) return 0;
  // Both arguments are copied before m_s changes, so they may point into this string's own buffer.
  std::wstring from(oldStr), to(newStr ? newStr : L"");
  int n = 0;
  size_t p = 0;
  while ((p = m_s.find(from, p)) != std::wstring::npos) {
    m_s.replace(p, from.size(), to);
    // Steps over the inserted text so that it is not searched again; replacing "a" by "aa" would
    // otherwise run on without end.
    p += to.size();
    ++n;
  }
  return n;
}

int OdString::remove(OdChar ch) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int OdString::insert(int index, OdChar ch) {
  if (index < 0) index = 0;
  // An iterator past the end would be undefined, so a large index means appending.
  if (index > getLength()) index = getLength();
  m_s.insert(m_s.begin() + index, ch);
  return getLength();
}

int OdString::insert(int index, const OdChar* s) {
  if (index < 0) index = 0;
  if (index > getLength()) index = getLength();
  if (s) m_s.insert(index, s);
  return getLength();
}

// An index outside the string or a count below one changes nothing; a count past the end deletes
// up to the end.
int OdString::deleteChars(int index, int count) {
  if (index >= 0 && index < getLength() && count > 0) m_s.erase(index, count);
  return getLength();
}

// Tries the format with a growing buffer, since a negative vswprintf result does not tell a short
// buffer from a bad format. Sizes run 256, 1024 and so on up to 4194304 characters, after which
// the result is empty.
static std::wstring vformat(const OdChar* fmt, va_list args) {
  if (!fmt) return std::wstring();
  std::vector<wchar_t> buf(256);
  for (;;) {
    va_list copy;
    // Each attempt consumes its argument list, so every pass needs a fresh copy of args.
    va_copy(copy, args);
    int n = std::vswprintf(buf.data(), buf.size(), fmt, copy);
    va_end(copy);
    if (n >= 0 && static_cast<size_t>(n) < buf.size()) return std::wstring(buf.data(), n);
    if (buf.size() > (1u << 20)) return std::wstring();  // a malformed format never loops for ever
    buf.resize(buf.size() * 4);
  }
}

OdString& OdString::format(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The text is complete before m_s is assigned, so an argument may point to this string's present
  // contents.
  m_s = vformat(fmt, args);
  va_end(args);
  return *this;
}

OdString OdString::formatted(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  OdString s(vformat(fmt, args));
  va_end(args);
  return s;
}

// Works on a copy and leaves the argument as it was. The dictionaries fold their keys through
// this.
OdString odUpper(const OdString& s) {
  OdString u(s);
  u.makeUpper();
  return u;
}

int odStrICmp(const OdChar* a, const OdChar* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (;; ++a, ++b) {
    // Folding to upper case also fixes the order: "_" (95) sorts after "B" (66), though it lies
    // before "b" (98).
    wint_t ca = std::towupper(*a), cb = std::towupper(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both characters are equal at this point, so one zero means that both strings have ended.
    if (!ca) return 0;
  }
}
