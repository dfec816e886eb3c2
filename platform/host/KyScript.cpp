/*
 * Reads a command script and turns each line into a typed input. splitScript cuts the bytes into
 * lines, CKyScriptInput hands them out one by one, and classify decides what a line is by trying
 * the special forms before plain points and leaving the rest as text. Points stay in their typed
 * form until resolve combines them with the last point. The parsers write their result only on
 * success, so one attempt after another can share the same target.
 */
#include "KyScript.h"
#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace KyScript {

namespace {

// Typed angles are in degrees and the cosine and sine want radians: 90 becomes about 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Takes two or three numbers. "1,2" leaves z at 0 with hasZ false; "1,,2" fails because an empty
// part is no number.
bool parseCoordinates(const QString& text, PointInput& out) {
  QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() < 2 || parts.size() > 3) return false;
  double v[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < parts.size(); ++i)
    if (!parseNumber(parts[i].trimmed(), v[i])) return false;
  out.x = v[0];
  out.y = v[1];
  out.z = v[2];
  out.hasZ = parts.size() == 3;
  return true;
}

bool parsePolar(const QString& text, PointInput& out) {
  int lt = text.indexOf(QLatin1Char('<'));
  // Refuses a text without "<", one that starts with it, and one with a second "<".
  if (lt <= 0 || text.indexOf(QLatin1Char('<'), lt + 1) >= 0) return false;
  double d = 0.0, a = 0.0;
  if (!parseNumber(text.left(lt).trimmed(), d) || !parseNumber(text.mid(lt + 1).trimmed(), a)) return false;
  // The fields are reused here: "5<90" stores the distance 5 in x and the angle 90 in y. The form
  // set by parsePoint tells resolve how to read them.
  out.x = d;
  out.y = a;
  out.z = 0.0;
  out.hasZ = false;
  return true;
}

}  // namespace

// The C locale, refusing group separators so that "1,5" is never read as 15.
const QLocale& numberLocale() {
  // Built once by a lambda, because the option must be set before the locale becomes constant.
  static const QLocale locale = [] {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
  }();
  return locale;
}

