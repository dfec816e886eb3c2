#include "KyCommandLeader.h"
#include "KyDimGeomUtils.h"
#include "KyDimMemberTable.h"
#include "KyElasticLeaderTracker.h"
#include "KyPreviewLeaderKyTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KyLispExpression.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTableRecord.h"
#include "DbTextStyleTableRecord.h"
#include "Ge/GePlane.h"
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

const char* const kContext = "CKyCommandLeader";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* group, const char* text) {
  const QByteArray comment = QByteArray(group) + "Command Option: Upper- and Lowercase letters are relevant.";
  return QCoreApplication::translate(kContext, text, comment.constData());
}

CKyKeyword keyword(const char* global, const char* group, const char* display) {
  return CKyKeyword{CKyString(global), trOption(group, display)};
}

const char* const kMain = "[GROUP MAIN] ";
const char* const kNext = "[GROUP NEXT] ";
const char* const kFormat = "[GROUP FORMAT] ";
const char* const kOptions = "[GROUP OPTIONS] ";

// An answer's first word in capitals: keywords of several words are told apart by it.
QString answerWord(const CKyString& answer) {
  const QString& a = answer.qstring();
  const int blank = a.indexOf(QLatin1Char(' '));
  return (blank < 0 ? a : a.left(blank)).toUpper();
}

// The document's mode-switch flag is false while the note is given and has its old value again after.
class ModeFlagOff {
public:
  explicit ModeFlagOff(CKyModeSwitch* modeSwitch) : m_flag(modeSwitch->GetFlagRef()), m_saved(m_flag) { m_flag = false; }
  ~ModeFlagOff() { m_flag = m_saved; }

private:
  bool& m_flag;
  bool m_saved;
};

}  // namespace

// --- one run of the command ---------------------------------------------------------------------------

class CKyCommandLeader::Run {
public:
  Run(CKyCommandLeader& command, CKyCommandContext* context, CKyUserIO* io)
      : m_cmd(command), m_context(context), m_io(io), m_doc(context->GetDocument()), m_db(m_doc->GetDatabase()) {}

  int execute() {
    const int start = startPoint();
    if (start != kResultNormal) return start;
    setUp();
    return vertexLoop();
  }

private:
  typedef CKyCommandAbstractDim::CAssocPointInfo PointInfo;

  // --- start point and set-up -------------------------------------------------------------------------

  int startPoint() {
    m_io->SetKeywords(0, CKyKeywordArray());
    m_ucs = m_doc->GetInputPointManager()->GetUcs();
    m_normal = m_ucs.zAxis().normal();
    m_io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt = m_io->BuildPrompt(m_cmd.m_bDimMode ? tr("Specify leader start") : tr("Specify start point"));
    for (;;) {
      m_start = PointInfo();
      const int rc = m_cmd.GetPoint_Associative(m_doc, prompt, nullptr, tr("Invalid Input."), m_start, nullptr, nullptr,
                                                false);
      if (rc == kResultNormal) return kResultNormal;
      if (rc == kResultCancel) return kResultCancel;
      // Enter, or a prompt that ended without a point: nothing to build from. A failed prompt asks again.
      if (rc == kResultKeyword || rc == kResultNone) return kResultNoLeader;
    }
  }

  void setUp() {
    m_leader = OdDbLeader::createObject();
    m_leader->setPlane(OdGePlane(m_ucs.origin, m_ucs.xAxis, m_ucs.yAxis));
    m_leader->appendVertex(m_start.point);
    m_leader->setDatabaseDefaults(m_db, true);
    m_annotative = CKyObjectAnnotationContext::IsAnnotative(m_db->getDIMSTYLE(), nullptr);
    m_styleScope.reset(new CKyStyleRef(m_db, m_leader->dimensionStyle()));
    m_elastic.reset(new CKyElasticLeaderTracker(nullptr, m_doc, m_leader, OdDbDatabasePtr(m_db), 0, 0));
    m_preview.reset(new CKyPreviewLeaderKyTracker(nullptr, m_doc, m_leader, OdDbDatabasePtr(m_db)));
    m_annotationId.setNull();
  }

  // --- vertices -------------------------------------------------------------------------------------

