#include "TextLayout.h"
#include "Ge/GeTol.h"
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <utility>

namespace OdTextModel {

bool decodePercent(const OdString& text, int i, int& shown, OdString& glyph, int& length) {
  const int n = text.getLength();
  if (i + 2 >= n || text[i] != L'%' || text[i + 1] != L'%') return false;
  const OdChar c = static_cast<OdChar>(std::towlower(static_cast<wint_t>(text[i + 2])));
  length = 3;
  shown = 1;
  switch (c) {
    case L'd': glyph = L"\u00B0"; return true;
    case L'c': glyph = L"\u2300"; return true;
    case L'p': glyph = L"\u00B1"; return true;
    case L'%': glyph = L"%"; return true;
    case L'u': case L'o': case L'k': shown = 0; glyph = OdString(); return true;
    default: break;
  }
  int code = 0, digits = 0;
  while (digits < 3 && i + 2 + digits < n && std::iswdigit(static_cast<wint_t>(text[i + 2 + digits]))) {
    code = code * 10 + (text[i + 2 + digits] - L'0');
    ++digits;
  }
  if (digits == 0) return false;
  length = 2 + digits;
  glyph = OdString(static_cast<OdChar>(code), 1);
  return true;
}

int displayLength(const OdString& text) {
  int count = 0;
  for (int i = 0; i < text.getLength();) {
    int shown = 0, length = 0;
    OdString glyph;
    if (decodePercent(text, i, shown, glyph, length)) {
      count += shown;
      i += length;
    } else {
      ++count;
      ++i;
    }
  }
  return count;
}

OdString displayText(const OdString& text) {
  OdString out;
  for (int i = 0; i < text.getLength();) {
    int shown = 0, length = 0;
    OdString glyph;
    if (decodePercent(text, i, shown, glyph, length)) {
      out += glyph;
      i += length;
    } else {
      out += text[i++];
    }
  }
  return out;
}

namespace {

// Codes whose argument runs to a ';'.
bool takesArgument(wchar_t code) { return code != 0 && std::wcschr(L"HWTQACcFfpS", code) != nullptr; }

// Copies a code's argument from s[i] through its ending ';' (nested codes through theirs).
void skipArgument(const std::wstring& s, size_t& i, std::wstring& out) {
  while (i < s.size()) {
    const wchar_t c = s[i++];
    out += c;
    if (c == L';') return;
    if (c == L'\\' && i < s.size()) {
      const wchar_t code = s[i++];
      out += code;
      if (takesArgument(code)) skipArgument(s, i, out);
    }
  }
}

}  // namespace

Stack readStack(const std::wstring& s, size_t& i) {
  Stack stack;
  std::wstring* part = &stack.top;
  while (i < s.size()) {
    const wchar_t c = s[i++];
    if (c == L';') break;
    if (c == L'\\' && i < s.size()) {
      const wchar_t code = s[i++];
      *part += c;
      *part += code;
      if (takesArgument(code)) skipArgument(s, i, *part);
      continue;
    }
    if (!stack.separator && (c == L'^' || c == L'/' || c == L'#')) {
      stack.separator = c;
      part = &stack.bottom;
      continue;
    }
    *part += c;
  }
  return stack;
}

namespace {

struct Glyph {
  OdString shown;
  double width = 0.0;
  double height = 0.0;
  bool breakable = false;  // a blank where a line may wrap
};

struct Paragraph {
  std::vector<Glyph> glyphs;
  double startHeight = 0.0;  // height in force where the paragraph starts
};

struct Format {
  double height;
  double widthFactor;
  double tracking;
};

// Reads the contents into paragraphs of glyphs, applying the codes that change sizes.
class Parser {
public:
  Parser(const OdString& contents, double textHeight)
      : m_text(contents), m_s(m_text.str()), m_format{textHeight, 1.0, 1.0} {
    newParagraph();
  }

  std::vector<Paragraph> run() {
    while (m_i < m_s.size()) step();
    return std::move(m_paras);
  }

private:
  void newParagraph() {
    m_paras.emplace_back();
    m_paras.back().startHeight = m_format.height;
  }

  void add(const OdString& shown, double chars, bool breakable) {
    Glyph g;
    g.shown = shown;
    g.height = m_format.height;
    g.width = chars * kCharWidth * m_format.height * m_format.widthFactor * m_format.tracking;
    g.breakable = breakable;
    std::vector<Glyph>& glyphs = m_paras.back().glyphs;
    // A short text (a dimension's) takes one allocation: a character gives at most one glyph.
    if (glyphs.empty()) glyphs.reserve(std::min<size_t>(m_s.size() - m_i + 1, 32));
    glyphs.push_back(std::move(g));
  }

