// The text of a dimension's block: the formatted text split into the pieces it shows (the primary
// text, the tolerance stacks beside it, the alternate units after or below it), laid out as a whole,
// masked and framed as the style asks; and where text and arrowheads go between extension lines.
#include "DimBuild.h"
#include "DimGeom.h"
#include "../ent/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <cwchar>

using namespace OdDbDimGeom;

namespace OdDbDimBuild {
namespace {

// MText's vertical alignment codes (\A), as DIMTOLJ writes them.
enum class Align { kBottom = 0, kMiddle = 1, kTop = 2 };

// A run of the text at one height: plain contents, or a tolerance stack (top over bottom).
struct Run {
  OdString text, bottom;
  bool stack = false;
  double factor = 1.0;  // of the text height
  Align align = Align::kMiddle;
};
typedef std::vector<Run> Row;

// Reads the codes the dimension text is written with: \X splits the rows, {…} groups carry a
// height factor (\H…x;) and an alignment (\A…;), \S…^…; is a stack. Other codes stay in the
// contents of their run, for the text to lay out.
class TextSplitter {
public:
  TextSplitter(const OdString& contents, double height) : m_s(contents.str()), m_height(height) {
    m_rows.emplace_back();
  }

  std::vector<Row> run() {
    while (m_i < m_s.size()) step();
    return std::move(m_rows);
  }

private:
  struct State {
    double factor = 1.0;
    Align align = Align::kMiddle;
  };

  void step() {
    const wchar_t c = m_s[m_i++];
    if (c == L'{') {
      m_saved.push_back(m_state);
    } else if (c == L'}') {
      if (!m_saved.empty()) {
        m_state = m_saved.back();
        m_saved.pop_back();
      }
    } else if (c == L'\\' && m_i < m_s.size()) {
      code(m_s[m_i++]);
    } else {
      plain(OdString(c, 1));
    }
  }

  std::wstring readArg() {
    std::wstring arg;
    while (m_i < m_s.size() && m_s[m_i] != L';') arg += m_s[m_i++];
    if (m_i < m_s.size()) ++m_i;
    return arg;
  }

  void code(wchar_t c) {
    switch (c) {
      case L'X': m_rows.emplace_back(); return;
      case L'H': height(readArg()); return;
      case L'A': {
        const int a = std::wcstol(readArg().c_str(), nullptr, 10);
        m_state.align = a <= 0 ? Align::kBottom : a >= 2 ? Align::kTop : Align::kMiddle;
        return;
      }
      case L'S': {
        // Read as the text model reads it, so a fraction nested in a tolerance's stack stays in
        // the value it belongs to.
        const size_t from = m_i;
        const OdTextModel::Stack st = OdTextModel::readStack(m_s, m_i);
        if (st.separator != L'^') {
          plain(L"\\S" + OdString(m_s.substr(from, m_i - from)));  // a fraction: the text stacks it itself
          return;
        }
        Run r;
        r.stack = true;
        r.text = OdString(st.top);
        r.bottom = OdString(st.bottom);
        r.factor = m_state.factor;
        r.align = m_state.align;
        m_rows.back().push_back(r);
        return;
      }
      default: plain(OdString(L'\\', 1) + OdString(static_cast<OdChar>(c), 1)); return;
    }
  }

  // As the text model takes it: relative with a trailing x, ignored where it would grow a character
  // beyond the drawing's reach.
  void height(const std::wstring& arg) {
    if (arg.empty()) return;
    const double v = std::wcstod(arg.c_str(), nullptr);
    if (!(v > 0.0) || !std::isfinite(v)) return;
    const bool relative = arg.back() == L'x' || arg.back() == L'X';
    const double next = relative ? m_state.factor * v : v / m_height;
    const double h = m_height * next;
    if (next <= m_state.factor || (h <= OdTextModel::kReach && OdTextModel::kCharWidth * h <= OdTextModel::kReach))
      m_state.factor = next;
  }