  CKyString vertexPrompt() {
    // A leader at its start vertex alone is asked its first vertex: at the start, after an Undo back
    // to it, and after a point given on it, which adds none.
    if (m_cmd.m_bDimMode || m_leader->numVertices() == 1) {
      // No option is offered here, so none of an earlier prompt may show.
      m_io->SetKeywords(0, CKyKeywordArray());
      m_io->PrepareInput(0);
      return m_io->BuildPrompt(m_cmd.m_bDimMode ? tr("To point") : tr("Specify first vertex"));
    }
    CKyKeywordArray keywords;
    keywords.push_back(keyword("_Note", kMain, "Note"));
    keywords.push_back(keyword("_Settings", kMain, "Settings"));
    keywords.push_back(keyword("_Undo", kMain, "Undo"));
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = m_io->BuildPromptText(tr("Specify next vertex"), keywords.GetLocal(0));
    keywords.push_back(keyword("_Annotation", kNext, "Annotation"));
    keywords.push_back(keyword("_Format", kNext, "Format"));
    m_io->SetKeywords(0, keywords);
    return prompt;
  }

  // The preview's temporary vertex, when the prompt ended without making it the new one.
  void dropTemporaryVertex(int count) {
    if (m_leader->numVertices() != count) m_leader->removeLastVertex();
  }

  int vertexLoop() {
    for (;;) {
      const CKyString prompt = vertexPrompt();
      m_elastic->releaseLock();
      const int n = m_leader->numVertices();
      const OdGePoint3d base = m_leader->lastVertex();
      OdGePoint3d point;
      const int rc = m_io->GetPoint(prompt, nullptr, &base, point, m_elastic.get(), tr("Invalid point input."), false,
                                    nullptr, nullptr);
      // Only a given point becomes a vertex: a prompt that failed leaves no vertex at the origin, and a
      // point on the last vertex no segment of no length, whether or not the cursor left it first.
      if (rc == kResultNormal && !kyJoinsItsVertex(point, base))
        m_elastic->setValue(point);
      else
        dropTemporaryVertex(n);
      if (rc == kResultCancel) return kResultCancel;
      // A prompt that failed is asked again as it was.
      if (rc != kResultKeyword) continue;
      if (n <= 1) return kResultNormal;
      const QString answer = answerWord(m_io->LastKeyword());
      if (m_cmd.m_bDimMode) {
        if (answer.isEmpty()) return classicFinish();
        continue;
      }
      if (answer.isEmpty() || answer == QLatin1String("_NOTE") || answer == QLatin1String("_ANNOTATION"))
        return noteStage();
      if (answer == QLatin1String("_SETTINGS") || answer == QLatin1String("_FORMAT")) {
        if (formatPrompt() == kResultCancel) return kResultCancel;
      } else if (answer == QLatin1String("_UNDO")) {
        m_leader->removeLastVertex();
      }
    }
  }

  int formatPrompt() {
    CKyKeywordArray keywords;
    keywords.push_back(keyword("_Arrow", kFormat, "Arrow"));
    keywords.push_back(keyword("_No arrow", kFormat, "No arrow"));
    keywords.push_back(keyword("_Spline", kFormat, "Spline"));
    keywords.push_back(keyword("_STraight", kFormat, "STraight"));
    m_io->SetKeywords(0, keywords);
    m_io->SetEnterHint(tr("Enter to exit"));
    const CKyString prompt = m_io->BuildPromptOptions(nullptr, tr("Specify format option"));
    keywords.push_back(keyword("_NOne", kFormat, "NOne"));
    m_io->SetKeywords(0, keywords);
    CKyString answer = tr("Exit");
    const int rc = m_io->GetKeyword(prompt, answer, answer, m_preview->inputTracker());
    if (rc != kResultNormal) return rc;
    const QString word = answerWord(answer);
    if (word == QLatin1String("_SPLINE"))
      m_leader->setToSplineLeader();
    else if (word == QLatin1String("_STRAIGHT"))
      m_leader->setToStraightLeader();
    else if (word == QLatin1String("_ARROW"))
      m_leader->enableArrowHead();
    else if (word == QLatin1String("_NO") || word == QLatin1String("_NONE"))
      m_leader->disableArrowHead();
    return rc;
  }

  // --- the note stage -------------------------------------------------------------------------------

  // A typed line through the expression evaluator; false when it is refused (a list or an error).
  bool evaluate(CKyString& text) const {
    if (GetKySystemServices()->GetHostAppServices()->GetExprEval() != 1) return true;
    CKyString result;
    const int rc = CKyLispExpression::Evaluate(text, result);
    if (rc == CKyLispExpression::kResultList || rc == CKyLispExpression::kResultDottedPair || rc == kResultError)
      return false;
    if (rc == kResultNormal && !result.isEmpty()) text = result;
    return true;
  }

