/*
 * Turns script lines into answers for a command's prompts. Each prompt builds a Prompt, tells the
 * input reactors it begins, hands its own value handler to Run, maps Run's code to its result and
 * tells the reactors it ends. Run reads and classifies lines and deals with cancel, cursor moves,
 * Enter, "!" lines and keywords itself, so a handler sees just what remains. Points pass through
 * ToWorld and MouseEvent, which use the input point manager and feed the trackers. Prompts share
 * m_keywords, m_lastKeyword and the last point, so a nested prompt must save or reset what the
 * outer one still needs.
 */
#include "KyScriptUserIO.h"
#include "KyScriptWidget.h"
#include "KySnapshots.h"
#include "CmColor.h"
#include "KyAnnotation.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyGeomUtils.h"
#include "KyInputPointManager.h"
#include "KyKeywordMatch.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyTracker.h"
#include "KyUIContext.h"
#include "KyView.h"
#include "Ge/GeGbl.h"
#include "Gi/GiRecorder.h"
#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace {

using Oda::kPi;
using Oda::kTwoPi;
// Run's answer for Enter; each prompt maps it to its own result.
constexpr int kEnterPressed = 1;

const char* const kCancelEcho = "*Cancel*";

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -kPi / 2 becomes 3 * kPi / 2. An infinite or NaN angle comes out as NaN, which callers have to
// test for afterwards.
double normalizeAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0 ? a + kTwoPi : a;
}

// A value that overflows on the way (relative to a huge last point, through the UCS, degrees to
// radians) is refused like a typo: a non-finite number stored in the drawing corrupts it. So is a
// point or distance beyond the drawing's reach.
bool inReach(double v) { return std::fabs(v) <= KyScript::kReach; }
// NaN fails every comparison, so the "<=" test refuses it along with infinities and large values.
// Turning the test round into "not greater than" would let NaN through.
bool inReach(const OdGePoint3d& p) { return inReach(p.x) && inReach(p.y) && inReach(p.z); }

// A snap point is a point line with an override word in front. Handlers must ask this before they
// trust line.point, because other kinds of line reach them too.
bool isPointLine(const KyScript::Line& line) {
  return line.kind == KyScript::LineKind::kPoint || line.kind == KyScript::LineKind::kSnapPoint;
}

// The context string is part of the key Qt looks translations up by, so renaming it leaves these
// texts untranslated.
QString tr(const char* text) { return QCoreApplication::translate("CKyScriptUserIO", text); }

}  // namespace

// Both pointers are kept, not owned, and must outlive this object. The document may be null, and
// the methods then fall back to defaults; the console is used unchecked and must exist.
CKyScriptUserIO::CKyScriptUserIO(CKyDocument* document, CKyConsole* console)
    : m_document(document), m_console(console) {}

void CKyScriptUserIO::ShowMessage(const CKyString& text) { m_console->PrintMessage(text); }

CKyUnitsFormatter* CKyScriptUserIO::GetUnitsFormatter() const {
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  return db ? db->GetUnitsFormatter() : nullptr;
}

// Calls f for each registered reactor, and does nothing without a document or input point manager.
template <class F> void CKyScriptUserIO::Notify(F f) {
  CKyInputPointManager* ipm = m_document ? m_document->GetInputPointManager() : nullptr;
  if (!ipm) return;
  // The list is copied so that a reactor which registers or removes reactors during its callback
  // does not invalidate the iterators of this loop.
  std::vector<CKyInputContextReactor*> reactors = ipm->GetInputContextReactors();
  for (CKyInputContextReactor* r : reactors) f(r);
}

// The order of the tests decides what a line means: a keyword is matched before the value handler
// runs, so text that is both a keyword and a valid value counts as the keyword. An invalid value
// loops back to the next script line. enterResult must differ from the kResult codes returned
// here, or the caller cannot tell Enter from them.
int CKyScriptUserIO::Run(const Prompt& prompt, int enterResult, const ValueHandler& onValue, CKyString* keywordOut) {
  // Cleared at the start, so after Enter the keyword is still empty. That is how a caller tells
  // Enter from a keyword where a prompt reports both as kResultKeyword.
  m_lastKeyword.empty();
  m_enterHint.empty();
  for (;;) {
    QString raw;
    // A failed read means there are no more lines. It has to end the prompt as a cancel, since
    // looping again would never get an answer.
    if (!m_console->Read(prompt.text, raw)) {
      m_console->PrintPrompt(prompt.text, QLatin1String(kCancelEcho));
      return kResultCancel;
    }
    KyScript::Line line = KyScript::classify(raw);
    if (line.kind == KyScript::LineKind::kCancel) {
      m_console->PrintPrompt(prompt.text, QLatin1String(kCancelEcho));
      return kResultCancel;
    }
    if (line.kind == KyScript::LineKind::kCursor) {
      // A cursor move drives the snap and tracker code but answers nothing, so the point is
      // dropped, no prompt is echoed and a refused move passes silently.
      OdGePoint3d ignored;
      MouseEvent(line, prompt, ignored);
      continue;
    }
    if (line.kind == KyScript::LineKind::kEnter) {
      m_console->PrintPrompt(prompt.text, QString());
      return enterResult;
    }
    if (line.kind == KyScript::LineKind::kInstrument) {
      int answered = 0;
      if (Instrument(prompt, line, answered)) return answered;
      continue;
    }
    QString typed = line.text.trimmed();
    m_console->PrintPrompt(prompt.text, typed);
    // Matching uses the trimmed text, while the handler below gets the untouched line, so a string
    // prompt can still keep its outer blanks.
    int k = KyKeywords::match(m_keywords, CKyString(typed));
    if (k >= 0) {
      m_lastKeyword = KyKeywords::reported(m_keywords[k].global);
      if (keywordOut) *keywordOut = m_lastKeyword;
      return prompt.keywordIsValue ? kResultNormal : kResultKeyword;
    }
    switch (onValue(line)) {
      case Answer::kAccepted:
        return kResultNormal;
      case Answer::kCancelled:
        return kResultCancel;
      case Answer::kInvalid:
        break;
    }
  }
}

