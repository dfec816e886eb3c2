#include "KyQtCommandQLeader.h"
#include "KyDimGeomUtils.h"
#include "KyDimMemberTable.h"
#include "KyElasticLeaderTracker.h"
#include "KyPreviewLeaderTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KySystemServices.h"
#include "KyToleranceDialog.h"
#include "KyUserIO.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbFcf.h"
#include "DbXrecord.h"
#include "Ge/GePlane.h"
#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace {

const char* const kContext = "CKyQtCommandQLeader";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QWidget* mainWindow() {
  CKyMainFrame* frame = GetKySystemServices()->GetMainFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// The record's entries are 16 bits wide: a larger value is kept at the largest the entry holds
// instead of wrapping round to an unrelated (or negative) one.
OdInt16 toInt16(OdInt32 value) {
  if (value > std::numeric_limits<OdInt16>::max()) return std::numeric_limits<OdInt16>::max();
  if (value < std::numeric_limits<OdInt16>::min()) return std::numeric_limits<OdInt16>::min();
  return static_cast<OdInt16>(value);
}

OdDbDictionaryPtr namedObjects(OdDbDatabase* db, OdDb::OpenMode mode) {
  return OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(mode).get());
}

}  // namespace

// The host's services are made before the hook goes in, so they outlive the command and the
// destructor can take it out again.
CKyQtCommandQLeader::CKyQtCommandQLeader() {
  SetFlags(kCommandFlags);
  m_closeHook = GetKySystemServices()->GetDocumentManager()->AddCloseHook(
      [this](CKyDocument* document) { forgetDocument(document); });
}

CKyQtCommandQLeader::~CKyQtCommandQLeader() { GetKySystemServices()->GetDocumentManager()->RemoveCloseHook(m_closeHook); }

const OdString CKyQtCommandQLeader::globalName() const { return kyDimMemberRowOf<CKyQtCommandQLeader>().globalName; }

const OdString CKyQtCommandQLeader::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "SMARTLEADER", "Command Name: Needs to be unique and all uppercase."))
      .toOdString();
}

int CKyQtCommandQLeader::GetHelpId() const { return kyDimMemberRowOf<CKyQtCommandQLeader>().helpTopic; }

// --- one run of the command ---------------------------------------------------------------------------

class CKyQtCommandQLeader::Run {
public:
  Run(CKyQtCommandQLeader& command, CKyCommandContext* context, CKyDocument* document, CKyUserIO* io)
      : m_cmd(command), m_s(command.m_settings), m_context(context), m_doc(document), m_db(document->GetDatabase()),
        m_io(io) {}

  int execute() {
    m_ucs = m_doc->GetInputPointManager()->GetUcs();
    m_normal = m_ucs.zAxis().normal();
    m_keywords.push_back(CKyString("_Settings"),
                         QCoreApplication::translate(kContext, "Settings", "Command Option: Upper- and Lowercase letters are relevant."));
    m_cmd.selectDocument(m_doc);
    m_io->SetKeywords(0, m_keywords);
    m_leader = OdDbLeader::createObject();
    m_leader->setPlane(OdGePlane(m_ucs.origin, m_ucs.xAxis, m_ucs.yAxis));
    m_leader->setDatabaseDefaults(m_db, true);
    m_cmd.adjustLeader(m_leader);
    QLEADER_COMMAND_DATA& data = m_cmd.commandData(m_doc);

    const int start = startPoint(data);
    if (start != kResultNormal) return start;
    const int vertices = vertexInput();
    if (vertices != kResultNormal) return vertices;
    // Fewer than two vertices make no leader.
    if (m_leader->numVertices() < 2) return kResultNormal;

    Annotation annotation;
    const int rc = annotate(annotation);
    // Nothing is in the drawing yet when the annotation step ends the run otherwise.
    if (rc != kResultNormal) return rc;
    const OdDbObjectId id = append(annotation);
    CKyCommandAbstractLeader::appendLeader(m_leader.get(), m_doc, id);
    if (annotation.recorded) recordAnnotation(id);
    CKyCommandAbstractLeader::associateStart(m_leader, m_db, m_start);
    return kResultNormal;
  }

private:
  // --- start point and the settings dialog ------------------------------------------------------------

