/*
 * Converts a 64-bit handle value from and to hexadecimal text, reading either letter case and
 * writing upper case without leading zeros.
 */
#include "DbHandle.h"

OdDbHandle::OdDbHandle(const OdString& hex) {
  const int n = hex.getLength();
  if (n == 0 || n > 16) return;
  OdUInt64 v = 0;
  for (int i = 0; i < n; ++i) {
    const OdChar c = hex.getAt(i);
    int digit;
    if (c >= L'0' && c <= L'9')
      digit = c - L'0';
    else if (c >= L'a' && c <= L'f')
      digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
      digit = c - L'A' + 10;
    else
      return;
    v = (v << 4) | static_cast<OdUInt64>(digit);
  }
  // Reached only when every character was a digit; "1F" gives 1 * 16 + 15 = 31.
  m_value = v;
}

OdString OdDbHandle::ascii() const {
  static const OdChar kDigits[] = L"0123456789ABCDEF";
  OdChar buf[17];
  int pos = 16;
  buf[pos] = 0;
  OdUInt64 v = m_value;
  // Runs at least once, so zero becomes "0".
  do {
    buf[--pos] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  return OdString(buf + pos);
}