// The prompt is echoed here because Run skips its own echo for "!" lines. The result is meaningful
// just when true is returned; after false Run reads the next line for the same prompt.
bool CKyScriptUserIO::Instrument(const Prompt& prompt, const KyScript::Line& line, int& result) {
  m_console->PrintPrompt(prompt.text, line.text.trimmed());
  switch (line.instrument) {
    case KyScript::Instrument::kError:
      result = kResultError;
      return true;
    case KyScript::Instrument::kNothing:
      result = kResultNone;
      return true;
    case KyScript::Instrument::kMenu:
      // A handler that has been set replaces the built-in menu entirely, and its return value
      // decides whether the prompt is answered.
      if (m_menuHandler) return m_menuHandler(result);
      return ContextMenu(prompt, result);
    case KyScript::Instrument::kKeep:
      ShowMessage(CKyString(KySnapshots::Keep(m_document ? m_document->GetDatabase() : nullptr, line.argument)));
      return false;
    case KyScript::Instrument::kSame:
      ShowMessage(CKyString(KySnapshots::Same(m_document ? m_document->GetDatabase() : nullptr, line.argument)));
      return false;
    case KyScript::Instrument::kWidget:
      ShowMessage(CKyString(KyScriptWidget::Set(line.argument)));
      return false;
    default:
      ShowMessage(CKyString(tr("\"%1\" is no instrument of this prompt.").arg(line.text.trimmed())));
      return false;
  }
}

// The running command's registered context menu: its entries are listed, the next line names the
// one chosen (an empty line or ^C closes the menu). The entry's command text answers the prompt
// when it is one of the prompt's keywords; any other text runs as a command string.
bool CKyScriptUserIO::ContextMenu(const Prompt& prompt, int& result) {
  CKyUIContext* context = CKyUIContextRegistry::Instance().Active(m_keywords);
  CKyUIMenuItem* entry = context ? context->GetMenuContext(prompt.text, OdArray<OdDbObjectId>()) : nullptr;
  if (!entry) {
    ShowMessage(CKyString(tr("No context menu here.")));
    return false;
  }
  std::vector<CKyUIMenuItem*> choices;
  QString title;
  // An entry with a definition is itself the one choice; without one it is a submenu, whose text
  // becomes the title and whose items become the choices.
  if (entry->GetDefinition()) {
    choices.push_back(entry);
  } else {
    title = entry->GetText();
    choices = entry->GetSubItems()->GetItems();
  }
  QStringList texts;
  // The marked item is listed with a leading "*", but the answer is compared with the plain text.
  // With "Close" and a marked "Undo" the list reads "Close, *Undo" and the script answers "Undo".
  CKyUIMenuItem* marked = entry->GetDefinition() ? nullptr : entry->GetSubItems()->GetMarkedItem();
  for (CKyUIMenuItem* choice : choices)
    texts << (choice == marked ? QStringLiteral("*") : QString()) + QString(choice->GetText());
  m_console->PrintMessage(title.isEmpty() ? tr("Context menu: %1").arg(texts.join(QStringLiteral(", ")))
                                          : tr("Context menu: %1 > %2").arg(title, texts.join(QStringLiteral(", "))));
  QString raw;
  if (!m_console->Read(tr("Menu entry"), raw)) return false;
  const QString wanted = raw.trimmed();
  m_console->PrintEcho(tr("Menu entry: %1").arg(wanted));
  CKyUIMenuItem* chosen = nullptr;
  // The comparison ignores case and does not stop at a hit, so of two entries with the same text
  // the later one is chosen.
  for (CKyUIMenuItem* choice : choices)
    if (QString::compare(choice->GetText(), wanted, Qt::CaseInsensitive) == 0) chosen = choice;
  if (!chosen) {
    if (!wanted.isEmpty() && wanted != QLatin1String("^C"))
      ShowMessage(CKyString(tr("The menu has no entry \"%1\".").arg(wanted)));
    return false;
  }
  bool answered = false;
  CKySystemServices* services = GetKySystemServices();
  // While the entry's command runs, the trap sees its command text first. Returning true consumes
  // the text as the prompt's keyword; returning false leaves it to run as a command. The keyword
  // is recorded here because this path bypasses the matching in Run.
  services->SetCommandStringTrap([this, &answered, &prompt](const CKyString& text) {
    const int k = KyKeywords::match(m_keywords, text);
    if (k < 0) return false;
    m_lastKeyword = KyKeywords::reported(m_keywords[k].global);
    answered = true;
    return true;
  });
  // The trap refers to local variables of this call, so it must be removed on both ways out. Left
  // in place after an exception, it would write to a dead stack frame at the next command string.
  try {
    context->OnCommand(chosen->GetDefinition());
  } catch (...) {
    services->SetCommandStringTrap(nullptr);
    throw;
  }
  services->SetCommandStringTrap(nullptr);
  // An entry whose text matched no keyword has run as a command, but the prompt is still open and
  // is asked again.
  if (!answered) return false;
  result = prompt.keywordIsValue ? kResultNormal : kResultKeyword;
  return true;
}

