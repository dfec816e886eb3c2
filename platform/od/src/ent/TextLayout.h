#pragma once
// The font-free text model shared by single-line and multi-line text.
#include "OdString.h"
#include <vector>

class OdDbMText;

namespace OdTextModel {
constexpr double kCharWidth = 0.6;     // advance of one character, times its height
constexpr double kDescent = 0.2;       // depth below the baseline, times the height
constexpr double kLineSpacing = 5.0 / 3.0;  // baseline to baseline at factor 1, times the text height
// The drawing's reach (the host's too): no size code makes a character taller or wider than this.
constexpr double kReach = 1e50;

// A %%-sequence of single-line text: how many characters it shows (0 or 1), what it shows, and
// how long it is in the source. Returns false when text[i] does not start one.
bool decodePercent(const OdString& text, int i, int& shown, OdString& glyph, int& length);
// Characters a single-line text shows.
int displayLength(const OdString& text);
// What a single-line text shows, control sequences decoded.
OdString displayText(const OdString& text);

struct Line {
  OdString text;        // what the line shows
  double width = 0.0;   // advance of its characters
  double height = 0.0;  // tallest character height in it
  double baseline = 0.0;  // distance of its baseline below the top of the text
};

struct Layout {
  std::vector<Line> lines;
  double actualWidth = 0.0;
  double actualHeight = 0.0;
  double descent = 0.0;
};

struct MTextParams {
  double textHeight = 1.0;
  double wrapWidth = 0.0;  // 0: no wrapping
  double spacingFactor = 1.0;
  bool spacingExactly = false;
};

// A stack code's argument, read from s[i] (just after "\S") up to the ';' that ends it, which i
// is left past: codes nested in it (a fraction inside a tolerance's stack) end at their own ';'.
// It stacks top over bottom, split at its first separator outside the nested codes: '^' (a
// tolerance's values), '/' or '#' (a fraction); no separator leaves the bottom empty.
struct Stack {
  std::wstring top, bottom;
  wchar_t separator = 0;
};
Stack readStack(const std::wstring& s, size_t& i);

// Lays out multi-line contents with their formatting codes.
Layout layoutMText(const OdString& contents, const MTextParams& params);
// The layout of a multi-line text entity, for code that needs several of its sizes at once.
Layout layoutOf(const OdDbMText& text);
// The contents without codes, paragraphs joined by "\n".
OdString plainMText(const OdString& contents);
}  // namespace OdTextModel