  void plain(const OdString& s) {
    Row& row = m_rows.back();
    if (row.empty() || row.back().stack || row.back().factor != m_state.factor) {
      Run r;
      r.factor = m_state.factor;
      r.align = m_state.align;
      row.push_back(r);
    }
    row.back().text += s;
  }

  const std::wstring& m_s;
  const double m_height;
  size_t m_i = 0;
  State m_state;
  std::vector<State> m_saved;
  std::vector<Row> m_rows;
};

// Contents written with the codes of tolerances or alternate units below.
bool isComposed(const OdString& contents) {
  if (contents.find(L'\\') < 0) return false;
  return contents.find(L"\\X") >= 0 || contents.find(L"\\H") >= 0 || contents.find(L"\\A") >= 0 ||
         (contents.find(L"\\S") >= 0 && contents.find(L'^') >= 0);
}

// Blanks and codes that show nothing: a row of them is left out.
bool showsNothing(const Row& row) {
  for (const Run& r : row) {
    if (r.stack) return false;
    for (int i = 0; i < r.text.getLength(); ++i)
      if (r.text[i] != L' ') return false;
  }
  return true;
}

OdDbMTextPtr newText(const OdDbDimBuildContext& ctx, const OdString& contents, double height) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(contents);
  text->setTextHeight(height);
  if (!ctx.textVars.style.isNull()) text->setTextStyle(ctx.textVars.style);
  text->setAttachment(OdDbMText::kMiddleCenter);
  const double spacing = ctx.common->textLineSpacingFactor;
  if (spacing >= 0.25 && spacing <= 4.0) text->setLineSpacingFactor(spacing);
  const DimPartProps& props = ctx.props[static_cast<int>(DimPart::kText)];
  text->setColor(props.color);
  text->setLineWeight(props.weight);
  return text;
}

struct Sized {
  OdDbMTextPtr text;
  double width = 0.0, height = 0.0;
};

Sized sizedText(const OdDbDimBuildContext& ctx, const OdString& contents, double height) {
  Sized s;
  s.text = newText(ctx, contents, height);
  // One layout for both sizes: actualWidth and actualHeight would each lay the text out.
  const OdTextModel::Layout layout = OdTextModel::layoutOf(*s.text);
  s.width = layout.actualWidth;
  s.height = layout.actualHeight;
  return s;
}

// A row laid out: its pieces with their offsets from the row's middle, and its size.
struct RowLayout {
  std::vector<DimTextPiece> pieces;
  double width = 0.0, height = 0.0;
};

// Runs stand left to right; each stands as its alignment says against the row's runs at full
// height (a stack's bottom on their bottom, middles together, or tops together).
RowLayout layoutRow(const OdDbDimBuildContext& ctx, const Row& row) {
  const double h = ctx.textVars.height;
  struct Placed {
    Sized top, bottom;
    bool stack = false;
    Align align = Align::kMiddle;
    double x = 0.0, y = 0.0;  // middle of the run, from the row's left end and the main text's middle
    double width = 0.0, height = 0.0;
  };
  std::vector<Placed> placed;
  double x = 0.0, mainHeight = 0.0;
  for (const Run& r : row) {
    Placed p;
    p.stack = r.stack;
    p.align = r.align;
    p.top = sizedText(ctx, r.text, h * r.factor);
    if (r.stack) p.bottom = sizedText(ctx, r.bottom, h * r.factor);
    p.width = std::max(p.top.width, p.bottom.width);
    p.height = p.top.height + (r.stack ? p.bottom.height : 0.0);
    p.x = x + p.width / 2.0;
    x += p.width;
    if (!r.stack && r.factor == 1.0) mainHeight = std::max(mainHeight, p.height);
    placed.push_back(p);
  }
  double low = 0.0, high = 0.0;
  for (size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    if (mainHeight > 0.0 && p.align == Align::kBottom) p.y = (p.height - mainHeight) / 2.0;
    if (mainHeight > 0.0 && p.align == Align::kTop) p.y = (mainHeight - p.height) / 2.0;
    low = i == 0 ? p.y - p.height / 2.0 : std::min(low, p.y - p.height / 2.0);
    high = i == 0 ? p.y + p.height / 2.0 : std::max(high, p.y + p.height / 2.0);
  }
  RowLayout out;
  out.width = x;
  out.height = high - low;
  const double mid = (low + high) / 2.0;
  const double mirror = ctx.textVars.rightToLeft ? -1.0 : 1.0;  // right to left: the first run at the right
  for (const Placed& p : placed) {
    const double px = mirror * (p.x - x / 2.0), py = p.y - mid;
    if (!p.stack) {
      out.pieces.push_back(DimTextPiece{p.top.text, OdGeVector2d(px, py)});
      continue;
    }
    // A stack's values are set flush at its left end, the upper one over the lower one.
    const double left = px - p.width / 2.0, half = p.height / 2.0;
    out.pieces.push_back(
        DimTextPiece{p.top.text, OdGeVector2d(left + p.top.width / 2.0, py + half - p.top.height / 2.0)});
    out.pieces.push_back(
        DimTextPiece{p.bottom.text, OdGeVector2d(left + p.bottom.width / 2.0, py - half + p.bottom.height / 2.0)});
  }
  return out;
}

// Rows one under the other: the first above the middle, the others below it, DIMGAP either side
// of the middle, so the dimension line can run between the primary and the alternate units.
void composeRows(const OdDbDimBuildContext& ctx, const std::vector<RowLayout>& rows, DimTextBox& box) {
  const double gap = ctx.textVars.gap;
  std::vector<DimTextPiece> all;
  double width = 0.0, above = rows.front().height / 2.0, bottom = -above;
  double firstMiddle = 0.0;
  if (rows.size() > 1) {
    firstMiddle = gap + rows.front().height / 2.0;
    above = gap + rows.front().height;
    bottom = -gap;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    double middle = firstMiddle;
    if (i > 0) {
      const double top = i == 1 ? bottom : bottom - 2.0 * gap;
      middle = top - rows[i].height / 2.0;
      bottom = top - rows[i].height;
    }
    width = std::max(width, rows[i].width);
    for (const DimTextPiece& p : rows[i].pieces)
      all.push_back(DimTextPiece{p.text, p.offset + OdGeVector2d(0.0, middle)});
  }
  box.splitByLine = rows.size() > 1;
  box.width = width;
  box.height = 2.0 * std::max(above, -bottom);
  box.text = all.front().text;
  box.offset = all.front().offset;
  box.more.assign(all.begin() + 1, all.end());
  box.frameCenter = OdGeVector2d(0.0, firstMiddle);
  box.frameHalfWidth = rows.front().width / 2.0 + gap;
  box.frameHalfHeight = rows.front().height / 2.0 + gap;
}

// DIMTFILL: a mask behind each text, DIMGAP wider than the text on every side.
void applyFill(const OdDbDimBuildContext& ctx, OdDbMText* text) {
  const DimTextVars& tv = ctx.textVars;
  if (tv.fill != DimTextVars::kFillBackground && tv.fill != DimTextVars::kFillColor) return;
  text->setBackgroundFill(true);
  const double kMaxScale = 5.0;
  text->setBackgroundScaleFactor(std::min(kMaxScale, 1.0 + tv.gap / text->textHeight()));
  if (tv.fill == DimTextVars::kFillBackground) text->setUseBackgroundColor(true);
  else text->setBackgroundFillColor(tv.fillColor);
}

void addFrame(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const DimTextBox& box,
              const OdGePoint2d& center, const OdGeVector2d& dir) {
  const OdGeVector2d up = dir.perpVector();
  const OdGePoint2d mid = center + dir * box.frameCenter.x + up * box.frameCenter.y;
  const OdGeVector2d a = dir * box.frameHalfWidth, b = up * box.frameHalfHeight;
  const OdGePoint2d corners[4] = {mid - a - b, mid + a - b, mid + a + b, mid - a + b};
  for (int i = 0; i < 4; ++i) addLine(g, ctx, plane, corners[i], corners[(i + 1) % 4], DimPart::kText);
}

void placePiece(OdDbDimGraphics& g, const DimPlane& plane, OdDbMText* text, const OdGePoint2d& center,
                const OdGeVector2d& dir, const OdGeVector2d& offset) {
  text->setNormal(plane.normal());
  text->setDirection(plane.to3d(dir));
  text->setLocation(plane.to3d(center + dir * offset.x + dir.perpVector() * offset.y));
  g.pieces.append(OdDbEntityPtr(text));
  g.lines.push_back(DimBreakLine::kNone);
}
}  // namespace

