#include "KyQtCommandQLeader.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "DbDictionary.h"
#include "DbXrecord.h"
#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace {

const char* const kContext = "CKyQtCommandQLeader";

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

CKyQtCommandQLeader::CKyQtCommandQLeader() = default;
CKyQtCommandQLeader::~CKyQtCommandQLeader() = default;

const OdString CKyQtCommandQLeader::globalName() const { return kyDimMemberRowOf<CKyQtCommandQLeader>().globalName; }

const OdString CKyQtCommandQLeader::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "SMARTLEADER", "Command Name: Needs to be unique and all uppercase."))
      .toOdString();
}

int CKyQtCommandQLeader::GetHelpId() const { return kyDimMemberRowOf<CKyQtCommandQLeader>().helpTopic; }

int CKyQtCommandQLeader::Execute(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!document) return kResultError;
  selectDocument(document);
  return kResultNone;
}

void CKyQtCommandQLeader::selectDocument(CKyDocument* document) {
  if (m_settingsDocument) m_documentSettings[m_settingsDocument] = m_settings;
  auto found = m_documentSettings.find(document);
  m_settings = found == m_documentSettings.end() ? Settings() : found->second;
  m_settingsDocument = document;
  m_commandData[document];
  if (document && document->GetDatabase()) loadValuesFromDictionary(OdSmartPtr<CKyDatabase>(document->GetDatabase()));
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
}

void CKyQtCommandQLeader::adjustLeader(OdSmartPtr<OdDbLeader> leader) {
  if (leader.isNull()) return;
  if (m_settings.m_leaderLine != 0)
    leader->setToSplineLeader();
  else
    leader->setToStraightLeader();
}