bool parseNumber(const QString& text, double& out) {
  if (text.isEmpty()) return false;
  bool ok = false;
  double v = numberLocale().toDouble(text, &ok);
  // Infinity and NaN are refused too, so no such value reaches the geometry.
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseInteger(const QString& text, int& out) {
  bool ok = false;
  // A fraction or a value beyond the range of int clears ok and leaves the caller's number as it
  // was.
  int v = numberLocale().toInt(text, &ok);
  if (!ok) return false;
  out = v;
  return true;
}

bool parsePoint(const QString& raw, PointInput& out) {
  QString text = raw.trimmed();
  bool relative = text.startsWith(QLatin1Char('@'));
  if (relative) text = text.mid(1).trimmed();
  // "@" alone means the last point itself: a relative input with all offsets zero.
  if (relative && text.isEmpty()) {
    out = PointInput();
    out.form = PointInput::Form::kRelative;
    return true;
  }
  PointInput p;
  // "@3<90" becomes kRelativePolar with x = 3 and y = 90, "3,4" becomes kAbsolute. A text with "<"
  // cannot pass as coordinates, so the two forms do not compete.
  if (parsePolar(text, p)) {
    p.form = relative ? PointInput::Form::kRelativePolar : PointInput::Form::kPolar;
  } else if (parseCoordinates(text, p)) {
    p.form = relative ? PointInput::Form::kRelative : PointInput::Form::kAbsolute;
  } else {
    return false;
  }
  out = p;
  return true;
}

CKyOsnapPoint::OsnapMode snapOverride(const QString& word) {
  static const struct {
    const char* name;
    CKyOsnapPoint::OsnapMode mode;
  } kWords[] = {
      {"end", CKyOsnapPoint::kEndpoint},     {"mid", CKyOsnapPoint::kMidpoint},
      {"cen", CKyOsnapPoint::kCenter},       {"nod", CKyOsnapPoint::kNode},
      {"qua", CKyOsnapPoint::kQuadrant},     {"int", CKyOsnapPoint::kIntersection},
      {"ins", CKyOsnapPoint::kInsertion},    {"per", CKyOsnapPoint::kPerpendicular},
      {"tan", CKyOsnapPoint::kTangent},      {"nea", CKyOsnapPoint::kNearest},
  };
  // "_end" is the global form of "end", as for keywords.
  const QString local = word.startsWith(QLatin1Char('_')) ? word.mid(1) : word;
  // The whole word has to match, in any case of letters: "END" and "_end" are overrides, "endp" is
  // not.
  for (const auto& w : kWords)
    if (local.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) return w.mode;
  return CKyOsnapPoint::kInvalid;
}

namespace {

void classifyInstrument(const QString& t, Line& line) {
  static const struct {
    const char* name;
    Instrument instrument;
  } kInstruments[] = {{"!error", Instrument::kError},
                      {"!none", Instrument::kNothing},
                      {"!menu", Instrument::kMenu},
                      {"!cmdactive", Instrument::kCmdActive},
                      {"!keep", Instrument::kKeep},
                      {"!same", Instrument::kSame},
                      {"!widget", Instrument::kWidget}};
  line.kind = LineKind::kInstrument;
  // Set before the search, so a misspelt name stays an instrument line that can be refused and
  // does not pass as typed text.
  line.instrument = Instrument::kUnknown;
  const int blank = t.indexOf(QLatin1Char(' '));
  const QString name = blank < 0 ? t : t.left(blank);
  // "!keep base" gives the name "!keep" and the argument "base"; without a blank the argument is
  // empty.
  line.argument = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
  for (const auto& i : kInstruments)
    if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0) line.instrument = i.instrument;
}

// "+12,3" and "+~12,3": the modifier key held; "+" alone is no point.
bool classifyModified(const QString& t, Line& line) {
  if (!t.startsWith(QLatin1Char('+'))) return false;
  const QString rest = t.mid(1).trimmed();
  if (rest.startsWith(QLatin1Char('~')) && parsePoint(rest.mid(1), line.point)) {
    // A second "+" is refused here, since the number parser could take it for a sign and let
    // "++5,3" pass as a point.
    line.kind = LineKind::kCursor;
  } else if (!rest.startsWith(QLatin1Char('+')) && !rest.isEmpty() && parsePoint(rest, line.point)) {
    line.kind = LineKind::kPoint;
  } else {
    return false;
  }
  line.modifier = true;
  return true;
}

}  // namespace