// The prompt's own message, when given, replaces every fallback, including the one that names the
// allowed range of a number.
void CKyScriptUserIO::Invalid(const Prompt& prompt, const CKyString& fallback) {
  ShowMessage(prompt.invalidInput.isEmpty() ? fallback : prompt.invalidInput);
}

void CKyScriptUserIO::MouseOnly(const KyScript::Line& line, const Prompt& prompt) {
  OdGePoint3d ignored;
  if (isPointLine(line)) MouseEvent(line, prompt, ignored);
}

// The last point is held in world coordinates. With a database it lives there and is shared with
// its other users; the member stands in just when there is none. SetLastPoint makes the same
// choice, and the two must stay in step.
OdGePoint3d CKyScriptUserIO::LastPoint() const {
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  return db ? db->GetLastPoint() : m_lastPointNoDrawing;
}

void CKyScriptUserIO::SetLastPoint(const OdGePoint3d& point) {
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  if (db)
    db->SetLastPoint(point);
  else
    m_lastPointNoDrawing = point;
}

// Typed coordinates are in the UCS but the last point is in world coordinates, so it is converted
// first, the input is resolved against it, and the sum is converted back. With the UCS origin at
// world (10,0,0) and the last point at world (12,0,0), an offset of 1 along x gives UCS (3,0,0)
// and world (13,0,0).
OdGePoint3d CKyScriptUserIO::ToWorld(const KyScript::PointInput& input) const {
  CKyInputPointManager* ipm = m_document ? m_document->GetInputPointManager() : nullptr;
  OdGeMatrix3d worldToUcs = ipm ? ipm->GetUcsMatrix() : OdGeMatrix3d();
  OdGePoint3d lastUcs = worldToUcs * LastPoint();
  return worldToUcs.inverse() * KyScript::resolve(input, lastUcs);
}

// World receives the typed point first and the computed one after processing, and it is written
// even when false is returned, so callers must test the result before using it. Without an input
// point manager the typed point stands and no tracker is fed.
bool CKyScriptUserIO::MouseEvent(const KyScript::Line& line, const Prompt& prompt, OdGePoint3d& world) {
  world = ToWorld(line.point);
  if (!inReach(world)) return false;
  CKyInputPointManager* ipm = m_document ? m_document->GetInputPointManager() : nullptr;
  if (!ipm) return true;
  OdGePoint3d last = LastPoint();
  bool ok = true;
  if (line.kind == KyScript::LineKind::kSnapPoint) {
    // The override word as typed: the text before the point.
    const QString typed = line.text.trimmed();
    // For "end 5,5" this yields "end". Without a blank indexOf returns -1, and left(-1) gives the
    // whole text.
    const CKyString modifier(typed.left(typed.indexOf(QLatin1Char(' '))));
    // BeginModifier and EndModifier bracket the processing of the point. The end is sent before ok
    // is tested, so a reactor gets its closing call even when the override finds nothing.
    Notify([this](CKyInputContextReactor* r) {
      if (auto* extended = dynamic_cast<CKyInputContextReactorExtended*>(r)) extended->BeginModifier(this);
    });
    ok = ipm->ProcessPoint(world, line.snap, &last);
    Notify([this, &modifier](CKyInputContextReactor* r) {
      if (auto* extended = dynamic_cast<CKyInputContextReactorExtended*>(r)) extended->EndModifier(this, modifier);
    });
  } else {
    ok = ipm->ProcessPoint(world, CKyOsnapPoint::kNone, &last);
  }
  if (!ok) return false;
  world = ipm->GetComputedPoint();
  // Snapping may have moved the point, so the reach is tested a second time on the computed one.
  if (!inReach(world)) return false;
  FeedTrackers(prompt, line.modifier);
  return true;
}