DimTextBox makeText(const OdDbDimBuildContext& ctx) {
  DimTextBox box;
  if (ctx.text.isEmpty() || !(ctx.textVars.height > lengthTol())) return box;
  if (!isComposed(ctx.text)) {
    const Sized s = sizedText(ctx, ctx.text, ctx.textVars.height);
    box.text = s.text;
    box.width = s.width;
    box.height = s.height;
    box.frameHalfWidth = s.width / 2.0 + ctx.textVars.gap;
    box.frameHalfHeight = s.height / 2.0 + ctx.textVars.gap;
  } else {
    std::vector<RowLayout> rows;
    for (const Row& row : TextSplitter(ctx.text, ctx.textVars.height).run())
      if (!showsNothing(row)) rows.push_back(layoutRow(ctx, row));
    if (rows.empty()) return box;
    composeRows(ctx, rows, box);
  }
  box.framed = ctx.textVars.framed;
  if (ctx.textVars.fill != 0) {
    applyFill(ctx, box.text.get());
    for (DimTextPiece& p : box.more) applyFill(ctx, p.text.get());
  }
  return box;
}

void placeText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, DimTextBox& box,
               const OdGePoint2d& center, const OdGeVector2d& dir) {
  if (box.text.isNull()) return;
  placePiece(g, plane, box.text.get(), center, dir, box.offset);
  for (DimTextPiece& p : box.more) placePiece(g, plane, p.text.get(), center, dir, p.offset);
  if (box.framed) addFrame(g, ctx, plane, box, center, dir);
  g.hasText = true;
  g.textPosition = plane.to3d(center);
}

