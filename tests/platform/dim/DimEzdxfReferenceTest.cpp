// The blocks of ordinary linear dimensions compared with those of an independent DXF library
// (ezdxf, run as a Python script when it is installed): the extension lines' ends, the text's middle
// and what the text says, tolerances and limits included. Where the two differ by convention the
// comparison leaves it out (the README lists them).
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

struct Case {
  const char* name;
  double angle;        // of the dimension line, degrees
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

const Case kCases[] = {
    {"plain", 0.0, "{}", none},
    {"vertical", 90.0, "{}", none},
    {"slanted", 30.0, "{}", none},
    {"deviation", 0.0, "{'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.05}", deviation},
    {"symmetrical", 0.0, "{'dimtol': 1, 'dimtp': 0.02, 'dimtm': 0.02}", symmetrical},
    {"limits", 0.0, "{'dimlim': 1, 'dimtp': 0.1, 'dimtm': 0.05, 'dimtdec': 3}", limits},
    {"trailing zeros", 0.0, "{'dimtol': 1, 'dimtp': 0.1, 'dimtm': 0.05, 'dimtzin': 8, 'dimtdec': 3, 'dimtolj': 0}",
     zeros},
};

// The variables both sides are given: the drawing defaults, written out.
const char kCommon[] =
    "{'dimtxt': 0.18, 'dimasz': 0.18, 'dimexo': 0.0625, 'dimexe': 0.18, 'dimgap': 0.09, 'dimdec': 2,"
    " 'dimtdec': 2, 'dimdsep': 46, 'dimtad': 0, 'dimjust': 0, 'dimtih': 1, 'dimtoh': 1, 'dimtfac': 1.0,"
    " 'dimtolj': 1, 'dimzin': 0, 'dimtzin': 0, 'dimlfac': 1.0, 'dimscale': 1.0, 'dimtix': 0, 'dimdle': 0.0}";

std::string python() {
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(candidate) + " -c 'import ezdxf' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return std::string();
}

// The script: each case's block as lines "EXT x1 y1 x2 y2", then "TEXT x y contents".
std::string script() {
  std::ostringstream s;
  s << "import ezdxf, math\n"
       "doc = ezdxf.new('R2010')\n"
       "msp = doc.modelspace()\n"
       "common = "
    << kCommon << "\ncases = [\n";
  for (const Case& c : kCases) s << "  (" << c.angle << ", " << c.vars << "),\n";
  s << "]\n"
       "for i, (angle, vars) in enumerate(cases):\n"
       "  ov = dict(common); ov.update(vars)\n"
       "  a = math.radians(angle)\n"
       "  p2 = (10 * math.cos(a), 10 * math.sin(a))\n"
       "  base = (5 * math.cos(a) - 3 * math.sin(a), 5 * math.sin(a) + 3 * math.cos(a))\n"
       "  d = msp.add_linear_dim(base=base, p1=(0, 0), p2=p2, angle=angle, override=ov)\n"
       "  d.render()\n"
       "  print('CASE', i)\n"
       "  lines = 0\n"
       "  for e in d.dimension.get_geometry_block():\n"
       "    if e.dxftype() == 'LINE' and lines < 2:\n"
       "      lines += 1\n"
       "      print('EXT', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)\n"
       "    elif e.dxftype() == 'MTEXT':\n"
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
};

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

TEST(DimEzdxfReference, LinearBlocks_AgreeWithAnIndependentRenderer) {
  const std::string interpreter = python();
  if (interpreter.empty()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  const std::map<int, Block> reference = runReference(interpreter);
  ASSERT_EQ(reference.size(), std::size(kCases));
  constexpr double kTolerance = 1e-6;
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    const Block& ref = reference.at(i);
    const double a = c.angle * Oda::kPi / 180.0;
    auto dim = OdDbRotatedDimension::createObject();
    dim->setXLine1Point(P(0, 0));
    dim->setXLine2Point(P(10 * std::cos(a), 10 * std::sin(a)));
    dim->setDimLinePoint(P(5 * std::cos(a) - 3 * std::sin(a), 5 * std::sin(a) + 3 * std::cos(a)));
    dim->setRotation(a);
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
    for (const OdDbMTextPtr& t : piecesOf<OdDbMText>(dim)) ours += narrow(t->contents());
    EXPECT_EQ(shown(ours), shown(ref.text)) << "ezdxf wrote " << ref.text;
  }
}