void CKyScriptUserIO::FeedTrackers(const Prompt& prompt, bool modifier) {
  // The document is used unchecked: MouseEvent calls this after it has found an input point
  // manager, which needs a document.
  CKyInputPointManager* ipm = m_document->GetInputPointManager();
  CKyHostAppServices* services = GetKySystemServices()->GetHostAppServices();
  // Assigned at every event, also with an empty list when highlighting is off, so HighlightDrawn
  // does not return the pieces of an earlier event.
  m_highlightDrawn = services && services->GetHighlight() != 0 ? CKyHighlightSettings::GetInstance().SelectedPieces()
                                                               : std::vector<OdGiRecordedPrimitive>();
  OdGiRecorder recorder;
  if (prompt.tracker) {
    // The tracker must get the computed point before it is drawn, or the recorder would capture
    // its previous state.
    prompt.tracker->setValue(ipm->GetComputedPoint());
    recorder.draw(prompt.tracker);
  }
  if (!prompt.displayTrackers) return;
  CKyTrackerContext context(m_document, m_document->GetActiveView(), &recorder);
  CKyHitTestInfo hit(true, modifier);
  for (CKyTracker* t : *prompt.displayTrackers) {
    if (!t) continue;
    // Update comes first so that both draw calls work from the state of this event. The list may
    // hold null entries, which are skipped.
    t->Update(&context, &hit);
    t->DrawTracker(&context, &hit);
    t->DrawGGTracker(&context, &hit);
  }
}

// The default point is not used: Enter comes back as kResultKeyword with result untouched, and the
// caller applies its own default. Result and the last point change on kResultNormal alone.
int CKyScriptUserIO::GetPoint(const CKyString& promptText, const OdGePoint3d*, const OdGePoint3d* basePoint,
                              OdGePoint3d& result, CKyEdInputTracker* inputTracker, const CKyString& invalidInput,
                              bool, std::vector<CKyTracker*>* displayTrackers, const void*) {
  // Without a base point the reference point of an earlier prompt stays in place.
  if (basePoint) m_referencePoint = *basePoint;
  Prompt prompt{promptText, invalidInput, inputTracker, displayTrackers, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetPoint(this); });
  OdGePoint3d answer;
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    if (!isPointLine(line) || !MouseEvent(line, prompt, answer)) {
      Invalid(prompt, tr("Invalid point."));
      return Answer::kInvalid;
    }
    return Answer::kAccepted;
  });
  if (rc == kEnterPressed) rc = kResultKeyword;
  if (rc == kResultNormal) {
    result = answer;
    SetLastPoint(answer);
  }
  Notify([&](CKyInputContextReactor* r) { r->EndGetPoint(rc, this, rc == kResultNormal ? answer : result); });
  return rc;
}

int CKyScriptUserIO::GetString(int allowSpaces, const CKyString& promptText, const CKyString& defaultText,
                               CKyString& result, CKyEdInputTracker* inputTracker, const void*) {
  const CKyString def = defaultText;
  Prompt prompt{promptText, CKyString(), inputTracker, nullptr, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetString(this); });
  CKyString answer;
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    // A point line here moves the trackers and is then also taken as the text of the answer.
    MouseOnly(line, prompt);
    QString text = line.text;
    // Without spaces the answer ends at the first blank after trimming, so "  ab cd " gives "ab".
    // With spaces allowed the line is kept whole, outer blanks included.
    if (!allowSpaces) {
      text = text.trimmed();
      int blank = text.indexOf(QLatin1Char(' '));
      if (blank >= 0) text.truncate(blank);
    }
    answer = CKyString(text);
    return Answer::kAccepted;
  });
  // Enter takes a non-empty default as a normal answer. With an empty default it reports
  // kResultKeyword, and the result is then cleared, as it is after a cancel.
  if (rc == kEnterPressed) {
    rc = def.isEmpty() ? kResultKeyword : kResultNormal;
    answer = def;
  }
  result = rc == kResultNormal ? answer : CKyString();
  Notify([&](CKyInputContextReactor* r) { r->EndGetString(rc, this, result); });
  return rc;
}

// Parse writes straight into answer, so a refused number may remain there; callers copy it out on
// kResultNormal alone. Range may be null; otherwise it points to two values, both allowed: with
// {1, 10} the answer 10 passes and 11 is asked again.
template <class T, class Parse>
int CKyScriptUserIO::RunNumber(const Prompt& prompt, T& answer, const T* range, Parse parse,
                               const CKyString& notANumber) {
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    if (!parse(line.text.trimmed(), answer)) {
      MouseOnly(line, prompt);
      Invalid(prompt, notANumber);
      return Answer::kInvalid;
    }
    if (range && (answer < range[0] || answer > range[1])) {
      Invalid(prompt, tr("Value must be between %1 and %2.").arg(range[0]).arg(range[1]));
      return Answer::kInvalid;
    }
    return Answer::kAccepted;
  });
  return rc == kEnterPressed ? kResultKeyword : rc;
}