  int startPoint(QLEADER_COMMAND_DATA& data) {
    const CKyString prompt = m_io->BuildPromptText(tr("Specify start point"), m_keywords.GetLocal(0));
    for (;;) {
      m_start = CKyCommandAbstractDim::CAssocPointInfo();
      const int rc = m_cmd.GetPoint_Associative(m_doc, prompt, nullptr, tr("Invalid point input."), m_start, nullptr,
                                                nullptr, false);
      if (rc == kResultNormal) return kResultNormal;
      if (rc == kResultCancel) return kResultCancel;
      if (rc == kResultKeyword) settingsDialog(data);
    }
  }

  void settingsDialog(QLEADER_COMMAND_DATA& data) {
    CKyDlgQLeader dialog(OdSmartPtr<CKyDatabase>(m_db), !lastAnnotation().isNull(), data, mainWindow());
    m_cmd.synchronizeSettings(&dialog, false);
    if (dialog.exec() == 1) {
      m_cmd.synchronizeSettings(&dialog, true);
      m_cmd.saveValuesToDictionary(OdSmartPtr<CKyDatabase>(m_db));
      m_cmd.adjustLeader(m_leader);
    }
    m_io->SetKeywords(0, m_keywords);
  }

  // The recorded annotation when it is still an entity of this drawing.
  OdDbEntityPtr lastAnnotation() const {
    const OdDbObjectId id = m_s.m_lastAnnotationId;
    if (id.isNull() || id.database() != m_db) return OdDbEntityPtr();
    return OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
  }

  // --- vertices -------------------------------------------------------------------------------------

  int vertexInput() {
    m_leader->appendVertex(m_start.point);
    m_leader->setDatabaseDefaults(m_db, true);
    m_io->SetKeywords(0, CKyKeywordArray());
    m_io->SetEnterHint(tr("Enter to exit"));
    const CKyString prompt = m_io->BuildPrompt(tr("Specify next vertex"));
    CKyElasticLeaderTracker tracker(nullptr, m_doc, m_leader, OdDbDatabasePtr(m_db), m_s.m_firstACSegment,
                                    m_s.m_secondACSegment);
    for (;;) {
      const int n = m_leader->numVertices();
      if (n >= m_s.m_pointMaximum && !m_s.m_noLimit) return kResultNormal;
      tracker.releaseLock();
      const OdGePoint3d base = m_leader->lastVertex();
      OdGePoint3d point;
      const int rc =
          m_io->GetPoint(prompt, nullptr, &base, point, &tracker, tr("Invalid point input."), true, nullptr);
      // Only a given point becomes a vertex (the cursor's temporary one goes otherwise), and a point
      // back on the start point or on the last vertex adds nothing, whether or not the cursor left it
      // first: the leader drawn so far is kept and the prompt comes again.
      if (rc == kResultNormal && !kyJoinsItsVertex(point, m_leader->firstVertex()) && !kyJoinsItsVertex(point, base)) {
        tracker.setValue(point);
        continue;
      }
      if (m_leader->numVertices() != n) m_leader->removeLastVertex();
      if (rc == kResultKeyword) return kResultNormal;
      if (rc == kResultCancel) return kResultCancel;
    }
  }

  // --- the annotation -------------------------------------------------------------------------------

  bool pointsLeftward() const { return CKyCommandAbstractLeader::pointsLeftward(m_leader.get(), m_ucs.xAxis); }
  OdGeVector3d xAxis() const { return m_ucs.xAxis.normal(); }
  OdGeVector3d yAxis() const { return m_normal.crossProduct(m_ucs.xAxis).normal(); }

  void frameByGap() {
    if (m_s.m_frameText) m_leader->setDimgap(-std::fabs(m_db->getDIMGAP()));
  }

  // The annotation the step gives the leader. A note or a clone is made here and enters the
  // drawing with the leader; a copy, a frame or a block reference is in it already.
  struct Annotation {
    OdDbEntityPtr made;
    OdDbObjectId existing;
    bool note = false;       // a new note: annotative when the leader's style is
    bool recorded = false;   // a new annotation, the one later runs may reuse
    bool refilled = false;   // a reused empty frame filled in the tolerance editor
  };

