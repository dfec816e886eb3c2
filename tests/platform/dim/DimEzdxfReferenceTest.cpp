// The blocks of dimensions compared with those of an independent DXF library (ezdxf, run as a
// Python script when it is installed): the extension lines' ends, the text's middle and what the
// text says, tolerances and limits included, and the variables both draw alike (DIMTVP, DIMTIX,
// fixed-length extension lines, the text's mask); then, for every kind ezdxf draws, what a reader
// sees: the dimension line's stretches and its gap, the arrowheads and the text's place and
// rotation. Where the two differ by convention the comparison leaves it out or says how they differ
// (the README lists them).
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace dimtest;

namespace {

enum class Kind { kLinear, kAligned, kAngular };

struct Case {
  const char* name;
  Kind kind;
  double angle;        // of a linear dimension's line, degrees
  double length;       // of a linear dimension's measured span
  const char* vars;    // ezdxf overrides, as Python
  void (*apply)(OdDbDimension*);
};

void none(OdDbDimension*) {}
void deviation(OdDbDimension* d) {
  d->setDimtol(true);
  d->setDimtp(0.1);
  d->setDimtm(0.05);
}
void symmetrical(OdDbDimension* d) {
  d->setDimtol(true);
  d->setDimtp(0.02);
  d->setDimtm(0.02);
}
void limits(OdDbDimension* d) {
  d->setDimlim(true);
  d->setDimtp(0.1);
  d->setDimtm(0.05);
  d->setDimtdec(3);
}
void zeros(OdDbDimension* d) {
  deviation(d);
  d->setDimtzin(8);
  d->setDimtdec(3);
  d->setDimtolj(0);
}

void tvpHalf(OdDbDimension* d) { d->setDimtvp(0.5); }
void tvpWhole(OdDbDimension* d) { d->setDimtvp(1.0); }
void tix(OdDbDimension* d) { d->setDimtix(true); }
void fixedLines(OdDbDimension* d) {
  d->setDimfxlon(true);
  d->setDimfxl(1.0);
}
void fillBackground(OdDbDimension* d) { d->setDimtfill(1); }
void fillColour(OdDbDimension* d) {
  d->setDimtfill(2);
  OdCmColor green;
  green.setColorIndex(3);
  d->setDimtfillclr(green);
}

const Case kCases[] = {
    {"plain", Kind::kLinear, 0.0, 10.0, "{}", none},
    {"vertical", Kind::kLinear, 90.0, 10.0, "{}", none},
    {"slanted", Kind::kLinear, 30.0, 10.0, "{}", none},
    {"deviation", Kind::kLinear, 0.0, 10.0, "{'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.05}", deviation},
    {"symmetrical", Kind::kLinear, 0.0, 10.0, "{'dimtol': 1, 'dimtp': 0.02, 'dimtm': 0.02}", symmetrical},
    {"limits", Kind::kLinear, 0.0, 10.0, "{'dimlim': 1, 'dimtp': 0.1, 'dimtm': 0.05, 'dimtdec': 3}", limits},
    {"trailing zeros", Kind::kLinear, 0.0, 10.0,
     "{'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.05, 'dimtzin': 8, 'dimtdec': 3, 'dimtolj': 0}", zeros},
    {"DIMTVP 0.5, the line broken", Kind::kLinear, 0.0, 10.0, "{'dimtvp': 0.5}", tvpHalf},
    {"DIMTVP 1, the line whole", Kind::kLinear, 0.0, 10.0, "{'dimtvp': 1.0}", tvpWhole},
    {"DIMTIX on a span too short", Kind::kLinear, 0.0, 0.3, "{'dimtix': 1}", tix},
    {"fixed-length extension lines", Kind::kLinear, 0.0, 10.0, "{'dimfxlon': 1, 'dimfxl': 1.0}", fixedLines},
    {"mask in the background", Kind::kLinear, 0.0, 10.0, "{'dimtfill': 1}", fillBackground},
    {"mask in a colour", Kind::kLinear, 0.0, 10.0, "{'dimtfill': 2, 'dimtfillclr': 3}", fillColour},
    {"aligned", Kind::kAligned, 0.0, 0.0, "{}", none},
    {"aligned, deviation", Kind::kAligned, 0.0, 0.0, "{'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.05}", deviation},
    {"angular", Kind::kAngular, 0.0, 0.0, "{}", none},
};

// The variables both sides are given: the drawing defaults, written out.
const char kCommon[] =
    "{'dimtxt': 0.18, 'dimasz': 0.18, 'dimexo': 0.0625, 'dimexe': 0.18, 'dimgap': 0.09, 'dimdec': 2,"
    " 'dimtdec': 2, 'dimdsep': 46, 'dimtad': 0, 'dimjust': 0, 'dimtih': 1, 'dimtoh': 1, 'dimtfac': 1.0,"
    " 'dimtolj': 1, 'dimzin': 0, 'dimtzin': 0, 'dimlfac': 1.0, 'dimscale': 1.0, 'dimtix': 0, 'dimdle': 0.0,"
    " 'dimadec': 0, 'dimazin': 0}";

std::string python() {
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(candidate) + " -c 'import ezdxf' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return std::string();
}

// The script: each case's block as lines "EXT x1 y1 x2 y2", then "TEXT x y contents" and "FILL
// flags colour" for its first text.
std::string script() {
  std::ostringstream s;
  s << "import ezdxf, math\n"
       "doc = ezdxf.new('R2010')\n"
       "msp = doc.modelspace()\n"
       "common = "
    << kCommon << "\ncases = [\n";
  for (const Case& c : kCases) s << "  (" << static_cast<int>(c.kind) << ", " << c.angle << ", " << c.length << ", "
                                 << c.vars << "),\n";
  s << "]\n"
       "for i, (kind, angle, length, vars) in enumerate(cases):\n"
       "  ov = dict(common); ov.update(vars)\n"
       "  if kind == 0:\n"
       "    a = math.radians(angle)\n"
       "    p2 = (length * math.cos(a), length * math.sin(a))\n"
       "    base = (length / 2 * math.cos(a) - 3 * math.sin(a), length / 2 * math.sin(a) + 3 * math.cos(a))\n"
       "    d = msp.add_linear_dim(base=base, p1=(0, 0), p2=p2, angle=angle, override=ov)\n"
       "  elif kind == 1:\n"
       "    d = msp.add_aligned_dim(p1=(0, 0), p2=(8, 6), distance=2, override=ov)\n"
       "  else:\n"
       "    d = msp.add_angular_dim_3p(base=(6, 3), center=(0, 0), p1=(5, 0), p2=(3, 4), override=ov)\n"
       "  d.render()\n"
       "  print('CASE', i)\n"
       "  lines = 0\n"
       "  texts = 0\n"
       "  for e in d.dimension.get_geometry_block():\n"
       "    if e.dxftype() == 'LINE' and lines < 2:\n"
       "      lines += 1\n"
       "      print('EXT', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)\n"
       "    elif e.dxftype() == 'MTEXT' and texts == 0:\n"
       "      texts += 1\n"
       "      print('FILL', e.dxf.get('bg_fill', 0), e.dxf.get('bg_fill_color', 0))\n"
       "      print('TEXT', e.dxf.insert.x, e.dxf.insert.y, e.text)\n";
  return s.str();
}

// What a text shows, its codes and blanks left out: "10.00+0.10-0.05", "±0.02".
std::string shown(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char code = text[i + 1];
      if (code == 'S') {
        ++i;
        continue;
      }
      const size_t end = text.find(';', i);
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    if (c == '{' || c == '}' || c == ';' || c == '^' || c == ' ') continue;
    out += c;
  }
  const std::string pm = "%%p", plusMinus = "\xC2\xB1";
  for (size_t at = out.find(pm); at != std::string::npos; at = out.find(pm)) out.replace(at, pm.size(), plusMinus);
  return out;
}