// The default is ignored, as in GetPoint: after Enter result still holds what the caller put
// there. EndGetReal reports that same value.
int CKyScriptUserIO::GetReal(const CKyString& promptText, const double*, double& result, const double* range,
                             const void*, const CKyString& invalidInput, const void*) {
  Prompt prompt{promptText, invalidInput, nullptr, nullptr, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetReal(this); });
  double answer = 0.0;
  int rc = RunNumber(prompt, answer, range, &KyScript::parseNumber, tr("Requires a number."));
  if (rc == kResultNormal) result = answer;
  Notify([&](CKyInputContextReactor* r) { r->EndGetReal(rc, this, result); });
  return rc;
}

int CKyScriptUserIO::GetInteger(const CKyString& promptText, const int*, int& result, const int* range, const void*,
                                const CKyString& invalidInput, const void*) {
  Prompt prompt{promptText, invalidInput, nullptr, nullptr, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetInteger(this); });
  int answer = 0;
  int rc = RunNumber(prompt, answer, range, &KyScript::parseInteger, tr("Requires an integer value."));
  if (rc == kResultNormal) result = answer;
  Notify([&](CKyInputContextReactor* r) { r->EndGetInteger(rc, this, result); });
  return rc;
}

int CKyScriptUserIO::GetKeyword(const CKyString& promptText, const CKyString& defaultKeyword, CKyString& result,
                                CKyEdInputTracker* inputTracker, const void*) {
  const CKyString def = defaultKeyword;
  // The last field makes Run report a typed keyword as kResultNormal, since here the keyword is
  // the value asked for.
  Prompt prompt{promptText, CKyString(), inputTracker, nullptr, true};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetKeyword(this); });
  CKyString chosen;
  int rc = Run(
      prompt, kEnterPressed,
      [&](const KyScript::Line& line) {
        // The handler accepts nothing: a line that gets this far matched no keyword, so it is
        // refused and the prompt goes on.
        MouseOnly(line, prompt);
        Invalid(prompt, tr("Invalid option keyword."));
        return Answer::kInvalid;
      },
      &chosen);
  // The default is returned as given, without being matched against the keywords.
  if (rc == kEnterPressed) {
    rc = def.isEmpty() ? kResultKeyword : kResultNormal;
    chosen = def;
  }
  result = rc == kResultNormal ? chosen : CKyString();
  Notify([&](CKyInputContextReactor* r) { r->EndGetKeyword(rc, this, result); });
  return rc;
}

namespace {

// Tries a name, then an index, then three components. "Red" gives index 1, "256" the same as
// "bylayer", and "255, 128, 0" an RGB colour. A number outside 0 to 256 is refused at once, and
// color is not changed on failure because the components are checked before they are set.
bool parseColor(const QString& text, OdCmColor& color) {
  static const struct {
    const char* name;
    int index;
  } kNames[] = {{"red", 1},  {"yellow", 2},  {"green", 3},   {"cyan", 4},   {"blue", 5},
                {"magenta", 6}, {"white", 7}, {"byblock", 0}, {"bylayer", 256}};
  for (const auto& n : kNames) {
    if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
      color.setColorIndex(static_cast<OdInt16>(n.index));
      return true;
    }
  }
  int index = 0;
  if (KyScript::parseInteger(text, index)) {
    if (index < 0 || index > 256) return false;
    color.setColorIndex(static_cast<OdInt16>(index));
    return true;
  }
  QStringList rgb = text.split(QLatin1Char(','));
  if (rgb.size() != 3) return false;
  int c[3];
  for (int i = 0; i < 3; ++i)
    if (!KyScript::parseInteger(rgb[i].trimmed(), c[i]) || c[i] < 0 || c[i] > 255) return false;
  color.setRGB(static_cast<OdUInt8>(c[0]), static_cast<OdUInt8>(c[1]), static_cast<OdUInt8>(c[2]));
  return true;
}

}  // namespace

int CKyScriptUserIO::GetColor(const CKyString& promptText, const OdCmColor*, OdCmColor& result) {
  Prompt prompt{promptText, CKyString(), nullptr, nullptr, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetColor(this); });
  OdCmColor answer;
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    if (!parseColor(line.text.trimmed(), answer)) {
      MouseOnly(line, prompt);
      Invalid(prompt, tr("Invalid colour."));
      return Answer::kInvalid;
    }
    return Answer::kAccepted;
  });
  if (rc == kEnterPressed) rc = kResultKeyword;
  if (rc == kResultNormal) result = answer;
  Notify([&](CKyInputContextReactor* r) { r->EndGetColor(rc, this, result); });
  return rc;
}