  // 5100 with the annotation (none at all for type none, a note left without text, or nothing to
  // reuse). Any other result ends the run with nothing added.
  int annotate(Annotation& annotation) {
    if (m_s.m_annotationReuse == kReuseCurrent) return reuseCurrent(annotation);
    CKyPreviewLeaderTracker preview(nullptr, m_doc, m_leader, OdDbDatabasePtr(m_db), 0, 0);
    int rc = kResultNormal;
    switch (m_s.m_annotationType) {
      case kAnnotationNote: rc = note(annotation, &preview); break;
      case kAnnotationCopy: rc = copy(annotation.existing, &preview); break;
      case kAnnotationTolerance: rc = m_cmd.attachTolerance(m_leader, m_context, annotation.existing, &preview); break;
      case kAnnotationBlock: rc = m_cmd.attachBlock(m_leader, m_context, annotation.existing); break;
      default: return kResultNormal;
    }
    annotation.recorded = rc == kResultNormal && (!annotation.made.isNull() || !annotation.existing.isNull());
    return rc;
  }

  // The annotation in the drawing: a new one appended now, with the annotative property of the
  // leader's style.
  OdDbObjectId append(const Annotation& annotation) {
    if (annotation.made.isNull()) return annotation.existing;
    const OdDbObjectId id = GetActiveBlockTableRecord(m_db)->appendOdDbEntity(annotation.made.get());
    if (!annotation.note)
      CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
    else if (CKyObjectAnnotationContext::IsAnnotative(m_leader->dimensionStyle(), nullptr))
      CKyObjectAnnotationContext::SetAnnotative(id, true, false);
    if (annotation.refilled) {
      m_s.m_lastAnnotationId = id;
      m_cmd.saveValuesToDictionary(OdSmartPtr<CKyDatabase>(m_db));
    }
    return id;
  }

  // A note left without text is no annotation: the leader goes alone.
  int note(Annotation& annotation, CKyEdInputTracker* preview) {
    OdSmartPtr<OdDbMText> note = OdDbMText::createObject();
    note->setDatabaseDefaults(m_db, true);
    note->setNormal(m_normal);
    note->setDirection(m_ucs.xAxis);
    const NotePlacement modes = notePlacement(sidePosition(), pointsLeftward(), m_s.m_alwaysLeftJustify, 0.0, 0.0, 0.0);
    note->setHorizontalMode(modes.horizontal);
    note->setVerticalMode(modes.vertical);
    const int rc = m_cmd.attachMText(m_leader, m_context, m_s.m_textWidth, note, preview, m_s.m_promptForTextWidth);
    if (rc == kResultNone) return kResultNormal;
    if (rc != kResultNormal) return rc;
    frameByGap();
    placeNote(note.get());
    m_leader->setAnnotationOffset(OdGeVector3d::kIdentity);
    annotation.made = note;
    annotation.note = true;
    return rc;
  }

  int copy(OdDbObjectId& id, CKyEdInputTracker* preview) {
    const int rc = m_cmd.attachCopy(m_leader, m_context, id, preview);
    if (rc != kResultNormal) return rc;
    OdDbMTextPtr copied = OdDbMText::cast(id.openObject(OdDb::kForWrite).get());
    if (!copied.isNull()) placeCopiedNote(copied.get());
    return rc;
  }

  // The attachment code of the side a note beside the leader's end is on.
  int sidePosition() const { return pointsLeftward() ? m_s.m_rightTextPosition : m_s.m_leftTextPosition; }

  // A note the settings place: beside the leader's end, a gap past the hook line on the side away
  // from the leader (negative with the frame on), attached by the code of its side.
  void placeNote(OdDbMText* note) {
    const double gap = m_leader->dimgap();
    const NotePlacement place =
        notePlacement(sidePosition(), pointsLeftward(), m_s.m_alwaysLeftJustify, note->textHeight(), note->actualWidth(), gap);
    note->setHorizontalMode(place.horizontal);
    note->setVerticalMode(place.vertical);
    note->setLocation(CKyCommandAbstractLeader::besideTheEnd(m_leader.get(), xAxis(), gap, true) + xAxis() * place.dx +
                      yAxis() * place.dy);
    m_leader->setDimtad(place.dimtad);
    note->setTextStyle(m_leader->dimtxsty());
  }