struct Block {
  std::vector<std::array<double, 4>> ext;
  double textX = 0.0, textY = 0.0;
  std::string text;
  std::string mask;  // "", "background" or "colour N"
};

// MText's background flags: 1 a mask, 2 in the view's background colour.
std::string maskOf(int flags, int colour) {
  if (!(flags & 1)) return std::string();
  if (flags & 2) return "background";
  return "colour " + std::to_string(colour);
}

std::string maskOf(const OdDbMText& text) {
  if (!text.backgroundFillOn()) return std::string();
  return text.useBackgroundColorOn() ? "background" : "colour " + std::to_string(text.getBackgroundFillColor().colorIndex());
}

// Runs a script of the renderer's, handing each line it prints after "CASE i" to read(i, word, rest).
void runScript(const std::string& interpreter, const std::string& path, const std::string& text,
               const std::function<void(int, const std::string&, std::istringstream&)>& read) {
  std::ofstream(path) << text;
  FILE* out = popen((interpreter + " " + path + " 2>/dev/null").c_str(), "r");
  if (out) {
    char buffer[1024];
    int current = -1;
    while (std::fgets(buffer, sizeof buffer, out)) {
      std::istringstream line(buffer);
      std::string word;
      line >> word;
      if (word == "CASE") line >> current;
      read(current, word, line);
    }
    pclose(out);
  }
  std::remove(path.c_str());
}

std::map<int, Block> runReference(const std::string& interpreter) {
  std::map<int, Block> blocks;
  const auto read = [&](int i, const std::string& word, std::istringstream& line) {
    if (word == "EXT") {
      std::array<double, 4> e{};
      line >> e[0] >> e[1] >> e[2] >> e[3];
      blocks[i].ext.push_back(e);
    } else if (word == "FILL") {
      int flags = 0, colour = 0;
      line >> flags >> colour;
      blocks[i].mask = maskOf(flags, colour);
    } else if (word == "TEXT") {
      Block& b = blocks[i];
      line >> b.textX >> b.textY;
      std::getline(line, b.text);
      if (!b.text.empty() && b.text.back() == '\n') b.text.pop_back();
    }
  };
  runScript(interpreter, "dim_ezdxf_reference.py", script(), read);
  return blocks;
}

std::string narrow(const OdString& s) {
  std::string out;
  for (const wchar_t c : s.str()) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}
// The dimensions both renderers draw, by the look a reader sees.
enum class Look {
  kLinear,     // horizontal, 0,0 to 10,0, the line at y = 3
  kVertical,   // 0,0 to 0,10, the line at x = 3
  kAligned,    // 0,0 to 8,6, the line 2 to its left (ezdxf's distance)
  kAngle,      // vertex 0,0, legs through 5,0 and 3,4, the arc through 6,3
  kTwoLines,   // lines 1,0-3,0 and 0.6,0.8-1.8,2.4, the arc through 6,3
  kArcLength,  // the arc of radius 5 from 5,0 to 0,5, dimensioned at radius 6
  kRadius,     // the circle of radius 5 about the origin, the text beyond its elbow at 6,6
  kDiameter,   // the same circle, its diameter's text beyond its elbow at 6,6
  kOrdinateX,  // the feature at 3,2, the leader to 4,6
  kOrdinateY,  // the feature at 3,2, the leader to 7,3
};