int CKyScriptUserIO::SecondPoint(const OdGePoint3d& base, OdGePoint3d& second, CKyEdInputTracker* tracker) {
  // The outer prompt's keywords must not answer this one, so they are put aside and restored
  // afterwards. With none active, kResultKeyword from GetPoint can just mean Enter. The nested
  // prompt also sends its own begin and end calls and moves the last point.
  CKyKeywordArray saved = m_keywords;
  m_keywords.clear();
  int rc = GetPoint(CKyString(tr("Specify second point")), nullptr, &base, second, tracker);
  m_keywords = saved;
  return rc;
}

// An orientation is a direction in the UCS, while a plain angle is a size measured from ANGBASE in
// the sense of ANGDIR. A typed value and two points therefore need opposite corrections.
int CKyScriptUserIO::GetAngleValue(AngleKind kind, const CKyString& promptText, const double*,
                                   const OdGePoint3d* basePoint, double& result, CKyEdInputTracker* inputTracker,
                                   const CKyString& invalidInput) {
  Prompt prompt{promptText, invalidInput, inputTracker, nullptr, false};
  bool orientation = kind == AngleKind::kOrientation;
  Notify([&](CKyInputContextReactor* r) { orientation ? r->BeginGetOrientation(this) : r->BeginGetAngle(this); });
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  double angBase = db ? db->getANGBASE() : 0.0;
  bool clockwise = db ? db->getANGDIR() : false;
  double answer = 0.0;
  // Degrees such as 1e308 overflow when multiplied by pi; the infinity, or the NaN normalizeAngle
  // makes of it, is refused here and the prompt asks again.
  const auto finiteAngle = [&](double angle) {
    if (std::isfinite(angle)) return Answer::kAccepted;
    Invalid(prompt, tr("Requires a valid angle or two points."));
    return Answer::kInvalid;
  };
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    double degrees = 0.0;
    if (KyScript::parseNumber(line.text.trimmed(), degrees)) {
      double typed = degrees * kPi / 180.0;
      // With ANGBASE at pi/2, clockwise, a typed 30 gives pi/2 - pi/6 = pi/3 as orientation. As a
      // plain angle it stays pi/6, and a typed 450 stays 2.5 * pi, as neither the base nor
      // normalizing applies.
      answer = orientation ? normalizeAngle(angBase + (clockwise ? -typed : typed)) : typed;
      return finiteAngle(answer);
    }
    OdGePoint3d from, to;
    const Answer points = TwoPoints(line, prompt, basePoint, inputTracker, tr("Requires a valid angle or two points."),
                                    from, to);
    if (points != Answer::kAccepted) return points;
    CKyInputPointManager* ipm = m_document ? m_document->GetInputPointManager() : nullptr;
    OdGeMatrix3d toUcs = ipm ? ipm->GetUcsMatrix() : OdGeMatrix3d();
    // Both points are transformed before subtracting, so the UCS origin cancels out and its
    // rotation remains. The z part is ignored, and two equal points give direction 0.
    OdGeVector3d v = toUcs * to - toUcs * from;
    double direction = normalizeAngle(std::atan2(v.y, v.x));
    // The reverse of the typed orientation: with ANGBASE at pi/2, clockwise, a line in direction
    // pi/3 measures pi/2 - pi/3 = pi/6, which is 30 degrees.
    answer = orientation ? direction : normalizeAngle(clockwise ? angBase - direction : direction - angBase);
    return finiteAngle(answer);
  });
  if (rc == kEnterPressed) rc = kResultKeyword;
  if (rc == kResultNormal) result = answer;
  Notify([&](CKyInputContextReactor* r) {
    orientation ? r->EndGetOrientation(rc, this, result) : r->EndGetAngle(rc, this, result);
  });
  return rc;
}

// A point line at a prompt that also takes two points: from the base point (or the point typed) to
// the point typed (or a second point asked for after it).
CKyScriptUserIO::Answer CKyScriptUserIO::TwoPoints(const KyScript::Line& line, const Prompt& prompt,
                                                   const OdGePoint3d* basePoint, CKyEdInputTracker* tracker,
                                                   const CKyString& invalid, OdGePoint3d& from, OdGePoint3d& to) {
  OdGePoint3d first;
  if (!isPointLine(line) || !MouseEvent(line, prompt, first)) {
    Invalid(prompt, invalid);
    return Answer::kInvalid;
  }
  from = basePoint ? *basePoint : first;
  to = first;
  if (basePoint) return Answer::kAccepted;
  // Set before the second point is asked for, so that relative input there counts from the first.
  // With a base point this line is not reached and the last point stays as it was.
  SetLastPoint(first);
  const int sub = SecondPoint(first, to, tracker);
  // A cancel at the second point ends the whole prompt. Enter or another result there drops the
  // first point too, and the outer prompt starts over.
  if (sub == kResultCancel) return Answer::kCancelled;
  if (sub != kResultNormal) {
    Invalid(prompt, invalid);
    return Answer::kInvalid;
  }
  return Answer::kAccepted;
}