  // A copied note stands a gap past the hook line beyond the leader's end, away from the leader, as a
  // new note does, at its middle.
  void placeCopiedNote(OdDbMText* note) {
    const bool leftward = pointsLeftward();
    note->setLocation(CKyCommandAbstractLeader::besideTheEnd(m_leader.get(), xAxis(), m_leader->dimgap(), true));
    m_leader->setDimtad(0);
    note->setHorizontalMode(leftward ? OdDb::kTextRight : OdDb::kTextLeft);
    note->setVerticalMode(OdDb::kTextVertMid);
    note->setTextStyle(m_leader->dimtxsty());
  }

  // A clone of the recorded annotation at the leader's end; an empty frame is filled in the tolerance
  // editor first. A note stands where the settings place a new one and a frame where the leader's
  // frames stand, past the hook line either, not with the hook drawn into it. Without a recorded
  // annotation the leader has none.
  int reuseCurrent(Annotation& annotation) {
    OdDbEntityPtr source = lastAnnotation();
    if (source.isNull()) return kResultNormal;
    OdDbEntityPtr clone = OdDbEntity::cast(source->clone().get());
    if (clone.isNull()) return kResultNormal;
    const OdGePoint3d end = m_leader->lastVertex();
    if (OdDbMTextPtr note = OdDbMText::cast(clone.get())) {
      frameByGap();
      placeNote(note.get());
    } else if (OdDbTextPtr text = OdDbText::cast(clone.get())) {
      text->setPosition(end);
    } else if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(clone.get())) {
      reference->setPosition(end);
    } else if (OdDbFcfPtr frame = OdDbFcf::cast(clone.get())) {
      if (frame->text().isEmpty()) {
        frame->setLocation(end);
        CKyDlgTolerances editor(frame, mainWindow());
        if (editor.exec() != CKyDlgTolerances::kAccepted) return kResultCancel;
        // A frame still empty is no annotation: nothing is added.
        if (frame->text().isEmpty()) return kResultNone;
        annotation.refilled = true;
      }
      frame->setLocation(m_cmd.getAttachmentPoint(m_leader, frame));
    } else {
      return kResultNormal;
    }
    frameByGap();
    annotation.made = clone;
    return kResultNormal;
  }

  // A new annotation becomes the one later runs may reuse; reuse next turns into reuse current.
  void recordAnnotation(const OdDbObjectId& annotation) {
    if (m_s.m_annotationReuse == kReuseNext) m_s.m_annotationReuse = kReuseCurrent;
    m_s.m_lastAnnotationId = annotation;
    m_cmd.saveValuesToDictionary(OdSmartPtr<CKyDatabase>(m_db));
  }

  CKyQtCommandQLeader& m_cmd;
  Settings& m_s;
  CKyCommandContext* m_context;
  CKyDocument* m_doc;
  CKyDatabase* m_db;
  CKyUserIO* m_io;
  CKyUcs m_ucs;
  OdGeVector3d m_normal;
  CKyKeywordArray m_keywords;
  OdSmartPtr<OdDbLeader> m_leader;
  CKyCommandAbstractDim::CAssocPointInfo m_start;
};

// --- the command ----------------------------------------------------------------------------------------

int CKyQtCommandQLeader::Execute(CKyCommandContext* context) {
  if (!showAnnotationScaleBox(context)) return kResultError;
  CKyDocument* document = context->GetDocument();
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !GetActiveKyView(context)) return kResultError;
  return Run(*this, context, document, io).execute();
}