  int noteStage() {
    ModeFlagOff flagOff(m_doc->GetModeSwitch());
    std::vector<CKyString> lines;
    CKyString text;
    int rc = kResultNormal;
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      m_io->SetEnterHint(tr("Enter for note options"));
      text = CKyString();
      rc = m_io->GetString(1, m_io->BuildPrompt(tr("Specify text")), CKyString("_options"), text,
                           m_preview->inputTracker());
      if (rc == kResultNormal && !text.isEmpty() && !evaluate(text)) continue;
      break;
    }
    if (rc == kResultCancel) return kResultCancel;
    if (rc == kResultKeyword || text.isEmpty() || text.equalNoCase(CKyString("_options"))) return noteOptions();
    lines.push_back(text);
    if (rc == kResultNormal) {
      rc = furtherLines(lines);
      if (rc == kResultCancel) return kResultCancel;
    }
    return finish(rc, typedNote(lines));
  }

  int furtherLines(std::vector<CKyString>& lines) {
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      m_io->SetEnterHint(tr("Enter to exit"));
      CKyString text;
      const int rc = m_io->GetString(1, m_io->BuildPrompt(tr("Specify text")), CKyString(), text,
                                     m_preview->inputTracker());
      if (rc == kResultKeyword || rc == kResultCancel) return rc;
      if (rc != kResultNormal) continue;
      if (!text.isEmpty() && !evaluate(text)) continue;
      lines.push_back(text);
    }
  }

  int noteOptions() {
    for (;;) {
      CKyKeywordArray keywords;
      keywords.push_back(keyword("_Block", kOptions, "Block"));
      keywords.push_back(keyword("_Copy annotation", kOptions, "Copy annotation"));
      keywords.push_back(keyword("_Editor", kOptions, "Editor"));
      keywords.push_back(keyword("_No annotation", kOptions, "No annotation"));
      keywords.push_back(keyword("_Tolerance", kOptions, "Tolerance"));
      m_io->SetKeywords(0, keywords);
      const CKyString prompt = m_io->BuildPromptOptions(keywords.GetLocal(2));
      keywords.push_back(keyword("_Mtext", kOptions, "Mtext"));
      keywords.push_back(keyword("_NOne", kOptions, "NOne"));
      m_io->SetKeywords(0, keywords);
      CKyString answer;
      const int rc = m_io->GetKeyword(prompt, CKyString("_Editor"), answer, m_preview->inputTracker());
      if (rc == kResultCancel) return kResultCancel;
      // A prompt that ended without a choice asks again: there are no typed lines to make a note of.
      if (rc != kResultNormal) continue;
      const QString word = answerWord(answer);
      if (word == QLatin1String("_TOLERANCE") || word == QLatin1String("_COPY")) {
        OdDbObjectId id;
        const int r = word == QLatin1String("_COPY")
                          ? m_cmd.attachCopy(m_leader, m_context, id, m_preview->inputTracker())
                          : m_cmd.attachTolerance(m_leader, m_context, id, m_preview->inputTracker());
        if (r == kResultCancel || r == kResultNone) continue;
        if (r == kResultNormal && word == QLatin1String("_COPY")) placeCopiedNote(id);
        return finish(r, id);
      }
      if (word == QLatin1String("_BLOCK")) {
        OdDbObjectId id;
        const int r = m_cmd.attachBlock(m_leader, m_context, id);
        // A cancelled insertion cancels the command: nothing is left in the drawing.
        if (r == kResultCancel) return kResultCancel;
        if (r == kResultNormal || r == kResultNone) return finish(r, id);
        continue;
      }
      if (word == QLatin1String("_NO") || word == QLatin1String("_NONE")) return finish(kResultNormal, OdDbObjectId());
      if (word == QLatin1String("_MTEXT") || word == QLatin1String("_EDITOR")) {
        OdDbObjectId id;
        // A cancelled editor cancels the command: nothing is left in the drawing.
        if (editorNote(id) == kResultCancel) return kResultCancel;
        return finish(kResultNormal, id);
      }
    }
  }

  // --- the note -------------------------------------------------------------------------------------

  // One scale for the note's height and gap: the annotation scale for an annotative style and for
  // DIMSCALE 0, DIMSCALE otherwise.
  double noteScale() const {
    const double dimscale = m_leader->dimscale();
    if (!m_annotative && dimscale > 0.0) return dimscale;
    const double factor = m_db->GetAnnotationScaleFactor();
    return factor > 0.0 ? 1.0 / factor : 1.0;
  }

  double noteHeight() const {
    double h = m_db->getDIMTXT();
    OdSmartPtr<OdDbTextStyleTableRecord> style =
        OdDbTextStyleTableRecord::cast(OdDbObjectId(m_leader->dimtxsty()).openObject().get());
    if (!style.isNull() && style->textSize() != 0.0) h = style->textSize();
    return h * noteScale();
  }

  OdSmartPtr<OdDbMText> newNote() const {
    OdSmartPtr<OdDbMText> note = OdDbMText::createObject();
    note->setDatabaseDefaults(m_db, true);
    note->setNormal(m_normal);
    note->setDirection(m_ucs.xAxis);
    note->setTextStyle(m_leader->dimtxsty());
    const double h = noteHeight();
    if (h > 0.0) note->setTextHeight(h);
    note->setAttachment(OdDbMText::kMiddleRight);
    return note;
  }

  bool pointsLeftward() const { return CKyCommandAbstractLeader::pointsLeftward(m_leader.get(), m_ucs.xAxis); }

  OdDbObjectId appendNote(OdDbMText* note) const {
    const OdDbObjectId id = GetActiveBlockTableRecord(m_db)->appendOdDbEntity(note);
    if (m_annotative) CKyObjectAnnotationContext::SetAnnotative(id, true, false);
    return id;
  }

  // The row a note is attached at beside the leader's end: a new note's by DIMTAD, or the one a
  // copied note was attached at.
  enum class NoteRow { kByDimtad, kKept };

  // A note beside the leader's end, on the side away from the leader, attached at its side towards
  // the leader: a gap past the hook line the leader draws into it (none when it will draw none); a
  // new note at its near side's middle or, with DIMTAD, with its bottom a gap above the end; the
  // offsets run along the UCS axes.
  void placeBesideTheEnd(OdDbMText* note, bool hooked, NoteRow row = NoteRow::kByDimtad) const {
    const bool leftward = pointsLeftward();
    const OdGeVector3d yAxis = m_normal.crossProduct(m_ucs.xAxis).normal();
    const double gap = m_leader->dimgap() * noteScale();
    const bool above = row == NoteRow::kByDimtad && m_leader->dimtad() != 0;
    note->setLocation(CKyCommandAbstractLeader::besideTheEnd(m_leader.get(), m_ucs.xAxis, gap, hooked) +
                      yAxis * (above ? gap : 0.0));
    note->setHorizontalMode(leftward ? OdDb::kTextRight : OdDb::kTextLeft);
    if (row == NoteRow::kByDimtad) note->setVerticalMode(above ? OdDb::kTextBottom : OdDb::kTextVertMid);
  }

  // A copied note stands where a typed one does, attached at its side towards the leader; the row it
  // was attached at and its other properties are its own. Kept at its own attachment, at the point
  // the leader gives, a note attached on its right was drawn back over a rightward leader.
  void placeCopiedNote(const OdDbObjectId& id) const {
    OdDbMTextPtr note = OdDbMText::cast(id.openObject(OdDb::kForWrite).get());
    if (!note.isNull()) placeBesideTheEnd(note.get(), true, NoteRow::kKept);
  }

  // The typed lines beside the leader's end; lines without any text make no note.
  OdDbObjectId typedNote(const std::vector<CKyString>& lines) const {
    OdString contents;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) contents += OdDbMText::paragraphBreak();
      contents += lines[i].toOdString();
    }
    OdSmartPtr<OdDbMText> note = newNote();
    note->setContents(contents);
    if (!CKyCommandAbstractLeader::hasText(note.get())) return OdDbObjectId();
    ApplyDimStyle(m_leader, note);
    placeBesideTheEnd(note.get(), true);
    return appendNote(note.get());
  }

  // The note from the editor: 5100 with its id (null for a note left without text), -5002 when the
  // editor was cancelled.
  int editorNote(OdDbObjectId& id) {
    ModeFlagOff flagOff(m_doc->GetModeSwitch());
    OdSmartPtr<OdDbMText> note = newNote();
    note->setWidth(0.0);
    OdSmartPtr<OdDbDimStyleTableRecord> values = OdDbDimStyleTableRecord::createObject();
    m_leader->getDimstyleData(values.get());
    note->setColor(values->dimclrt(), true);
    if (!CKyUtils::isOldNoteEditor()) note->setLocation(m_leader->lastVertex());
    std::vector<CKyTracker*> trackers{m_preview.get()};
    if (m_cmd.runNoteEditor(m_context, note.get(), &trackers) != kResultNormal) return kResultCancel;
    if (!CKyCommandAbstractLeader::hasText(note.get())) return kResultNormal;
    placeBesideTheEnd(note.get(), true);
    CKyCommandAbstractLeader::applyTextFill(note.get(), values->dimtfill(), values->dimtfillclr());
    id = appendNote(note.get());
    return kResultNormal;
  }

  // --- finish ---------------------------------------------------------------------------------------

  int finish(int result, const OdDbObjectId& annotation) {
    if (result == kResultNone) return kResultNormal;
    CKyCommandAbstractLeader::appendLeader(m_leader.get(), m_doc, annotation);
    CKyCommandAbstractLeader::associateStart(m_leader, m_db, m_start);
    return result == kResultKeyword ? kResultNormal : result;
  }

  int classicFinish() {
    ModeFlagOff flagOff(m_doc->GetModeSwitch());
    m_io->PrepareInput(0);
    int zin = m_db->getDIMZIN() & 0xff;
    const int units = m_db->getDIMLUNIT();
    if (units == 3) zin |= 1;
    if (units == 4 && (zin & 3) == 0) zin |= 3;
    CKyString zero;
    m_db->GetUnitsFormatter()->FormatLinear(zero, 0.0, units, m_db->getDIMDEC(), zin);
    CKyString text;
    const int rc = m_io->GetString(1, m_io->BuildPromptText(tr("Specify text"), zero), zero, text,
                                   m_preview->inputTracker());
    if (rc != kResultNormal) return rc;
    OdSmartPtr<OdDbMText> note = OdDbMText::createObject();
    note->setDatabaseDefaults(m_db, true);
    note->setNormal(m_normal);
    note->setContents(text.toOdString());
    const double h = noteHeight();
    if (h > 0.0) note->setTextHeight(h);
    note->setTextStyle(m_leader->dimtxsty());
    ApplyDimStyle(m_leader, note);
    // The leader goes in as its pieces, with no hook line.
    placeBesideTheEnd(note.get(), false);
    OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(m_db);
    m_leader->explodeToBlock(space->objectId(), nullptr);
    const OdDbObjectId id = space->appendOdDbEntity(note.get());
    if (m_annotative) CKyObjectAnnotationContext::SetAnnotative(id, true, false);
    return kResultNormal;
  }