DimTextLift liftOffLine(const OdDbDimBuildContext& ctx, double halfHeight, bool splitByLine) {
  DimTextLift lift;
  const DimTextVars& tv = ctx.textVars;
  if (splitByLine) {
    lift.breaksLine = false;
  } else if (tv.vertical != 0) {
    lift.offset = tv.side() * (tv.gap + halfHeight);
    lift.breaksLine = false;
  } else if (tv.verticalPosition != 0.0) {
    lift.offset = tv.verticalPosition * tv.height;
    lift.breaksLine = std::fabs(tv.verticalPosition) < DimTextVars::kClearOfLine;
  }
  return lift;
}

DimFitResult fitBetween(const OdDbDimBuildContext& ctx, double len, double textExtent, double room) {
  const double tol = lengthTol();
  const double gap = ctx.textVars.gap;
  const bool both = len >= textExtent + 2.0 * gap + 2.0 * room - tol;
  const bool text = len >= textExtent + 2.0 * gap - tol;
  const bool arrows = len >= 2.0 * room - tol;
  DimFitResult r;
  if (both) return r;
  const DimFitVars& fit = ctx.fit;
  if (fit.textInside) {
    r.arrowsInside = false;
    r.arrowsShown = !fit.suppressOutsideArrows;
    return r;
  }
  switch (fit.fit) {
    case DimFitVars::kArrowsFirst: r.textInside = text; r.arrowsInside = false; break;
    case DimFitVars::kTextFirst: r.textInside = false; r.arrowsInside = arrows; break;
    case DimFitVars::kBothOut: r.textInside = r.arrowsInside = false; break;
    default:
      r.textInside = text;
      r.arrowsInside = !text && arrows;
      break;
  }
  return r;
}

}  // namespace OdDbDimBuild