// An angle or an arc length about the origin.
template <class T>
OdDbDimensionPtr aroundCentre(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& arcPoint) {
  auto d = T::createObject();
  d->setCenterPoint(P(0, 0));
  d->setXLine1Point(first);
  d->setXLine2Point(second);
  d->setArcPoint(arcPoint);
  return d;
}

OdDbDimensionPtr makeLook(Look look) {
  switch (look) {
    case Look::kLinear:
    case Look::kVertical: {
      const bool v = look == Look::kVertical;
      auto d = OdDbRotatedDimension::createObject();
      d->setXLine1Point(P(0, 0));
      d->setXLine2Point(v ? P(0, 10) : P(10, 0));
      d->setDimLinePoint(v ? P(3, 5) : P(5, 3));
      d->setRotation(v ? Oda::kPi / 2 : 0.0);
      return d;
    }
    case Look::kAligned: {
      auto d = OdDbAlignedDimension::createObject();
      d->setXLine1Point(P(0, 0));
      d->setXLine2Point(P(8, 6));
      d->setDimLinePoint(P(-1.2, 1.6));
      return d;
    }
    case Look::kAngle: return aroundCentre<OdDb3PointAngularDimension>(P(5, 0), P(3, 4), P(6, 3));
    case Look::kTwoLines: {
      auto d = OdDb2LineAngularDimension::createObject();
      d->setXLine1Start(P(1, 0));
      d->setXLine1End(P(3, 0));
      d->setXLine2Start(P(0.6, 0.8));
      d->setXLine2End(P(1.8, 2.4));
      d->setArcPoint(P(6, 3));
      return d;
    }
    case Look::kArcLength:
      return aroundCentre<OdDbArcDimension>(P(5, 0), P(0, 5), P(6 * std::cos(0.6), 6 * std::sin(0.6)));
    case Look::kRadius:
    case Look::kDiameter: {
      const OdGeVector3d u = OdGeVector3d(1, 1, 0).normal();
      OdDbDimensionPtr d;
      if (look == Look::kDiameter) {
        auto dia = OdDbDiametricDimension::createObject();
        dia->setChordPoint(P(0, 0) + u * 5.0);
        dia->setFarChordPoint(P(0, 0) - u * 5.0);
        d = dia;
      } else {
        auto r = OdDbRadialDimension::createObject();
        r->setCenter(P(0, 0));
        r->setChordPoint(P(0, 0) + u * 5.0);
        d = r;
      }
      return d;
    }
    case Look::kOrdinateX:
    case Look::kOrdinateY: {
      auto d = OdDbOrdinateDimension::createObject();
      d->setOrigin(P(0, 0));
      d->setDefiningPoint(P(3, 2));
      if (look == Look::kOrdinateX) {
        d->setLeaderEndPoint(P(4, 6));
        d->useXAxis();
      } else {
        d->setLeaderEndPoint(P(7, 3));
        d->useYAxis();
      }
      return d;
    }
  }
  return OdDbDimensionPtr();
}

}  // namespace

TEST(DimEzdxfReference, Blocks_AgreeWithAnIndependentRenderer) {
  const std::string interpreter = python();
  if (interpreter.empty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  const std::map<int, Block> reference = runReference(interpreter);
  ASSERT_EQ(reference.size(), std::size(kCases));
  constexpr double kTolerance = 1e-6;
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    const Block& ref = reference.at(i);
    OdDbDimensionPtr dim;
    if (c.kind == Kind::kLinear) {
      const double a = c.angle * Oda::kPi / 180.0, l = c.length;
      auto rotated = OdDbRotatedDimension::createObject();
      rotated->setXLine1Point(P(0, 0));
      rotated->setXLine2Point(P(l * std::cos(a), l * std::sin(a)));
      rotated->setDimLinePoint(P(l / 2 * std::cos(a) - 3 * std::sin(a), l / 2 * std::sin(a) + 3 * std::cos(a)));
      rotated->setRotation(a);
      dim = rotated;
    } else {
      dim = makeLook(c.kind == Kind::kAligned ? Look::kAligned : Look::kAngle);
    }
    dim->setDimdec(2);
    dim->setDimtdec(2);
    c.apply(dim.get());
    dim->recomputeDimBlock(true);
    const auto lines = piecesOf<OdDbLine>(dim);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(ref.ext.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(lines[k]->startPoint().x, ref.ext[k][0], kTolerance) << k;
      EXPECT_NEAR(lines[k]->startPoint().y, ref.ext[k][1], kTolerance) << k;
      EXPECT_NEAR(lines[k]->endPoint().x, ref.ext[k][2], kTolerance) << k;
      EXPECT_NEAR(lines[k]->endPoint().y, ref.ext[k][3], kTolerance) << k;
    }
    EXPECT_NEAR(dim->textPosition().x, ref.textX, kTolerance);
    EXPECT_NEAR(dim->textPosition().y, ref.textY, kTolerance);
    std::string ours;
    const auto texts = piecesOf<OdDbMText>(dim);
    ASSERT_FALSE(texts.empty());
    for (const OdDbMTextPtr& t : texts) ours += narrow(t->contents());
    EXPECT_EQ(shown(ours), shown(ref.text)) << "ezdxf wrote " << ref.text;
    EXPECT_EQ(maskOf(*texts.front()), ref.mask);
  }
}

