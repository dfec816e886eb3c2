/*
 * Draws one multileader per run and keeps its settings in the drawing's history. Execute has
 * newMultileader build an object that is not yet in the drawing, then hands it to drawingOrders,
 * which runs one order after another on that same object until one ends without a keyword.
 * m_settings is the state they share: the current style fills it at the start of a run, the
 * history supplies the drawing order, and keywords change it on the way. Saving goes through
 * storedSettings, which finds nothing while the history entry is empty, so newMultileader seeds
 * that entry first.
 */
#include "KyCommandMLeader.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KyUserIO.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbMLeaderStyle.h"
#include "ResBuf.h"
#include <QCoreApplication>
#include <cmath>

namespace {

const char* const kContext = "CKyCommandMLeader";
const double kPi = 3.141592653589793;
// The named-objects dictionary's entry of the drawing's multileader styles.
const OdChar* const kStyleDictionaryKey = L"ACAD_MLEADERSTYLE";
// A drawing's multileader scale is applied when it lies above this.
const double kUserScaleAbove = 1.0000000001;


// Radians from a count of 15-degree steps, and back (towards zero, through whole degrees).
double stepsToRadians(int steps) { return steps * 15 * kPi / 180; }
// Infinite, undefined and huge angles give 0 steps, because converting a double that does not fit
// an int is undefined. An angle between two steps loses its remainder: 50 degrees gives 3 steps,
// which come back as 45 degrees.
int radiansToSteps(double radians) {
  const double degrees = radians / kPi * 180;
  if (!std::isfinite(degrees) || std::fabs(degrees) > 1e9) return 0;
  return static_cast<int>(degrees) / 15;
}

}  // namespace

CKyCommandMLeader::CKyCommandMLeader() { AddFlags(kCreationCommandFlags); }
CKyCommandMLeader::~CKyCommandMLeader() = default;

const OdString CKyCommandMLeader::globalName() const { return kyDimMemberRowOf<CKyCommandMLeader>().globalName; }
const OdString CKyCommandMLeader::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "MULTILEADER",
                                               "Command Name: Needs to be unique and all uppercase."))
      .toOdString();
}
int CKyCommandMLeader::GetHelpId() const { return kyDimMemberRowOf<CKyCommandMLeader>().helpTopic; }

// --- remembered settings ----------------------------------------------------------------------------

namespace {

// The codes the history may hold that name a leader type or a content type.
bool isLeaderType(int code) {
  // The range test relies on the enumerators being consecutive, with the invisible leader lowest
  // and the spline highest; the content check below relies on the same for its own enum.
  return code >= OdDbMLeaderStyle::kInVisibleLeader && code <= OdDbMLeaderStyle::kSplineLeader;
}
bool isContentType(int code) {
  return code >= OdDbMLeaderStyle::kNoneContent && code <= OdDbMLeaderStyle::kToleranceContent;
}

}  // namespace

// The two type codes fall back differently: an unknown leader type leaves the caller's value
// alone, while an unknown content type becomes "no content". Angles are stored as counts of
// 15-degree steps and handed out in radians, so a stored 2 becomes 30 degrees, about 0.524.
void CKyCommandMLeader::InitializeSettingsFromHistory(CKyMLeaderCmdSettings& stored, MLeaderSettings& settings) {
  const int type = stored.GetLeaderLineType();
  if (isLeaderType(type)) settings.leaderLineType = static_cast<OdDbMLeaderStyle::LeaderType>(type);
  const int content = stored.GetLeaderContentType();
  settings.leaderContentType =
      isContentType(content) ? static_cast<OdDbMLeaderStyle::ContentType>(content) : OdDbMLeaderStyle::kNoneContent;
  settings.leaderNumVerts = stored.GetLeaderNumVerts();
  settings.leaderStartAngle = stepsToRadians(stored.GetLeaderStartAngle());
  settings.leaderEndAngle = stepsToRadians(stored.GetLeaderEndAngle());
  settings.leaderBlockName = stored.GetLeaderBlockName();
  settings.enableLandingLine = stored.GetEnableLandingLine();
  settings.landingLineDist = stored.GetLandingLineDist();
  settings.leaderStartOption = stored.GetLeaderStartOption();
  settings.toleranceAttachment = static_cast<ToleranceAttachment>(stored.GetToleranceAttachment());
}

// Gives the history's live value for writing, or null when there is no document, database, history
// or entry, or the entry is still empty. Each successful call also records the value for undo, so
// it belongs before a change and not in code that just reads, despite being const.
CKyMLeaderCmdSettings* CKyCommandMLeader::storedSettings() const {
  CKyDocument* document = ACTIVE_DOCUMENT();
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  CKyHistory* history = db ? db->GetHistory() : nullptr;
  CKyHistoryItem* item = history ? history->FindItem(CKyDatabase::kMLeaderSettingsHistory) : nullptr;
  if (!item || item->IsEmpty()) return nullptr;
  CKyMLeaderCmdSettings* top = item->TopValue<CKyMLeaderCmdSettings>();
  // The value changes in place; undo puts back what it held.
  if (top) item->RecordTopValue();
  return top;
}

