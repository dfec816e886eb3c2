#pragma once
// Colours of entities and dimension parts: by layer, by block, an index colour, true colour,
// foreground or none.
#include "OdaCommon.h"
#include "OdString.h"

class ODA_EXPORT OdCmEntityColor {
public:
  enum ColorMethod : OdUInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kByDgnIndex = 0xC7,
    kNone = 0xC8
  };
  enum ACIcolorMethod { kACIbyBlock = 0, kACIRed = 1, kACIYellow = 2, kACIGreen = 3, kACICyan = 4, kACIBlue = 5,
                        kACIMagenta = 6, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };

  OdCmEntityColor() = default;
  OdCmEntityColor(ColorMethod m) : m_method(m) {}
  OdCmEntityColor(OdUInt8 r, OdUInt8 g, OdUInt8 b) : m_method(kByColor), m_r(r), m_g(g), m_b(b) {}

  ColorMethod colorMethod() const { return m_method; }
  void setColorMethod(ColorMethod m) { m_method = m; }
  // Index colour (1..255), or the ACI code of the method (0 by block, 256 by layer, 7 foreground, 257 none).
  OdInt16 colorIndex() const;
  void setColorIndex(OdInt16 index);
  void setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) { m_method = kByColor; m_r = r; m_g = g; m_b = b; }
  OdUInt8 red() const { return m_r; }
  OdUInt8 green() const { return m_g; }
  OdUInt8 blue() const { return m_b; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }
  bool isForeground() const { return m_method == kForeground; }
  bool isNone() const { return m_method == kNone; }
  bool operator==(const OdCmEntityColor& o) const;
  // The index as stored, whatever the method (colorIndex derives it for some methods).
  OdInt16 storedIndex() const { return m_index; }
  bool operator!=(const OdCmEntityColor& o) const { return !(*this == o); }

private:
  ColorMethod m_method = kByLayer;
  OdInt16 m_index = 256;
  OdUInt8 m_r = 0, m_g = 0, m_b = 0;
};

class ODA_EXPORT OdCmColor : public OdCmEntityColor {
public:
  OdCmColor() = default;
  OdCmColor(ColorMethod m) : OdCmEntityColor(m) {}
  OdCmColor(const OdCmEntityColor& c) : OdCmEntityColor(c) {}
  const OdCmEntityColor& entityColor() const { return *this; }
  // "BYLAYER", "BYBLOCK", "1".."255", "r,g,b", "FOREGROUND", "NONE".
  OdString colorNameForDisplay() const;
  OdString colorName() const { return m_name; }
  void setColorName(const OdString& n) { m_name = n; }
  bool operator==(const OdCmColor& o) const { return OdCmEntityColor::operator==(o); }
  bool operator!=(const OdCmColor& o) const { return !(*this == o); }

private:
  OdString m_name;
};

class OdCmTransparency {
public:
  OdCmTransparency() = default;
  explicit OdCmTransparency(OdUInt8 alpha) : m_alpha(alpha), m_byLayer(false) {}
  bool isByLayer() const { return m_byLayer; }
  OdUInt8 alpha() const { return m_alpha; }

private:
  OdUInt8 m_alpha = 255;
  bool m_byLayer = true;
};

namespace OdDb {
enum LineWeight {
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18, kLnWt020 = 20,
  kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50, kLnWt053 = 53, kLnWt060 = 60,
  kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100, kLnWt106 = 106, kLnWt120 = 120,
  kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};
// Every lineweight: the three that name none of their own, then the widths from the thinnest.
constexpr LineWeight kLineWeights[] = {
    kLnWtByLayer, kLnWtByBlock, kLnWtByLwDefault, kLnWt000, kLnWt005, kLnWt009, kLnWt013, kLnWt015, kLnWt018,
    kLnWt020,     kLnWt025,     kLnWt030,         kLnWt035, kLnWt040, kLnWt050, kLnWt053, kLnWt060, kLnWt070,
    kLnWt080,     kLnWt090,     kLnWt100,         kLnWt106, kLnWt120, kLnWt140, kLnWt158, kLnWt200, kLnWt211};
// Whether value is one of the lineweights (7 is none).
constexpr bool isLineWeight(int value) {
  for (LineWeight w : kLineWeights)
    if (w == value) return true;
  return false;
}
enum Visibility { kVisible = 0, kInvisible = 1 };
}  // namespace OdDb