  // The argument of a code, up to its ';' (consumed) or the end.
  std::wstring readArg() {
    std::wstring arg;
    while (m_i < m_s.size() && m_s[m_i] != L';') arg += m_s[m_i++];
    if (m_i < m_s.size()) ++m_i;
    return arg;
  }

  // A size code's value: absolute, or relative when it ends in 'x'; false for a value that is not positive.
  static bool sizeValue(const std::wstring& arg, double current, double& value) {
    if (arg.empty()) return false;
    const bool relative = arg.back() == L'x' || arg.back() == L'X';
    const double v = std::wcstod(arg.c_str(), nullptr);
    if (!(v > 0.0)) return false;
    value = relative ? current * v : v;
    return true;
  }

  static bool withinReach(const Format& f) {
    return f.height <= kReach && kCharWidth * f.height * f.widthFactor * f.tracking <= kReach;
  }

  // A size code is ignored where it would grow a character beyond the drawing's reach (a factor of
  // 1e308 laid the text out at infinity); one that makes characters smaller is always taken.
  void resize(const std::wstring& arg, double Format::*size) {
    Format next = m_format;
    if (!sizeValue(arg, m_format.*size, next.*size)) return;
    if (next.*size <= m_format.*size || withinReach(next)) m_format = next;
  }

  // A stack shows "top/bottom" as wide as the wider part; a part may hold codes of its own (a
  // fraction in a tolerance's value).
  void stack(const Stack& st) {
    OdString top, bottom;
    const double chars = std::max(partChars(st.top, top), partChars(st.bottom, bottom));
    add(top + L"/" + bottom, chars, false);
  }

  // What a stack's part shows, and its width in characters.
  static double partChars(const std::wstring& part, OdString& shown) {
    if (part.find(L'\\') == std::wstring::npos) {
      shown = displayText(OdString(part));
      return displayLength(OdString(part));
    }
    double width = 0.0;
    for (const Paragraph& para : Parser(OdString(part), 1.0).run())
      for (const Glyph& g : para.glyphs) {
        shown += g.shown;
        width += g.width;
      }
    return width / kCharWidth;
  }

  void code(OdChar c) {
    switch (c) {
      case L'P': case L'N': newParagraph(); return;
      case L'~': add(L" ", 1, false); return;
      case L'\\': case L'{': case L'}': add(OdString(c, 1), 1, false); return;
      case L'H': resize(readArg(), &Format::height); return;
      case L'W': resize(readArg(), &Format::widthFactor); return;
      case L'T': resize(readArg(), &Format::tracking); return;
      case L'S': stack(readStack(m_s, m_i)); return;
      case L'Q': case L'A': case L'C': case L'c': case L'F': case L'f': case L'p': readArg(); return;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': return;
      case L'U': unicode(); return;
      default: add(OdString(L'\\', 1) + c, 2, false); return;
    }
  }

  // \U+XXXX: one character given by its code.
  void unicode() {
    if (m_i < m_s.size() && m_s[m_i] == L'+') {
      ++m_i;
      std::wstring hex;
      while (hex.size() < 4 && m_i < m_s.size() && std::iswxdigit(static_cast<wint_t>(m_s[m_i]))) hex += m_s[m_i++];
      if (!hex.empty()) {
        add(OdString(static_cast<OdChar>(std::wcstol(hex.c_str(), nullptr, 16)), 1), 1, false);
        return;
      }
    }
    add(L"\\U", 2, false);
  }

  void step() {
    const OdChar c = m_s[m_i];
    int shown = 0, length = 0;
    OdString glyph;
    if (c == L'\\' && m_i + 1 < m_s.size()) {
      m_i += 2;
      code(m_s[m_i - 1]);
    } else if (c == L'{') {
      m_saved.push_back(m_format);
      ++m_i;
    } else if (c == L'}') {
      if (!m_saved.empty()) {
        m_format = m_saved.back();
        m_saved.pop_back();
      }
      ++m_i;
    } else if (c == L'\n') {
      newParagraph();
      ++m_i;
    } else if (c == L'\r') {
      ++m_i;
    } else if (c == L'%' && decodePercent(m_text, static_cast<int>(m_i), shown, glyph, length)) {
      if (shown) add(glyph, shown, false);
      m_i += length;
    } else {
      add(OdString(c, 1), 1, c == L' ' || c == L'\t');
      ++m_i;
    }
  }