// ---------------------------------------------------------------------------------------------
// What a reader of the drawing sees, kind by kind: every part of the dimension line and where the
// text breaks it, each arrowhead's place and direction, the text's place and rotation, under the
// variables that move them. Where ezdxf follows another convention the comparison says which (the
// README lists them) and compares the rest:
// - ezdxf starts a dimension line at its arrowheads' bases, the stand-in under them: the stretch
//   under each arrowhead is not compared;
// - ezdxf breaks a line exactly where its text stands, the stand-in DIMGAP wider: the gaps are
//   compared by where they stand (about the text), not by their length;
// - ezdxf measures its text with a font of its own: a text placed beside something (a line's end,
//   an extension line) is compared by its edge on that side, a centred one by its middle;
// - DIMTAD lifts ezdxf's text by DIMGAP and half the character height, the stand-in's by DIMGAP
//   and half the text's box, descent included: a tenth of the text height more;
// - ezdxf keeps the arrowhead of a half that DIMSD1 or DIMSD2 suppresses, and draws an arc's halves
//   whatever they say: that arrowhead and that half are left out;
// - on an arc ezdxf ignores DIMTIH and DIMJUST (its text reads along the arc, in the middle): the
//   arcs are compared with aligned text, and with DIMJUST only their lines and arrowheads;
// - a text beyond a landing or a leader's end starts right there in ezdxf, DIMGAP past it in the
//   stand-in; the ordinate's leader jogs two arrowheads before its end in ezdxf, between its
//   thirds in the stand-in (only its ends are compared), and ezdxf turns an X datum's text along
//   the leader whatever DIMTOH says (compared with DIMTOH 0);
// - a radius's or diameter's text outside: ezdxf's location is the elbow where the line turns to
//   the text (the stand-in's text position is the text's middle, given here at the elbow so that
//   the text stands beside it), and ezdxf puts the arrowhead inside the circle pointing out, the
//   line starting at its base; the stand-in outside pointing in: compared from the chord point on,
//   the arrowhead by its tip and its line. ezdxf draws no centre mark (DIMCEN 0 here);
// - on an arc ezdxf turns each arrowhead onto the chord its length spans, the stand-in keeps it
//   along the tangent at its tip;
// - a level text across an upright or slanted line: ezdxf lifts it off the line with DIMTAD, the
//   stand-in leaves it on the line (not compared);
// - ezdxf's two-line angle runs from its second line to its first (its lines are given so).
namespace {


// How a text is placed: centred (compared by its middle), or beside something (compared by the
// edge that faces it).
enum class Anchor { kMiddle, kBesideFirst, kBesideSecond, kAfterLineEnd };

struct LookCase {
  Look look;
  const char* vars;  // ezdxf's overrides, as Python
  void (*apply)(OdDbDimension*);
};

void tad(OdDbDimension* d) { d->setDimtad(1); }
void gapWide(OdDbDimension* d) { d->setDimgap(0.2); }
void alignedText(OdDbDimension* d) {
  d->setDimtih(false);
  d->setDimtoh(false);
}
void nearFirst(OdDbDimension* d) { d->setDimjust(1); }
void nearSecond(OdDbDimension* d) { d->setDimjust(2); }
void noFirstExt(OdDbDimension* d) { d->setDimse1(true); }
void noSecondExt(OdDbDimension* d) { d->setDimse2(true); }
void noFirstHalf(OdDbDimension* d) { d->setDimsd1(true); }
void noSecondHalf(OdDbDimension* d) { d->setDimsd2(true); }
void scaled(OdDbDimension* d) { d->setDimscale(2.0); }

struct VarSet {
  const char* name;
  const char* vars;
  void (*apply)(OdDbDimension*);
};
const VarSet kVarSets[] = {
    {"defaults", "{}", none},
    {"DIMTAD 1", "{'dimtad': 1}", tad},
    {"DIMGAP 0.2", "{'dimgap': 0.2}", gapWide},
    {"DIMTIH and DIMTOH off", "{'dimtih': 0, 'dimtoh': 0}", alignedText},
    {"DIMJUST 1", "{'dimjust': 1}", nearFirst},
    {"DIMJUST 2", "{'dimjust': 2}", nearSecond},
    {"DIMSE1", "{'dimse1': 1}", noFirstExt},
    {"DIMSE2", "{'dimse2': 1}", noSecondExt},
    {"DIMSD1", "{'dimsd1': 1}", noFirstHalf},
    {"DIMSD2", "{'dimsd2': 1}", noSecondHalf},
    {"DIMSCALE 2", "{'dimscale': 2.0}", scaled},
};

bool hasExtensionLines(Look l) { return l <= Look::kArcLength; }
bool onArc(Look l) { return l == Look::kAngle || l == Look::kTwoLines || l == Look::kArcLength; }
bool radial(Look l) { return l == Look::kRadius || l == Look::kDiameter; }
bool ordinate(Look l) { return l == Look::kOrdinateX || l == Look::kOrdinateY; }

// The variable sets a kind is compared under: the halves, extension lines and DIMJUST where it has
// them; aligned text not outside a radius (ezdxf then draws no line to it).
bool applies(Look l, const VarSet& v) {
  const std::string name = v.name;
  if (name.rfind("DIMJUST", 0) == 0) return l == Look::kLinear || onArc(l);
  if (name.rfind("DIMSE", 0) == 0 || name.rfind("DIMSD", 0) == 0) return hasExtensionLines(l);
  if (name == "DIMTIH and DIMTOH off") return !radial(l) && !onArc(l) && !ordinate(l);
  // Level text across a vertical or slanted line: ezdxf lifts it off the line with DIMTAD, the
  // stand-in leaves it on the line, which it breaks.
  if (name == "DIMTAD 1") return l != Look::kVertical && l != Look::kAligned;
  return true;
}

// The overrides every kind's cases share beyond the common ones: arcs read their text along the
// arc, arc lengths show no symbol, radial kinds no centre mark, an X datum's text along its leader.
std::string kindVars(Look l) {
  if (onArc(l)) return "{'dimtih': 0, 'dimtoh': 0, 'dimarcsym': 2}";
  if (radial(l)) return "{'dimcen': 0}";
  if (l == Look::kOrdinateX) return "{'dimtoh': 0}";
  return "{}";
}
void applyKindVars(Look l, OdDbDimension* d) {
  if (onArc(l)) {
    alignedText(d);
    d->setDimarcsym(2);
  } else if (radial(l)) {
    d->setDimcen(0.0);
  } else if (l == Look::kOrdinateX) {
    d->setDimtoh(false);
  }
}

const char* kLookNames[] = {"linear", "vertical", "aligned", "angle", "two lines", "arc length",
                            "radius", "diameter", "X datum", "Y datum"};

std::vector<LookCase> lookCases(std::vector<std::string>& names) {
  std::vector<LookCase> cases;
  for (int k = 0; k <= static_cast<int>(Look::kOrdinateY); ++k)
    for (const VarSet& v : kVarSets)
      if (applies(static_cast<Look>(k), v)) {
        cases.push_back(LookCase{static_cast<Look>(k), v.vars, v.apply});
        names.push_back(std::string(kLookNames[k]) + ", " + v.name);
      }
  return cases;
}

std::string lookScript(const std::vector<LookCase>& cases) {
  std::ostringstream s;
  s << "import ezdxf, math\n"
       "from ezdxf.tools.text_size import estimate_mtext_extents\n"
       "doc = ezdxf.new('R2010')\n"
       "msp = doc.modelspace()\n"
       "common = "
    << kCommon << "\ncases = [\n";
  for (const LookCase& c : cases)
    s << "  (" << static_cast<int>(c.look) << ", " << kindVars(c.look) << ", " << c.vars << "),\n";
  s << "]\n"
       "def add(look, ov):\n"
       "  if look == 0: return msp.add_linear_dim(base=(5, 3), p1=(0, 0), p2=(10, 0), angle=0, override=ov)\n"
       "  if look == 1: return msp.add_linear_dim(base=(3, 5), p1=(0, 0), p2=(0, 10), angle=90, override=ov)\n"
       "  if look == 2: return msp.add_aligned_dim(p1=(0, 0), p2=(8, 6), distance=2, override=ov)\n"
       "  if look == 3: return msp.add_angular_dim_3p(base=(6, 3), center=(0, 0), p1=(5, 0), p2=(3, 4), override=ov)\n"
       // ezdxf measures from its second line to its first, counter-clockwise.
       "  if look == 4: return msp.add_angular_dim_2l(base=(6, 3), line1=((0.6, 0.8), (1.8, 2.4)),"
       " line2=((1, 0), (3, 0)), override=ov)\n"
       "  if look == 5: return msp.add_arc_dim_3p(base=(6 * math.cos(0.6), 6 * math.sin(0.6)), center=(0, 0),"
       " p1=(5, 0), p2=(0, 5), override=ov)\n"
       "  if look == 6: return msp.add_radius_dim(center=(0, 0), radius=5, location=(6, 6), override=ov)\n"
       "  if look == 7: return msp.add_diameter_dim(center=(0, 0), radius=5, location=(6, 6), override=ov)\n"
       "  if look == 8: return msp.add_ordinate_x_dim(feature_location=(3, 2), offset=(1, 4), origin=(0, 0),"
       " override=ov)\n"
       "  return msp.add_ordinate_y_dim(feature_location=(3, 2), offset=(4, 1), origin=(0, 0), override=ov)\n"
       "for i, (look, kind, vars) in enumerate(cases):\n"
       "  ov = dict(common); ov.update(kind); ov.update(vars)\n"
       "  d = add(look, ov)\n"
       "  d.render()\n"
       "  print('CASE', i)\n"
       "  for e in d.dimension.get_geometry_block():\n"
       "    t = e.dxftype()\n"
       "    if t == 'LINE':\n"
       "      print('LINE', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)\n"
       "    elif t == 'ARC':\n"
       "      print('ARC', e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)\n"
       "    elif t == 'INSERT':\n"
       "      print('ARROW', e.dxf.insert.x, e.dxf.insert.y, e.dxf.rotation)\n"
       "    elif t == 'MTEXT':\n"
       "      w, h = estimate_mtext_extents(e)\n"
       "      print('TEXT', e.dxf.insert.x, e.dxf.insert.y, e.dxf.get('rotation', 0.0), w)\n";
  return s.str();
}

struct Segment {
  OdGePoint2d a, b;
};
struct ArcPiece {
  OdGePoint2d center;
  double radius, start, end;  // radians, counter-clockwise from start to end
};
struct Arrow {
  OdGePoint2d tip;
  OdGeVector2d dir;  // where it points
};
struct Text {
  OdGePoint2d middle;
  double angle = 0.0;  // radians
  double width = 0.0;
};
struct Drawn {
  std::vector<Segment> lines;
  std::vector<ArcPiece> arcs;
  std::vector<Arrow> arrows;
  std::vector<Text> texts;
};

constexpr double kDeg = Oda::kPi / 180.0;
OdGeVector2d unitAt(double a) { return OdGeVector2d(std::cos(a), std::sin(a)); }
OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

std::map<int, Drawn> runLooks(const std::string& interpreter, const std::string& script) {
  std::map<int, Drawn> drawn;
  const auto read = [&](int i, const std::string& word, std::istringstream& line) {
    Drawn& d = drawn[i];
    if (word == "LINE") {
      Segment s;
      line >> s.a.x >> s.a.y >> s.b.x >> s.b.y;
      d.lines.push_back(s);
    } else if (word == "ARC") {
      ArcPiece a;
      line >> a.center.x >> a.center.y >> a.radius >> a.start >> a.end;
      a.start *= kDeg;
      a.end *= kDeg;
      d.arcs.push_back(a);
    } else if (word == "ARROW") {
      Arrow a;
      double rotation = 0.0;
      line >> a.tip.x >> a.tip.y >> rotation;
      a.dir = unitAt(rotation * kDeg);
      d.arrows.push_back(a);
    } else if (word == "TEXT") {
      Text t;
      line >> t.middle.x >> t.middle.y >> t.angle >> t.width;
      t.angle *= kDeg;
      d.texts.push_back(t);
    }
  };
  runScript(interpreter, "dim_ezdxf_looks.py", script, read);
  drawn.erase(-1);
  return drawn;
}


Drawn drawnBy(const OdDbDimension* dim) {
  Drawn d;
  for (const OdDbLinePtr& l : piecesOf<OdDbLine>(dim))
    d.lines.push_back(Segment{flat(l->startPoint()), flat(l->endPoint())});
  for (const OdDbArcPtr& a : piecesOf<OdDbArc>(dim)) {
    double end = a->endAngle();
    if (end <= a->startAngle()) end += Oda::kTwoPi;
    d.arcs.push_back(ArcPiece{flat(a->center()), a->radius(), a->startAngle(), end});
  }
  for (const OdDbSolidPtr& s : piecesOf<OdDbSolid>(dim)) {
    OdGePoint3d tip, b1, b2;
    s->getPointAt(0, tip);
    s->getPointAt(1, b1);
    s->getPointAt(2, b2);
    d.arrows.push_back(Arrow{flat(tip), (flat(tip) - flat(b1 + (b2 - b1) * 0.5)).normal()});
  }
  for (const OdDbMTextPtr& t : piecesOf<OdDbMText>(dim))
    d.texts.push_back(Text{flat(t->location()), std::atan2(t->direction().y, t->direction().x), t->actualWidth()});
  return d;
}

// A stretch of a line or an arc, as parameters along it (lengths from its start).
typedef std::vector<std::pair<double, double>> Cover;

Cover unite(Cover c) {
  std::sort(c.begin(), c.end());
  Cover out;
  for (const auto& p : c) {
    if (!out.empty() && p.first <= out.back().second + 1e-6) out.back().second = std::max(out.back().second, p.second);
    else out.push_back(p);
  }
  return out;
}

Cover cut(const Cover& c, const Cover& away) {
  Cover out = c;
  for (const auto& a : away) {
    Cover next;
    for (const auto& p : out) {
      if (p.second <= a.first || p.first >= a.second) {
        next.push_back(p);
        continue;
      }
      if (p.first < a.first) next.emplace_back(p.first, a.first);
      if (p.second > a.second) next.emplace_back(a.second, p.second);
    }
    out = next;
  }
  Cover kept;
  for (const auto& p : out)
    if (p.second - p.first > 1e-6) kept.push_back(p);
  return kept;
}

// The dimension line a look is read along: a line from `from` along u, or an arc about center from
// `from` (an angle) counter-clockwise, both measured in lengths.
struct Track {
  bool arc = false;
  OdGePoint2d origin;
  OdGeVector2d u;
  OdGePoint2d center;
  double radius = 0.0, from = 0.0, length = 0.0;
  // The parameter of a point on the track, or false for a point off it.
  bool paramOf(const OdGePoint2d& p, double& t) const {
    if (!arc) {
      const OdGeVector2d v = p - origin;
      if (std::fabs(v.crossProduct(u)) > 1e-6) return false;
      t = v.dotProduct(u);
      return true;
    }
    if (std::fabs(p.distanceTo(center) - radius) > 1e-6) return false;
    double a = std::atan2(p.y - center.y, p.x - center.x) - from;
    while (a < -1e-9) a += Oda::kTwoPi;
    while (a >= Oda::kTwoPi - 1e-9) a -= Oda::kTwoPi;
    t = a * radius;
    return true;
  }
  Cover coverOf(const Drawn& d) const {
    Cover c;
    double s = 0.0, e = 0.0;
    if (!arc) {
      for (const Segment& l : d.lines)
        if (paramOf(l.a, s) && paramOf(l.b, e)) c.emplace_back(std::min(s, e), std::max(s, e));
    } else {
      for (const ArcPiece& a : d.arcs) {
        if (a.center.distanceTo(center) > 1e-6 || std::fabs(a.radius - radius) > 1e-6) continue;
        if (!paramOf(a.center + unitAt(a.start) * a.radius, s)) continue;
        double sweep = a.end - a.start;
        while (sweep <= 0.0) sweep += Oda::kTwoPi;
        c.emplace_back(s, s + sweep * radius);
      }
    }
    return unite(c);
  }
};

Track trackOf(Look look) {
  Track t;
  const double r = std::sqrt(45.0);
  switch (look) {
    case Look::kLinear: t.origin = OdGePoint2d(0, 3); t.u = OdGeVector2d(1, 0); t.length = 10; break;
    case Look::kVertical: t.origin = OdGePoint2d(3, 0); t.u = OdGeVector2d(0, 1); t.length = 10; break;
    case Look::kAligned: t.origin = OdGePoint2d(-1.2, 1.6); t.u = OdGeVector2d(0.8, 0.6); t.length = 10; break;
    case Look::kAngle:
    case Look::kTwoLines:
      t.arc = true;
      t.radius = r;
      t.length = std::atan2(4.0, 3.0) * r;
      break;
    case Look::kArcLength:
      t.arc = true;
      t.radius = 6;
      t.length = 3 * Oda::kPi;
      break;
    default: break;
  }
  return t;
}

// Where a text stands on a track, and how far from there the line stays away from it (0 where the
// line runs on through): to the nearest stretch on either side that the line covers.
struct TextGap {
  double at = 0.0, half = 0.0;
  bool open = false;
};
TextGap gapAt(const Track& track, const Cover& c, const Text& text) {
  TextGap g;
  if (track.arc) {
    const OdGeVector2d v = text.middle - track.center;
    double a = std::atan2(v.y, v.x) - track.from;
    while (a < 0.0) a += Oda::kTwoPi;
    g.at = a * track.radius;
  } else {
    g.at = (text.middle - track.origin).dotProduct(track.u);
  }
  g.open = true;
  for (const auto& p : c) {
    if (p.first <= g.at && p.second >= g.at) g.open = false;
    if (p.second < g.at) g.half = std::max(g.half, g.at - p.second);
  }
  double after = 1e300;
  for (const auto& p : c)
    if (p.first > g.at) after = std::min(after, p.first - g.at);
  bool before = false;
  double nearest = 1e300;
  for (const auto& p : c)
    if (p.second < g.at) {
      before = true;
      nearest = std::min(nearest, g.at - p.second);
    }
  g.half = g.open ? std::min(before ? nearest : 1e300, after) : 0.0;
  return g;
}

bool sameAngle(double a, double b) {
  double d = std::fmod(a - b, Oda::kTwoPi);
  if (d > Oda::kPi) d -= Oda::kTwoPi;
  if (d < -Oda::kPi) d += Oda::kTwoPi;
  return std::fabs(d) < 1e-6;
}

std::string at(const OdGePoint2d& p) {
  std::ostringstream s;
  s << p.x << "," << p.y;
  return s.str();
}

}  // namespace

