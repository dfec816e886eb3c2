#pragma once
// The command-script language: one input per line, as typed on a command line.
#include "KyInputPointManager.h"
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace KyScript {

// A typed point: x,y[,z] in the UCS; @dx,dy[,dz] relative to the last point; d<a polar from the UCS
// origin and @d<a from the last point (degrees).
struct PointInput {
  enum class Form { kAbsolute, kRelative, kPolar, kRelativePolar };
  Form form = Form::kAbsolute;
  double x = 0.0, y = 0.0, z = 0.0;  // coordinates, or distance (x) and angle in degrees (y)
  bool hasZ = false;
};

// kInstrument: a line starting with "!", an instruction to the host rather than typed input.
enum class LineKind { kEnter, kCancel, kCursor, kPoint, kSnapPoint, kText, kInstrument };

// The host instruments: "!error" fails the current prompt with kResultError, "!none" ends it with
// kResultNone, "!menu" opens the running command's context menu, "!cmdactive N" sets the command
// mode (at the command prompt); "!keep NAME" and "!same NAME" keep the drawing under a name and
// compare it with the one kept, at any prompt, which keeps waiting; "!widget accept|refuse|none"
// installs the host's smart-dimension widget, also at any prompt.
enum class Instrument { kNone, kError, kNothing, kMenu, kCmdActive, kKeep, kSame, kWidget, kUnknown };

struct Line {
  LineKind kind = LineKind::kText;
  QString text;  // as typed (trailing line end removed)
  PointInput point;
  CKyOsnapPoint::OsnapMode snap = CKyOsnapPoint::kNone;
  bool modifier = false;  // "+" in front of a point or cursor move: the modifier key is held
  Instrument instrument = Instrument::kNone;
  QString argument;  // of an instrument: the text after its name
};

// What a line is, before a prompt interprets it.
KYHOST_EXPORT Line classify(const QString& text);
// At a dialog or host editor only "!error" means something (the dialog fails); what is shown for
// any other instrument line, which is refused there.
KYHOST_EXPORT QString dialogInstrumentRefusal(const Line& line);
KYHOST_EXPORT bool parsePoint(const QString& text, PointInput& out);
// The lines of a script file's bytes, all of them (a NUL byte is a character of its line), read as
// UTF-8 whatever the first bytes look like; a final line end adds no empty line.
KYHOST_EXPORT QStringList splitScript(const QByteArray& bytes);
// A finite number in the C locale.
KYHOST_EXPORT bool parseNumber(const QString& text, double& out);
KYHOST_EXPORT bool parseInteger(const QString& text, int& out);
// The drawing's reach: the largest coordinate, distance or size a script may give. The fourth
// powers of coordinates that geometry computes with (circumcircles, intersections, areas), and a
// size times a scale times a coordinate, must still fit a double.
constexpr double kReach = 1e50;
// The snap override of a word ("end", "mid", ...), kInvalid when the word is none.
KYHOST_EXPORT CKyOsnapPoint::OsnapMode snapOverride(const QString& word);
// The point in UCS coordinates; lastUcs is the last point in UCS coordinates.
KYHOST_EXPORT OdGePoint3d resolve(const PointInput& input, const OdGePoint3d& lastUcs);

}  // namespace KyScript

// The lines a script feeds to the prompts, with the answers of nested command strings in front.
class KYHOST_EXPORT CKyScriptInput {
public:
  // Where lines come from once those set are used up, one at a time (a terminal); false at its end.
  using Reader = std::function<bool(QString& line)>;

  void SetLines(const QStringList& lines);
  void AppendLines(const QStringList& lines);
  void SetReader(Reader reader) { m_reader = std::move(reader); }
  // The next line that is not a comment; false when everything is used up.
  bool Next(QString& line);
  // No line is left, nor a reader that might give one.
  bool AtEnd() const;
  // Answers that come before the script's lines; PushAnswers opens a frame that PopAnswers closes,
  // dropping what the nested command did not use.
  void PushAnswers(const QStringList& answers);
  void PopAnswers();
  // True while the innermost frame of answers still holds some (words left on a command line).
  bool HasAnswers() const { return !m_answers.empty() && !m_answers.back().empty(); }
  // 1-based number of the script line read last (0 before the first, or for a nested answer).
  int LineNumber() const { return m_lineNumber; }

private:
  std::deque<QString> m_lines;
  Reader m_reader;
  std::vector<std::deque<QString>> m_answers;
  int m_lineNumber = 0;
  int m_consumed = 0;
};
