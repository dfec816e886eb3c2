/*
 * Converts between colour indices, true colours and display names, and compares colours by the
 * method that gives them their meaning. A palette of 256 RGB entries is computed on first use and
 * kept for later lookups. colorIndex searches it when a colour holds RGB values and otherwise
 * answers from the method or the stored index; setColorIndex goes the other way and picks the
 * method from the index.
 */
#include "CmColor.h"
#include "OdError.h"
#include <array>

namespace {
constexpr OdInt16 kFirstIndex = 1;
constexpr OdInt16 kLastIndex = 255;

struct Rgb {
  int r, g, b;
};

// The index colours 10..249 come in 24 hues of 15 degrees, each in five shades of full and of
// half saturation; 1..9 and 250..255 are the named colours and greys.
Rgb hueShade(int index) {
  static const int kValues[] = {255, 204, 153, 127, 76};
  // Index 31 gives hue 30 and shade 1, so v is 255, lo 127.5 and rise 191.25, and the result is
  // {255, 191, 127}. Even shades have lo at 0, odd ones at half of v.
  const int hue = (index / 10 - 1) * 15;
  const int shade = index % 10;
  const double v = kValues[shade / 2];
  const double lo = (shade % 2) ? v * 0.5 : 0.0;
  const double sector = hue / 60.0;
  const int i = static_cast<int>(sector);
  const double f = sector - i;
  const double rise = lo + (v - lo) * f, fall = v - (v - lo) * f;
  double r = v, g = lo, b = lo;
  switch (i) {
    case 0: r = v; g = rise; b = lo; break;
    case 1: r = fall; g = v; b = lo; break;
    case 2: r = lo; g = v; b = rise; break;
    case 3: r = lo; g = fall; b = v; break;
    case 4: r = rise; g = lo; b = v; break;
    default: r = v; g = lo; b = fall; break;
  }
  return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

const std::array<Rgb, 256>& palette() {
  static const std::array<Rgb, 256> table = [] {
    std::array<Rgb, 256> t{};
    const Rgb fixed[] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},    {0, 255, 255},
                         {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) t[i] = fixed[i];
    for (int i = 10; i < 250; ++i) t[i] = hueShade(i);
    const int greys[] = {51, 91, 132, 173, 214, 255};
    for (int i = 250; i < 256; ++i) t[i] = {greys[i - 250], greys[i - 250], greys[i - 250]};
    return t;
  }();
  return table;
}

// The index colour nearest to a true colour.
OdInt16 nearestIndex(int r, int g, int b) {
  // Entry 0 is left out of the search. On a tie the lower index stays, because only a strictly
  // smaller distance replaces it: pure red gives 1, though entry 10 is also {255, 0, 0}.
  OdInt16 best = kFirstIndex;
  long bestDist = -1;
  for (OdInt16 i = kFirstIndex; i <= kLastIndex; ++i) {
    const Rgb& c = palette()[i];
    const long d = long(c.r - r) * (c.r - r) + long(c.g - g) * (c.g - g) + long(c.b - b) * (c.b - b);
    if (bestDist < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}
}  // namespace

OdInt16 OdCmEntityColor::colorIndex() const {
  switch (m_method) {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    case kForeground: return kACIforeground;
    case kNone: return kACInone;
    case kByColor: return nearestIndex(m_r, m_g, m_b);
    default: return m_index;
  }
}

// An index that is neither a special value nor in 1..255 throws before either member changes, so
// the colour keeps its old state.
void OdCmEntityColor::setColorIndex(OdInt16 index) {
  switch (index) {
    case kACIbyBlock: m_method = kByBlock; break;
    case kACIbyLayer: m_method = kByLayer; break;
    case kACInone: m_method = kNone; break;
    default:
      if (index < kFirstIndex || index > kLastIndex) throw OdError(eOutOfRange);
      m_method = kByACI;
      break;
  }
  m_index = index;
}

// Only the data the method uses is compared: two by-layer colours are equal whatever index or RGB
// values they still hold.
bool OdCmEntityColor::operator==(const OdCmEntityColor& o) const {
  if (m_method != o.m_method) return false;
  switch (m_method) {
    case kByColor: return m_r == o.m_r && m_g == o.m_g && m_b == o.m_b;
    case kByACI:
    case kByPen:
    case kByDgnIndex: return m_index == o.m_index;
    default: return true;
  }
}

OdString OdCmColor::colorNameForDisplay() const {
  switch (colorMethod()) {
    case kByLayer: return OdString(L"BYLAYER");
    case kByBlock: return OdString(L"BYBLOCK");
    case kForeground: return OdString(L"FOREGROUND");
    case kNone: return OdString(L"NONE");
    case kByColor: return OdString::formatted(L"%d,%d,%d", int(red()), int(green()), int(blue()));
    default: return OdString::formatted(L"%d", int(colorIndex()));
  }
}
