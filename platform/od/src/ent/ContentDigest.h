#pragma once
// A 128-bit digest of an entity's stored values, for telling whether a rebuild gave anything new
// without reading what the last one gave. Values go in bit for bit (-0.0 and 0.0 differ, as they
// do once written out); two unrelated lanes, each a bijection of its state per word, make an
// accidental match of different contents negligible.
#include "CmColor.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "OdString.h"
#include <cstdint>
#include <cstring>

class OdDbContentDigest {
public:
  // One round of each lane per word; the multiplications by the word stay off the lanes' chains,
  // so both lanes go at the pace of one multiply each.
  void add(OdUInt64 word) {
    m_a = rotl(m_a + word * 0xC2B2AE3D27D4EB4FULL, 31) * 0x9E3779B185EBCA87ULL;
    m_b = rotl(m_b ^ (word * 0xFF51AFD7ED558CCDULL), 27) * 0xC4CEB9FE1A85EC53ULL + 0x165667B19E3779F9ULL;
  }
  void add(double value) {
    OdUInt64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    add(bits);
  }
  void add(const void* pointer) { add(static_cast<OdUInt64>(reinterpret_cast<std::uintptr_t>(pointer))); }
  void add(const OdGePoint3d& p) { add(p.x), add(p.y), add(p.z); }
  void add(const OdGeVector3d& v) { add(v.x), add(v.y), add(v.z); }
  void add(const OdString& text) {
    const std::wstring& s = text.str();
    add(static_cast<OdUInt64>(s.size()));
    // Two characters a word.
    for (size_t i = 0; i < s.size(); i += 2) {
      const OdUInt64 high = static_cast<std::uint32_t>(s[i]);
      add(high << 32 | (i + 1 < s.size() ? static_cast<std::uint32_t>(s[i + 1]) : 0u));
    }
  }
  void add(const OdCmColor& color) {
    add(static_cast<OdUInt64>(color.colorMethod()) << 48 | static_cast<OdUInt64>(static_cast<OdUInt16>(color.storedIndex())) << 24 |
        static_cast<OdUInt64>(color.red()) << 16 | static_cast<OdUInt64>(color.green()) << 8 | color.blue());
    add(color.colorName());
  }
  // The two words, for keeping the digest where its class is not known.
  OdUInt64 first() const { return m_a; }
  OdUInt64 second() const { return m_b; }

private:
  static OdUInt64 rotl(OdUInt64 x, int r) { return (x << r) | (x >> (64 - r)); }

  OdUInt64 m_a = 0x6A09E667F3BCC908ULL;
  OdUInt64 m_b = 0xBB67AE8584CAA73BULL;
};