CKyQtCommandQLeader::NotePlacement CKyQtCommandQLeader::notePlacement(int position, bool leftward,
                                                                      bool alwaysLeftJustify, double textHeight,
                                                                      double textWidth, double gap) {
  NotePlacement p{OdDb::kTextLeft, OdDb::kTextTop, 0.0, 0.0, 0};
  // "Left justify" means what it says on both sides, a note left of the end still ending where a
  // right-justified one ends; otherwise the text runs away from the leader's end.
  p.horizontal = alwaysLeftJustify || !leftward ? OdDb::kTextLeft : OdDb::kTextRight;
  if (leftward && alwaysLeftJustify) p.dx -= textWidth;
  switch (position) {
    case kAttachTopOfTopLine: p.vertical = OdDb::kTextTop; break;
    case kAttachMiddleOfTopLine: p.vertical = OdDb::kTextTop; p.dy = 0.5 * textHeight; break;
    // The middle of the whole text on the leader's end.
    case kAttachMiddleOfText: p.vertical = OdDb::kTextVertMid; break;
    case kAttachMiddleOfBottomLine: p.vertical = OdDb::kTextBottom; p.dy = -0.5 * textHeight; break;
    case kAttachBottomOfBottomLine: p.vertical = OdDb::kTextBottom; break;
    case kAttachUnderlineBottomLine: p.vertical = OdDb::kTextBottom; p.dy = gap; p.dimtad = 1; break;
    default: break;
  }
  return p;
}

void CKyQtCommandQLeader::selectDocument(CKyDocument* document) {
  if (m_settingsDocument) m_documentSettings[m_settingsDocument] = m_settings;
  auto found = m_documentSettings.find(document);
  m_settings = found == m_documentSettings.end() ? Settings() : found->second;
  m_settingsDocument = document;
  m_commandData[document];
  if (document && document->GetDatabase()) loadValuesFromDictionary(OdSmartPtr<CKyDatabase>(document->GetDatabase()));
}

bool CKyQtCommandQLeader::remembers(const CKyDocument* document) const {
  CKyDocument* key = const_cast<CKyDocument*>(document);
  return m_commandData.count(key) != 0 || m_documentSettings.count(key) != 0 || m_settingsDocument == document;
}

void CKyQtCommandQLeader::forgetDocument(CKyDocument* document) {
  m_commandData.erase(document);
  m_documentSettings.erase(document);
  if (m_settingsDocument == document) m_settingsDocument = nullptr;
}

void CKyQtCommandQLeader::loadValuesFromDictionary(OdSmartPtr<CKyDatabase> db) {
  // Reading opens the dictionary for read: a run that only reads its settings leaves the drawing unmodified.
  OdDbDictionaryPtr dict = namedObjects(db.get(), OdDb::kForRead);
  OdDbObjectId id = dict->getAt(OdString(kRecordKey));
  if (id.isNull()) {
    m_settings = Settings();
    return;
  }
  OdDbXrecordPtr record = OdDbXrecord::cast(id.openObject(OdDb::kForRead).get());
  if (record.isNull()) return;
  Settings& s = m_settings;
  for (OdResBufPtr rb = record->rbChain(); !rb.isNull(); rb = rb->next()) {
    switch (rb->restype()) {
      case kCodeTextWidth: s.m_textWidth = rb->getDouble(); break;
      case kCodeAnnotationType: s.m_annotationType = rb->getInt16(); break;
      case kCodeAnnotationReuse: s.m_annotationReuse = rb->getInt16(); break;
      case kCodeRightTextPosition: s.m_rightTextPosition = rb->getInt16(); break;
      case kCodeLeftTextPosition: s.m_leftTextPosition = rb->getInt16(); break;
      case kCodeLeaderLine: s.m_leaderLine = rb->getInt16(); break;
      case kCodePointMaximum: s.m_pointMaximum = rb->getInt16(); break;
      case kCodeFirstACSegment: s.m_firstACSegment = rb->getInt16(); break;
      case kCodeSecondACSegment: s.m_secondACSegment = rb->getInt16(); break;
      case kCodeUnderlineBottomLine: s.m_underlineBottomLine = rb->getInt16() != 0; break;
      case kCodeNoLimit: s.m_noLimit = rb->getInt16() != 0; break;
      case kCodePromptForTextWidth: s.m_promptForTextWidth = rb->getInt16() != 0; break;
      case kCodeAlwaysLeftJustify: s.m_alwaysLeftJustify = rb->getInt16() != 0; break;
      case kCodeFrameText: s.m_frameText = rb->getInt16() != 0; break;
      case kCodeLastAnnotation: s.m_lastAnnotationId = rb->getObjectId(db.get()); break;
      default: break;
    }
  }
}

