// The blocks of ordinary dimensions compared with those of an independent DXF library (ezdxf, run
// as a Python script when it is installed): the extension lines' ends, the text's middle and what
// the text says, tolerances and limits included, and the variables both draw alike (DIMTVP, DIMTIX,
// fixed-length extension lines, the text's mask). Where the two differ by convention the comparison
// leaves it out (the README lists them).
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

std::map<int, Block> runReference(const std::string& interpreter) {
  const std::string path = "dim_ezdxf_reference.py";
  std::ofstream(path) << script();
  std::map<int, Block> blocks;
  FILE* out = popen((interpreter + " " + path).c_str(), "r");
  if (!out) return blocks;
  char buffer[1024];
  int current = -1;
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::istringstream line(buffer);
    std::string word;
    line >> word;
    if (word == "CASE") {
      line >> current;
    } else if (word == "EXT") {
      std::array<double, 4> e{};
      line >> e[0] >> e[1] >> e[2] >> e[3];
      blocks[current].ext.push_back(e);
    } else if (word == "FILL") {
      int flags = 0, colour = 0;
      line >> flags >> colour;
      blocks[current].mask = maskOf(flags, colour);
    } else if (word == "TEXT") {
      Block& b = blocks[current];
      line >> b.textX >> b.textY;
      std::getline(line, b.text);
      if (!b.text.empty() && b.text.back() == '\n') b.text.pop_back();
    }
  }
  pclose(out);
  std::remove(path.c_str());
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
    } else if (c.kind == Kind::kAligned) {
      // 2 to the left of the measured span, as ezdxf's distance.
      auto aligned = OdDbAlignedDimension::createObject();
      aligned->setXLine1Point(P(0, 0));
      aligned->setXLine2Point(P(8, 6));
      aligned->setDimLinePoint(P(-1.2, 1.6));
      dim = aligned;
    } else {
      auto angular = OdDb3PointAngularDimension::createObject();
      angular->setCenterPoint(P(0, 0));
      angular->setXLine1Point(P(5, 0));
      angular->setXLine2Point(P(3, 4));
      angular->setArcPoint(P(6, 3));
      dim = angular;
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