// Does nothing when the history holds no value. Type codes out of range are passed over, which
// leaves the stored ones as they were, and angles go back from radians to whole 15-degree steps.
void CKyCommandMLeader::SaveSettingsInHistory(MLeaderSettings s) {
  CKyMLeaderCmdSettings* top = storedSettings();
  if (!top) return;
  if (isLeaderType(s.leaderLineType)) top->SetLeaderLineType(s.leaderLineType);
  if (isContentType(s.leaderContentType)) top->SetLeaderContentType(s.leaderContentType);
  top->SetLeaderNumVerts(s.leaderNumVerts);
  top->SetLeaderStartAngle(static_cast<OdDbMLeaderStyle::SegmentAngleType>(radiansToSteps(s.leaderStartAngle)));
  top->SetLeaderEndAngle(static_cast<OdDbMLeaderStyle::SegmentAngleType>(radiansToSteps(s.leaderEndAngle)));
  top->SetLeaderBlockName(s.leaderBlockName);
  top->SetEnableLandingLine(s.enableLandingLine);
  top->SetLandingLineDist(s.landingLineDist);
  top->SetLeaderStartOption(s.leaderStartOption);
  top->SetToleranceAttachment(s.toleranceAttachment);
}

// Writes the order alone, so that picking an order keyword does not also store the other settings
// of the run, which came from the style or the Options.
void CKyCommandMLeader::SaveDrawOrderInHistory(MLeaderSettings s) {
  if (CKyMLeaderCmdSettings* top = storedSettings()) top->SetLeaderStartOption(s.leaderStartOption);
}

OdDbObjectId CKyCommandMLeader::findBlock(OdDbDatabase* database, const CKyString& name) {
  if (!database || name.isEmpty()) return OdDbObjectId();
  OdSmartPtr<OdDbBlockTable> blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject());
  if (blocks.isNull()) return OdDbObjectId();
  // The first record that matches wins, and records that cannot be opened are skipped along with
  // the erased ones.
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
    if (!block.isNull() && !block->isErased() && block->getName().iCompare(name.toOdString()) == 0)
      return it->getRecordId();
  }
  return OdDbObjectId();
}

// --- the command ----------------------------------------------------------------------------------------

int CKyCommandMLeader::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  CKyDatabase* db = context->GetDocument()->GetDatabase();
  // The drawing's multileader styles are made on their first use; a run that makes no multileader
  // takes back the ones made for it, so that a cancel leaves the drawing as it was.
  const bool firstUse = db->getMLeaderStyleDictionaryId(false).isNull();
  // The Options' choices count for this run only.
  m_changedSettings = 0;
  // A member outlives a run, so without this reset a multileader made by an earlier run of the
  // same object would keep takeBackStyles from being called.
  m_madeOne = false;
  const int rc = drawingOrders(context, newMultileader(context));
  // This test depends on firstUse having been read before newMultileader ran, since setting up the
  // multileader can itself bring the styles into being.
  if (firstUse && !m_madeOne) takeBackStyles(db);
  return rc;
}