int CKyScriptUserIO::GetDistanceValue(const CKyString& promptText, const OdGePoint3d* basePoint, double& result,
                                      CKyEdInputTracker* inputTracker, const CKyString& invalidInput) {
  Prompt prompt{promptText, invalidInput, inputTracker, nullptr, false};
  Notify([this](CKyInputContextReactor* r) { r->BeginGetDistance(this); });
  double answer = 0.0;
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    // The reach test looks at the absolute value, so a negative distance is accepted as typed.
    if (KyScript::parseNumber(line.text.trimmed(), answer)) {
      if (inReach(answer)) return Answer::kAccepted;
      Invalid(prompt, tr("Requires a distance or two points."));
      return Answer::kInvalid;
    }
    OdGePoint3d from, to;
    const Answer points = TwoPoints(line, prompt, basePoint, inputTracker, tr("Requires a distance or two points."),
                                    from, to);
    if (points != Answer::kAccepted) return points;
    answer = from.distanceTo(to);
    // Two points within reach can still be too far apart: at -kReach and +kReach on the x axis
    // they are 2 * kReach from each other.
    if (!inReach(answer)) {
      Invalid(prompt, tr("Requires a distance or two points."));
      return Answer::kInvalid;
    }
    return Answer::kAccepted;
  });
  if (rc == kEnterPressed) rc = kResultKeyword;
  if (rc == kResultNormal) result = answer;
  Notify([&](CKyInputContextReactor* r) { r->EndGetDistance(rc, this, result); });
  return rc;
}

// One point, one pick: a pick that finds nothing returns kResultError instead of asking again, so
// repeating is up to the caller. The set is cleared before the pick, and pickPoint is set even
// when the pick then fails.
int CKyScriptUserIO::PickLoop(const CKyString& promptText, CKySelectionSet* set, bool nested, OdGePoint3d& pickPoint,
                              std::vector<CKyTracker*>* displayTrackers) {
  Prompt prompt{promptText, CKyString(), nullptr, displayTrackers, false};
  OdGePoint3d at;
  int rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
    at = ToWorld(line.point);
    if (!isPointLine(line) || !inReach(at)) {
      Invalid(prompt, tr("Invalid point."));
      return Answer::kInvalid;
    }
    OdGePoint3d snapped;
    // The event is for snaps and trackers alone. Its result and the snapped point are dropped, and
    // the pick uses the point as typed.
    MouseEvent(line, prompt, snapped);
    return Answer::kAccepted;
  });
  if (rc == kEnterPressed) return kResultKeyword;
  if (rc != kResultNormal) return rc;
  pickPoint = at;
  if (CKyInputPointManager* ipm = m_document ? m_document->GetInputPointManager() : nullptr) ipm->SetPickPoint(at);
  if (!set) return kResultError;
  set->Clear();
  set->PickAt(m_document, at, nested);
  return set->GetCount() > 0 ? kResultNormal : kResultError;
}

int CKyScriptUserIO::Entsel(const CKyString& prompt, CKySelectionSet* set, int, OdGePoint3d& pickPoint, bool& picked,
                            int, int, std::vector<CKyTracker*>* displayTrackers) {
  Notify([this](CKyInputContextReactor* r) { r->BeginEntsel(this); });
  int rc = PickLoop(prompt.isEmpty() ? CKyString(tr("Select entity")) : prompt, set, false, pickPoint,
                    displayTrackers);
  // kResultNormal from PickLoop implies a non-null set with at least one entity, so GetFirstId may
  // be called then; otherwise the reactors get a null id.
  picked = rc == kResultNormal;
  OdDbObjectId id = picked ? set->GetFirstId() : OdDbObjectId();
  Notify([&](CKyInputContextReactor* r) { r->EndEntsel(rc, this, id, pickPoint); });
  return rc;
}

int CKyScriptUserIO::Nentsel(const CKyString& prompt, CKySelectionSet* set, int, OdGePoint3d& pickPoint, const void*,
                             OdGeMatrix3d& blockTransform, OdDbObjectIdArray& containers, int, int,
                             std::vector<CKyTracker*>* displayTrackers) {
  Notify([this](CKyInputContextReactor* r) { r->BeginNentsel(this); });
  int rc = PickLoop(prompt.isEmpty() ? CKyString(tr("Select entity")) : prompt, set, true, pickPoint,
                    displayTrackers);
  OdDbFullSubentPath path;
  if (rc == kResultNormal) {
    CKySelectionData* data = set->GetSelectionData(set->GetFirstId());
    // Without a recorded subentity path the entity itself forms a path of one id. Then the loop
    // below adds no containers.
    if (data && data->HasSubentPaths()) path = data->GetSubentPaths().front();
    else path = OdDbFullSubentPath(set->GetFirstId(), OdDbSubentId());
    blockTransform = CKyGeomUtils::GetTransform(path);
    containers.clear();
    const OdDbObjectIdArray& ids = path.objectIds();
    // Walks from the last id but one to the first, skipping the picked entity: a path {A, B, E}
    // gives containers {B, A}. The cast to int comes before the subtraction, so a path of one id
    // starts at -1 instead of wrapping round.
    for (int i = static_cast<int>(ids.size()) - 2; i >= 0; --i) containers.append(ids[static_cast<unsigned>(i)]);
  }
  Notify([&](CKyInputContextReactor* r) { r->EndNentsel(rc, this, path, pickPoint); });
  return rc;
}