public:
  // The start prompt's Enter: no leader, and the command reports success.
  static constexpr int kResultNoLeader = kResultNormal + 1;

private:
  CKyCommandLeader& m_cmd;
  CKyCommandContext* m_context;
  CKyUserIO* m_io;
  CKyDocument* m_doc;
  CKyDatabase* m_db;
  PointInfo m_start;
  CKyUcs m_ucs;
  OdGeVector3d m_normal;
  bool m_annotative = false;
  OdSmartPtr<OdDbLeader> m_leader;
  std::unique_ptr<CKyStyleRef> m_styleScope;
  std::unique_ptr<CKyElasticLeaderTracker> m_elastic;
  std::unique_ptr<CKyPreviewLeaderKyTracker> m_preview;
  OdDbObjectId m_annotationId;
};

// --- the command ----------------------------------------------------------------------------------------

CKyCommandLeader::CKyCommandLeader() = default;
CKyCommandLeader::~CKyCommandLeader() = default;

const OdString CKyCommandLeader::globalName() const { return kyDimMemberRowOf<CKyCommandLeader>().globalName; }

const OdString CKyCommandLeader::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "LEADER", "Command Name: Needs to be unique and all uppercase."))
      .toOdString();
}

int CKyCommandLeader::GetHelpId() const { return kyDimMemberRowOf<CKyCommandLeader>().helpTopic; }

int CKyCommandLeader::Execute(CKyCommandContext* context) {
  const bool drawing = showAnnotationScaleBox(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !drawing) return kResultError;
  std::unique_ptr<CKySelectionSet> unused(CreateKySelectionSet(context));
  const int rc = Run(*this, context, io).execute();
  return rc == Run::kResultNoLeader ? kResultNormal : rc;
}

void CKyCommandLeader::ApplyDimStyle(OdSmartPtr<OdDbLeader> leader, OdSmartPtr<OdDbMText> note) {
  OdSmartPtr<OdDbDimStyleTableRecord> values = OdDbDimStyleTableRecord::createObject();
  leader->getDimstyleData(values.get());
  note->setColor(values->dimclrt(), true);
  CKyCommandAbstractLeader::applyTextFill(note.get(), values->dimtfill(), values->dimtfillclr());
}