void CKyQtCommandQLeader::saveValuesToDictionary(OdSmartPtr<CKyDatabase> db) {
  OdDbDictionaryPtr dict = namedObjects(db.get(), OdDb::kForWrite);
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdResBufPtr first = OdResBuf::createObject();
  const Settings& s = m_settings;
  auto int16 = [&](int code, OdInt32 value) {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setInt16(toInt16(value));
    first->insert(rb.get());
  };
  OdResBufPtr width = OdResBuf::newRb(kCodeTextWidth);
  width->setDouble(s.m_textWidth);
  first->insert(width.get());
  int16(kCodeAnnotationType, s.m_annotationType);
  int16(kCodeAnnotationReuse, s.m_annotationReuse);
  int16(kCodeRightTextPosition, s.m_rightTextPosition);
  int16(kCodeLeftTextPosition, s.m_leftTextPosition);
  int16(kCodeUnderlineBottomLine, s.m_underlineBottomLine ? 1 : 0);
  int16(kCodeLeaderLine, s.m_leaderLine);
  int16(kCodeNoLimit, s.m_noLimit ? 1 : 0);
  int16(kCodePointMaximum, s.m_pointMaximum);
  int16(kCodePromptForTextWidth, s.m_promptForTextWidth ? 1 : 0);
  int16(kCodeAlwaysLeftJustify, s.m_alwaysLeftJustify ? 1 : 0);
  int16(kCodeFirstACSegment, s.m_firstACSegment);
  int16(kCodeSecondACSegment, s.m_secondACSegment);
  int16(kCodeFrameText, s.m_frameText ? 1 : 0);
  OdResBufPtr last = OdResBuf::newRb(kCodeLastAnnotation);
  last->setObjectId(s.m_lastAnnotationId);
  first->insert(last.get());
  record->setFromRbChain(first.get());
  dict->setAt(OdString(kRecordKey), record.get());
}

void CKyQtCommandQLeader::synchronizeSettings(CKyDlgQLeader* dialog, bool fromDialog) {
  if (!dialog) return;
  Settings& s = m_settings;
  if (!fromDialog) {
    dialog->setAnnotationType(s.m_annotationType);
    dialog->setAnnotationReuse(s.m_annotationReuse);
    dialog->setLeftTextPosition(s.m_leftTextPosition);
    dialog->setRightTextPosition(s.m_rightTextPosition);
    dialog->setUnderlineBottomLine(s.m_underlineBottomLine);
    dialog->setLeaderLine(s.m_leaderLine);
    dialog->setPointMaximum(static_cast<double>(s.m_pointMaximum));
    dialog->setNoLimit(s.m_noLimit);
    dialog->setPromptForTextWidth(s.m_promptForTextWidth);
    dialog->setAlwaysLeftJustify(s.m_alwaysLeftJustify);
    dialog->setFirstACSegment(s.m_firstACSegment);
    dialog->setSecondACSegment(s.m_secondACSegment);
    dialog->setFrameText(s.m_frameText);
    return;
  }
  s.m_annotationType = dialog->getAnnotationType();
  s.m_annotationReuse = dialog->getAnnotationReuse();
  s.m_rightTextPosition = dialog->getRightTextPosition();
  s.m_leftTextPosition = dialog->getLeftTextPosition();
  s.m_leaderLine = dialog->getLeaderLine();
  s.m_noLimit = dialog->noLimit();
  s.m_pointMaximum = static_cast<OdInt32>(std::trunc(dialog->getPointMaximum()));
  s.m_promptForTextWidth = dialog->promptForTextWidth();
  s.m_alwaysLeftJustify = dialog->alwaysLeftJustify();
  s.m_firstACSegment = dialog->getFirstACSegment();
  s.m_secondACSegment = dialog->getSecondACSegment();
  s.m_frameText = dialog->frameText();
  // Read back as the dialog shows it: a stored flag that is never read back would put the left-hand
  // underline attachment back on every open, whatever the user chose.
  s.m_underlineBottomLine = dialog->underlineBottomLine();
}

void CKyQtCommandQLeader::adjustLeader(OdSmartPtr<OdDbLeader> leader) {
  if (leader.isNull()) return;
  if (m_settings.m_leaderLine != 0)
    leader->setToSplineLeader();
  else
    leader->setToStraightLeader();
}