TEST(DimEzdxfReference, WhatAReaderSees_LinesGapsArrowheadsAndText) {
  const std::string interpreter = python();
  if (interpreter.empty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  std::vector<std::string> names;
  const std::vector<LookCase> cases = lookCases(names);
  const std::map<int, Drawn> reference = runLooks(interpreter, lookScript(cases));
  ASSERT_EQ(reference.size(), cases.size());
  constexpr double kTol = 1e-6;
  // One case: a failed assertion ends that case alone.
  const auto compare = [&](int i) {
    const LookCase& c = cases[i];
    SCOPED_TRACE(names[i]);
    const Drawn& ez = reference.at(i);
    OdDbDimensionPtr dim = makeLook(c.look);
    dim->setDimdec(2);
    applyKindVars(c.look, dim.get());
    c.apply(dim.get());
    const double scale = dim->dimscale() > 0.0 ? dim->dimscale() : 1.0;
    const double asz = dim->dimasz() * scale, gap = dim->dimgap() * scale, height = dim->dimtxt() * scale;
    const bool lifted = dim->dimtad() != 0;
    if (radial(c.look)) {
      // The text's middle given at ezdxf's elbow (lifted as the stand-in lifts it), so that the
      // stand-in's text stands beside the same elbow.
      dim->setTextPosition(P(6, 6 + (lifted ? gap + 0.6 * height : 0.0)));
      dim->useSetTextPosition();
    }
    dim->recomputeDimBlock(true);
    const Drawn ours = drawnBy(dim);
    ASSERT_EQ(ours.texts.size(), 1u);
    ASSERT_EQ(ez.texts.size(), 1u);
    const Text& ot = ours.texts[0];
    const Text& et = ez.texts[0];

    // Extension lines: the first lines of both blocks.
    if (hasExtensionLines(c.look)) {
      const size_t count = 2 - (dim->dimse1() ? 1 : 0) - (dim->dimse2() ? 1 : 0);
      ASSERT_GE(ours.lines.size(), count);
      ASSERT_GE(ez.lines.size(), count);
      for (size_t k = 0; k < count; ++k) {
        bool found = false;
        for (size_t m = 0; m < count; ++m)
          found |= ours.lines[m].a.isEqualTo(ez.lines[k].a, OdGeTol(kTol)) &&
                   ours.lines[m].b.isEqualTo(ez.lines[k].b, OdGeTol(kTol));
        EXPECT_TRUE(found) << "ezdxf's extension line " << at(ez.lines[k].a) << " to " << at(ez.lines[k].b);
      }
    }

    // Arrowheads: where they point from, and which way; the radial kinds' by their tip and line.
    const Track track = trackOf(c.look);
    // On an arc ezdxf turns each arrowhead onto the chord its length spans, the stand-in keeps it
    // along the tangent at its tip: the two differ by half the angle the arrowhead spans.
    const double chordTurn = onArc(c.look) ? std::cos(asz / (2 * track.radius)) : 1.0;
    std::vector<Arrow> ezArrows;
    for (const Arrow& a : ez.arrows) {
      double t = 0.0;
      const bool onTrack = hasExtensionLines(c.look) && track.paramOf(a.tip, t);
      const bool halfGone = onTrack && ((dim->dimsd1() && std::fabs(t) < kTol) ||
                                        (dim->dimsd2() && std::fabs(t - track.length) < kTol));
      if (!halfGone) ezArrows.push_back(a);
    }
    ASSERT_EQ(ours.arrows.size(), ezArrows.size());
    for (const Arrow& e : ezArrows) {
      bool found = false;
      for (const Arrow& o : ours.arrows) {
        const double along = radial(c.look) ? std::fabs(o.dir.dotProduct(e.dir)) : o.dir.dotProduct(e.dir);
        found |= o.tip.isEqualTo(e.tip, OdGeTol(kTol)) && std::fabs(along - chordTurn) < kTol;
      }
      EXPECT_TRUE(found) << "ezdxf's arrowhead at " << at(e.tip) << " pointing " << e.dir.x << "," << e.dir.y;
    }

    // The text's rotation, and where it stands: its middle, or its edge that faces what it stands
    // beside; across its line, a tenth of its height higher with DIMTAD.
    const bool justOnArc = onArc(c.look) && dim->dimjust() != 0;
    if (!justOnArc) {
      EXPECT_TRUE(sameAngle(ot.angle, et.angle)) << ot.angle / kDeg << " against " << et.angle / kDeg;
    }
    const OdGeVector2d along = unitAt(et.angle), up = along.perpVector();
    Anchor anchor = Anchor::kMiddle;
    if (radial(c.look) || ordinate(c.look)) anchor = Anchor::kAfterLineEnd;
    else if (!onArc(c.look) && dim->dimjust() == 1) anchor = Anchor::kBesideFirst;
    else if (!onArc(c.look) && dim->dimjust() == 2) anchor = Anchor::kBesideSecond;
    double ourAlong = (ot.middle - OdGePoint2d::kOrigin).dotProduct(along);
    double ezAlong = (et.middle - OdGePoint2d::kOrigin).dotProduct(along);
    if (anchor == Anchor::kBesideFirst) {
      ourAlong -= ot.width / 2;
      ezAlong -= et.width / 2;
    } else if (anchor == Anchor::kBesideSecond) {
      ourAlong += ot.width / 2;
      ezAlong += et.width / 2;
    } else if (anchor == Anchor::kAfterLineEnd) {
      ourAlong -= ot.width / 2;
      ezAlong -= et.width / 2 - gap;
    }
    const double ourUp = (ot.middle - OdGePoint2d::kOrigin).dotProduct(up);
    const double ezUp = (et.middle - OdGePoint2d::kOrigin).dotProduct(up) + (lifted ? 0.1 * height : 0.0);
    if (!justOnArc) {
      EXPECT_NEAR(ourAlong, ezAlong, kTol) << "along the text: ours " << at(ot.middle) << ", ezdxf's " << at(et.middle);
      EXPECT_NEAR(ourUp, ezUp, kTol) << "across the text: ours " << at(ot.middle) << ", ezdxf's " << at(et.middle);
    }

    // The dimension line (or arc): the same stretches, away from the arrowheads and the text, and
    // a gap at the text in both or in neither.
    if (hasExtensionLines(c.look)) {
      const Cover ourCover = track.coverOf(ours), ezCover = track.coverOf(ez);
      const TextGap ourGap = gapAt(track, ourCover, ot), ezGap = gapAt(track, ezCover, et);
      EXPECT_EQ(ourGap.open, ezGap.open) << "the line open at the text";
      Cover away = {{-1e9, asz}, {track.length - asz, 1e9}};
      away.emplace_back(ourGap.at - ourGap.half, ourGap.at + ourGap.half);
      away.emplace_back(ezGap.at - ezGap.half, ezGap.at + ezGap.half);
      if (onArc(c.look) && dim->dimsd1()) away.emplace_back(-1e9, track.length / 2);
      if (onArc(c.look) && dim->dimsd2()) away.emplace_back(track.length / 2, 1e9);
      const Cover o = cut(ourCover, away), e = cut(ezCover, away);
      EXPECT_FALSE(o.empty()) << "nothing of the line left to compare";
      ASSERT_EQ(o.size(), e.size());
      for (size_t k = 0; k < o.size(); ++k) {
        EXPECT_NEAR(o[k].first, e[k].first, kTol) << k;
        EXPECT_NEAR(o[k].second, e[k].second, kTol) << k;
      }
    } else {
      // A radius's or diameter's line from the chord point to the elbow, then the landing; an
      // ordinate's leader from the feature to its end, run on under a lifted text. The landing (or
      // the run) ends at a text's far edge in ezdxf, DIMGAP past it in the stand-in.
      ASSERT_GE(ours.lines.size(), radial(c.look) ? 2u : 1u);
      ASSERT_GE(ez.lines.size(), radial(c.look) ? 2u : 1u);
      const OdGePoint2d farEdge = ot.middle + along * (ot.width / 2), ezFarEdge = et.middle + along * (et.width / 2);
      if (radial(c.look)) {
        const OdGePoint2d chord(5 * std::sqrt(0.5), 5 * std::sqrt(0.5));
        EXPECT_TRUE(ours.lines[0].a.isEqualTo(chord, OdGeTol(kTol))) << at(ours.lines[0].a);
        EXPECT_TRUE(ours.lines[0].b.isEqualTo(ez.lines[0].b, OdGeTol(kTol))) << "the elbow " << at(ours.lines[0].b);
        EXPECT_NEAR((ez.lines[0].b - ez.lines[0].a).crossProduct(chord - ez.lines[0].a), 0.0, kTol);
        EXPECT_TRUE(ours.lines[1].a.isEqualTo(ez.lines[1].a, OdGeTol(kTol)));
      } else {
        EXPECT_TRUE(ours.lines.front().a.isEqualTo(ez.lines.front().a, OdGeTol(kTol))) << at(ours.lines.front().a);
      }
      const OdGePoint2d ourEnd = ours.lines.back().b, ezEnd = ez.lines.back().b;
      if (lifted) {
        EXPECT_NEAR((ourEnd - farEdge).dotProduct(along), gap, kTol) << at(ourEnd);
        EXPECT_NEAR((ezEnd - ezFarEdge).dotProduct(along), 0.0, kTol) << at(ezEnd);
      } else {
        EXPECT_TRUE(ourEnd.isEqualTo(ezEnd, OdGeTol(kTol))) << at(ourEnd) << " against " << at(ezEnd);
      }
    }
  };
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) compare(i);
}