QStringList splitScript(const QByteArray& bytes) {
  // fromUtf8, not a text stream: a stream lets a UTF-16 byte-order mark override the encoding.
  // With its size: the array's own overload ends at a NUL byte.
  QString text = QString::fromUtf8(bytes.constData(), bytes.size());
  // Left in place, the mark would stand in front of the first line's text and keep it from being
  // recognised.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. Only one goes: "a\n\n"
  // keeps its empty line, which is an Enter. Empty input gives no lines.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

// The order of the tests matters: a modified point is tried before a plain one, so the "+" of
// "+12,3" means the held key and not a sign. A line that passes no test keeps the kind kText it
// starts with.
Line classify(const QString& raw) {
  Line line;
  line.text = raw;
  while (line.text.endsWith(QLatin1Char('\r')) || line.text.endsWith(QLatin1Char('\n'))) line.text.chop(1);
  // The tests use the trimmed text, while line.text keeps its blanks for prompts that read text.
  QString t = line.text.trimmed();
  if (t.isEmpty()) {
    line.kind = LineKind::kEnter;
  } else if (t == QLatin1String("^C")) {
    line.kind = LineKind::kCancel;
  } else if (t.startsWith(QLatin1Char('!'))) {
    classifyInstrument(t, line);
  } else if (classifyModified(t, line)) {
    // a point or cursor move with the modifier key held
  } else if (t.startsWith(QLatin1Char('~')) && parsePoint(t.mid(1), line.point)) {
    line.kind = LineKind::kCursor;
  } else if (parsePoint(t, line.point)) {
    line.kind = LineKind::kPoint;
  } else {
    int blank = t.indexOf(QLatin1Char(' '));
    CKyOsnapPoint::OsnapMode mode = blank > 0 ? snapOverride(t.left(blank)) : CKyOsnapPoint::kInvalid;
    // "end 10,5" is a snap point at the endpoint near 10,5. Both halves must fit: with an unknown
    // word or no valid point after it, the line stays text.
    if (mode != CKyOsnapPoint::kInvalid && parsePoint(t.mid(blank + 1), line.point)) {
      line.kind = LineKind::kSnapPoint;
      line.snap = mode;
    }
  }
  return line;
}

QString dialogInstrumentRefusal(const Line& line) {
  // The line is filled in after the translation, because the text with its placeholder is the key
  // that is looked up.
  return QCoreApplication::translate("KyScript", "\"%1\" is no instrument of a dialog.").arg(line.text.trimmed());
}

OdGePoint3d resolve(const PointInput& in, const OdGePoint3d& lastUcs) {
  switch (in.form) {
    case PointInput::Form::kAbsolute:
      return OdGePoint3d(in.x, in.y, in.hasZ ? in.z : 0.0);
    case PointInput::Form::kRelative:
      // A missing z was stored as 0, so the height stays: from (1,2,3), "@4,5" leads to (5,7,3).
      return OdGePoint3d(lastUcs.x + in.x, lastUcs.y + in.y, lastUcs.z + in.z);
    case PointInput::Form::kPolar:
      // "5<90" gives x near 0 and y = 5, measured from the UCS origin and at height 0.
      return OdGePoint3d(in.x * std::cos(in.y * kDegree), in.x * std::sin(in.y * kDegree), 0.0);
    case PointInput::Form::kRelativePolar:
      // The same offset from the last point, whose height is kept.
      return OdGePoint3d(lastUcs.x + in.x * std::cos(in.y * kDegree), lastUcs.y + in.x * std::sin(in.y * kDegree),
                         lastUcs.z);
  }
  return lastUcs;
}

}  // namespace KyScript

// Replaces the waiting lines and starts the count anew; nested answers and the reader stay as they
// are.
void CKyScriptInput::SetLines(const QStringList& lines) {
  m_lines.assign(lines.begin(), lines.end());
  m_lineNumber = 0;
  m_consumed = 0;
}

// The line count runs on, so added lines are numbered after the earlier ones.
void CKyScriptInput::AppendLines(const QStringList& lines) { m_lines.insert(m_lines.end(), lines.begin(), lines.end()); }

bool CKyScriptInput::Next(QString& line) {
  // The innermost frame is asked first. When it is used up, the command reads on from the outer
  // frames and then from the script. Answers are handed out as they are, even when one starts with
  // "#".
  for (auto it = m_answers.rbegin(); it != m_answers.rend(); ++it) {
    if (!it->empty()) {
      line = it->front();
      it->pop_front();
      m_lineNumber = 0;
      return true;
    }
  }
  for (;;) {
    QString l;
    if (!m_lines.empty()) {
      l = m_lines.front();
      m_lines.pop_front();
    } else if (!m_reader || !m_reader(l)) {
      return false;
    }
    // Counted before the comment test, so that numbers match the file: after one comment line, the
    // next input reports 2.
    m_lineNumber = ++m_consumed;
    if (l.trimmed().startsWith(QLatin1Char('#'))) continue;
    line = l;
    return true;
  }
}

bool CKyScriptInput::AtEnd() const {
  for (const auto& a : m_answers)
    if (!a.empty()) return false;
  // Comment lines do not count as input, because Next would skip them and find nothing.
  for (const QString& l : m_lines)
    if (!l.trimmed().startsWith(QLatin1Char('#'))) return false;
  // With a reader set this is false, since only reading could show whether another line comes.
  return !m_reader;
}

// An empty list opens a frame as well, so each push has its pop.
void CKyScriptInput::PushAnswers(const QStringList& answers) { m_answers.emplace_back(answers.begin(), answers.end()); }

void CKyScriptInput::PopAnswers() {
  // Without an open frame this does nothing.
  if (!m_answers.empty()) m_answers.pop_back();
}