bool CKyScriptUserIO::SelectAtPoint(CKySelectionSet* set, const OdGePoint3d& point, bool single) {
  // PickAt is called without clearing the set, so found is the growth in count. A pick that adds
  // nothing to three selected entities reports 0 found, 3 total; a single-object prompt stays
  // quiet.
  int before = set->GetCount();
  set->PickAt(m_document, point, false);
  int found = set->GetCount() - before;
  if (!single) ShowMessage(CKyString(tr("%1 found, %2 total").arg(found).arg(set->GetCount())));
  return found > 0;
}

int CKyScriptUserIO::SSGet(int mode, CKySelectionSet* set, int, const CKyString& promptText, const CKyString&,
                           const OdResBuf* filter, const void*, int singleObject, int, const void*) {
  if (!set) return kResultError;
  // A selection answered without a prompt still ends the last keyword and the Enter hint.
  m_lastKeyword.empty();
  m_enterHint.empty();
  Notify([this](CKyInputContextReactor* r) { r->BeginSSGet(this); });
  // The filter is set for this call alone. Each branch below must leave through the line that
  // resets it, so a return added in between would keep it on the set.
  set->SetListFilter(filter);
  int rc = kResultNone;
  if (set->IsPickfirst() && set->GetCount() > 0) {
    rc = kResultNormal;
  } else if (mode == 2) {
    // Copies from the document's own selection set and asks Accepts for each entity, so the filter
    // holds here as well. No line is read.
    set->Clear();
    CKySelectionSet* pickfirst = m_document ? m_document->GetSelectionSet() : nullptr;
    if (pickfirst)
      for (const OdDbObjectId& id : pickfirst->GetObjectIds())
        if (set->Accepts(id)) set->Add(id);
    rc = set->GetCount() > 0 ? kResultNormal : kResultNone;
  } else {
    set->SetPickfirst(false);
    Prompt prompt{promptText.isEmpty() ? CKyString(tr("Select objects")) : promptText, CKyString(), nullptr, nullptr,
                  false};
    // Each pass answers one line and adds to the set, until Enter, a keyword, a cancel or an
    // instrument result ends it. A single-object prompt stops after its first accepted line.
    for (;;) {
      rc = Run(prompt, kEnterPressed, [&](const KyScript::Line& line) {
        QString t = line.text.trimmed();
        if (t.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
          int found = set->SelectAll(m_document, filter);
          ShowMessage(CKyString(tr("%1 found").arg(found)));
          return Answer::kAccepted;
        }
        if (!isPointLine(line) || !inReach(ToWorld(line.point))) {
          Invalid(prompt, tr("Invalid selection."));
          return Answer::kInvalid;
        }
        OdGePoint3d snapped;
        MouseEvent(line, prompt, snapped);
        SelectAtPoint(set, ToWorld(line.point), singleObject != 0);
        return Answer::kAccepted;
      });
      // Enter is the normal end of the selection and counts as success just when something has
      // been gathered.
      if (rc == kEnterPressed) {
        rc = set->GetCount() > 0 ? kResultNormal : kResultNone;
        break;
      }
      if (rc != kResultNormal || singleObject) break;
    }
  }
  set->SetListFilter(nullptr);
  Notify([&](CKyInputContextReactor* r) { r->EndSSGet(rc, this, set); });
  return rc;
}

int CKyScriptUserIO::ReadDialogLine(const CKyString& question, CKyString& answer) {
  for (;;) {
    QString raw;
    if (!m_console->Read(question, raw)) {
      m_console->PrintPrompt(question, QLatin1String(kCancelEcho));
      return kResultCancel;
    }
    KyScript::Line line = KyScript::classify(raw);
    if (line.kind == KyScript::LineKind::kCancel) {
      m_console->PrintPrompt(question, QLatin1String(kCancelEcho));
      return kResultCancel;
    }
    // Instruments are echoed trimmed, other lines as typed. Keywords are not matched here, and a
    // point or cursor line is plain text for the answer.
    m_console->PrintPrompt(question, line.kind == KyScript::LineKind::kInstrument ? line.text.trimmed() : line.text);
    if (line.kind != KyScript::LineKind::kInstrument) {
      answer = CKyString(line.kind == KyScript::LineKind::kEnter ? QString() : line.text);
      return kResultNormal;
    }
    // Answer is left untouched here and on a cancel, so the caller must look at the return code
    // first.
    if (line.instrument == KyScript::Instrument::kError) return kResultError;
    ShowMessage(CKyString(KyScript::dialogInstrumentRefusal(line)));
  }
}