// The order of steps matters: the database defaults give the multileader its style, the style then
// fills m_settings, and the multileader's own properties are set from those. If the style cannot
// be opened, m_settings keeps the values it already had.
OdDbMLeaderPtr CKyCommandMLeader::newMultileader(CKyCommandContext* context) {
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  OdDbMLeaderPtr mleader = OdDbMLeader::createObject();
  mleader->setPlane(document->GetInputPointManager()->GetUcsPlane());
  mleader->setDatabaseDefaults(db, true);
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(mleader->MLeaderStyle().openObject());

  if (CKyHistory* history = db->GetHistory()) {
    if (CKyHistoryItem* item = history->FindItem(CKyDatabase::kMLeaderSettingsHistory)) {
      // The first run in a drawing seeds the empty entry from this multileader; from then on the
      // stored value supplies the drawing order, the one setting read from the history here.
      if (item->IsEmpty()) item->Push(CKyMLeaderCmdSettings(context, mleader));
      if (CKyMLeaderCmdSettings* top = item->TopValue<CKyMLeaderCmdSettings>())
        m_settings.leaderStartOption = top->GetLeaderStartOption();
    }
  }
  if (!style.isNull()) {
    m_settings.leaderNumVerts = style->maxLeaderSegmentsPoints();
    if (OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(style->blockId().openObject()))
      m_settings.leaderBlockName = CKyString(block->getName());
    // The style counts its angle constraints in 15-degree steps: a constraint of 3 becomes 45
    // degrees, about 0.785 radians.
    m_settings.leaderStartAngle = stepsToRadians(style->firstSegmentAngleConstraint());
    m_settings.leaderEndAngle = stepsToRadians(style->secondSegmentAngleConstraint());
    m_settings.enableLandingLine = style->enableDogleg();
    m_settings.leaderLineType = style->leaderLineType();
    m_settings.landingLineDist = style->doglegLength();
    m_settings.leaderContentType = style->contentType();
  }
  mleader->setLeaderLineType(m_settings.leaderLineType);
  // The landing as the style has it; a spline leader has none.
  mleader->setEnableDogleg(m_settings.enableLandingLine && m_settings.leaderLineType != OdDbMLeaderStyle::kSplineLeader);
  mleader->setContentType(m_settings.leaderContentType);
  mleader->setDoglegLength(m_settings.landingLineDist);
  // The drawing's multileader scale, once, for every drawing order; only a scale above 1 is one the
  // user chose, so the style's own scale reaches every other multileader.
  const double scale = db->getMLEADERSCALE();
  if (scale > kUserScaleAbove) mleader->setScale(scale);

  // Middle holds unless the style's extended data says otherwise. The walk starts at the second
  // item, as the first one carries the application name, and stops at the first 16-bit integer.
  m_settings.toleranceAttachment = kToleranceMiddle;
  if (!style.isNull()) {
    OdResBufPtr xdata = style->xData(L"AcDbMLeaderStyleTolAttachment");
    for (OdResBufPtr rb = xdata.isNull() ? OdResBufPtr() : xdata->next(); !rb.isNull(); rb = rb->next())
      if (rb->restype() == OdResBuf::kDxfXdInteger16) {
        m_settings.toleranceAttachment = static_cast<ToleranceAttachment>(rb->getInt16());
        break;
      }
  }
  return mleader;
}

int CKyCommandMLeader::drawingOrders(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyUserIO* io = GetKyUserIO(context);
  for (;;) {
    const int rc = runOrder(context, mleader);
    // Only a cancel or an error reaches the caller as such; an order that ends in another way, for
    // example with an empty answer, counts as a normal end of the command.
    if (rc != kResultKeyword) return rc == kResultCancel || rc == kResultError ? rc : kResultNormal;
    CKyString word;
    io->GetLastKeyword(word);
    if (word.equalNoCase(CKyString("_Settings")) || word.equalNoCase(CKyString("_Options"))) {
      const int options = settingUI(context, mleader);
      // After the Options, a keyword or normal result goes round the loop again, so the order
      // restarts with the changed settings; other results end the run.
      if (options != kResultKeyword && options != kResultNormal) return options;
    } else if (word.equalNoCase(CKyString("_Content"))) {
      // Content first needs content to place, so for a multileader without any the keyword selects
      // arrowhead first, and that is also what gets stored.
      m_settings.leaderStartOption =
          mleader->contentType() != OdDbMLeaderStyle::kNoneContent ? kContentFirst : kArrowheadFirst;
      SaveDrawOrderInHistory(m_settings);
    } else if (word.equalNoCase(CKyString("_Landing"))) {
      m_settings.leaderStartOption = kLandingFirst;
      SaveDrawOrderInHistory(m_settings);
    } else if (word.equalNoCase(CKyString("_arrowHead"))) {
      m_settings.leaderStartOption = kArrowheadFirst;
      SaveDrawOrderInHistory(m_settings);
    } else {
      // A keyword that is none of the above ends the command normally instead of prompting again.
      return kResultNormal;
    }
  }
}

// Removing the entry from the named-objects dictionary comes first, because that call yields the
// id by which the style dictionary is then opened. The styles are erased before their dictionary;
// if the entry is not there, nothing is touched.
void CKyCommandMLeader::takeBackStyles(CKyDatabase* db) {
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
  OdDbObjectId stylesId;
  if (named.isNull() || named->remove(kStyleDictionaryKey, stylesId) != eOk) return;
  OdDbDictionaryPtr styles = OdDbDictionary::cast(stylesId.openObject(OdDb::kForWrite));
  if (styles.isNull()) return;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next())
    if (OdDbObjectPtr style = it->objectId().openObject(OdDb::kForWrite)) style->erase();
  styles->erase();
}

int CKyCommandMLeader::runOrder(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  // An invisible leader has no line to start from, so it is drawn content first whatever order is
  // stored.
  if (mleader->leaderLineType() == OdDbMLeaderStyle::kInVisibleLeader) return contentFirst(context, mleader);
  switch (m_settings.leaderStartOption) {
    case kArrowheadFirst: return arrowHeadFirst(context, mleader);
    case kLandingFirst: return landingLineFirst(context, mleader);
    // Takes content first and also any stored number that names no order.
    default:
      // Without content there is nothing to start from: the line is drawn from its arrowhead.
      if (mleader->contentType() == OdDbMLeaderStyle::kNoneContent) return arrowHeadFirst(context, mleader);
      return contentFirst(context, mleader);
  }
}