  const OdString m_text;
  const std::wstring& m_s;
  size_t m_i = 0;
  Format m_format;
  std::vector<Format> m_saved;
  std::vector<Paragraph> m_paras;
};

// A word (glyphs that do not break) or a run of blanks.
struct Token {
  OdString text;
  double width = 0.0;
  double height = 0.0;
  bool blank = false;
};

std::vector<Token> tokenize(const Paragraph& para) {
  std::vector<Token> tokens;
  for (const Glyph& g : para.glyphs) {
    if (tokens.empty() || tokens.back().blank != g.breakable) {
      tokens.emplace_back();
      tokens.back().blank = g.breakable;
    }
    Token& t = tokens.back();
    t.text += g.shown;
    t.width += g.width;
    t.height = std::max(t.height, g.height);
  }
  return tokens;
}

template <class Run>
void append(Run& run, const Token& t) {
  run.text += t.text;
  run.width += t.width;
  run.height = std::max(run.height, t.height);
}

// Breaks a paragraph into lines: greedy, at blanks; the blanks where a line breaks are dropped.
void wrap(const Paragraph& para, double wrapWidth, std::vector<Line>& out) {
  Line line;
  line.height = para.startHeight;
  Token pending;
  pending.blank = true;
  bool hasWord = false;
  const double tol = OdGeContext::gTol.equalPoint();
  for (const Token& t : tokenize(para)) {
    if (t.blank) {
      if (hasWord) append(pending, t); else append(line, t);
      continue;
    }
    if (hasWord && wrapWidth > 0.0 && line.width + pending.width + t.width > wrapWidth + tol) {
      out.push_back(std::move(line));
      line = Line();
      line.height = t.height;
    } else {
      append(line, pending);
    }
    pending = Token();
    pending.blank = true;
    append(line, t);
    hasWord = true;
  }
  append(line, pending);
  out.push_back(std::move(line));
}

// Contents without codes, blanks or line breaks: one word, the usual dimension text.
bool isPlainWord(const std::wstring& s) {
  for (const wchar_t c : s)
    if (c == L'\\' || c == L'{' || c == L'}' || c == L'\n' || c == L'\r' || c == L'%' || c == L' ' || c == L'\t')
      return false;
  return true;
}

// The line wrap() makes of such a word, with the same arithmetic in the same order (so the same
// bits), without a glyph and a token per character.
Line plainWordLine(const OdString& word, double textHeight) {
  const Format format{textHeight, 1.0, 1.0};
  const double glyphWidth = 1 * kCharWidth * format.height * format.widthFactor * format.tracking;
  Token t;
  for (size_t i = 0; i < word.str().size(); ++i) {
    t.width += glyphWidth;
    t.height = std::max(t.height, format.height);
  }
  t.text = word;
  const Token blank;  // the pending blanks before and after the word: none
  Line line;
  line.height = format.height;
  append(line, blank);
  append(line, t);
  append(line, blank);
  return line;
}

}  // namespace

Layout layoutMText(const OdString& contents, const MTextParams& params) {
  Layout layout;
  layout.descent = kDescent * params.textHeight;
  if (contents.isEmpty()) return layout;
  if (isPlainWord(contents.str()))
    layout.lines.push_back(plainWordLine(contents, params.textHeight));
  else
    for (const Paragraph& para : Parser(contents, params.textHeight).run()) wrap(para, params.wrapWidth, layout.lines);

  double baseline = 0.0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    Line& line = layout.lines[i];
    if (i == 0) {
      baseline = line.height;
    } else {
      const double ruling = params.spacingExactly ? params.textHeight : std::max(params.textHeight, line.height);
      baseline += params.spacingFactor * kLineSpacing * ruling;
    }
    line.baseline = baseline;
    layout.actualWidth = std::max(layout.actualWidth, line.width);
  }
  layout.descent = kDescent * layout.lines.back().height;
  layout.actualHeight = baseline + layout.descent;
  return layout;
}

OdString plainMText(const OdString& contents) {
  OdString out;
  bool first = true;
  for (const Paragraph& para : Parser(contents, 1.0).run()) {
    if (!first) out += L"\n";
    first = false;
    for (const Glyph& g : para.glyphs) out += g.shown;
  }
  return out;
}

}  // namespace OdTextModel
