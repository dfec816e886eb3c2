// The drawing orders of "_MULTILEADER", its content and its completion.
#include "KyCommandMLeader.h"
#include "KyDimGeomUtils.h"
#include "KyElasticMLeaderTracker.h"
#include "KyMLeaderUtils.h"
#include "KyPreviewMLeaderKyTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyNoteEditor.h"
#include "KyUserIO.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "DbMLeaderStyle.h"
#include "OdError.h"
#include "ResBuf.h"
#include "Ge/GeTol.h"
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

const char* const kContext = "CKyCommandMLeader";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyKeyword keyword(const char* global, const char* display) {
  return CKyKeyword{CKyString(global), QCoreApplication::translate(kContext, display, kOptionComment)};
}

CKyKeywordArray orderKeywords() {
  CKyKeywordArray keywords;
  keywords.push_back(keyword("_arrowHead first", "arrowHead first"));
  keywords.push_back(keyword("_Landing line first", "Landing line first"));
  keywords.push_back(keyword("_Content first", "Content first"));
  keywords.push_back(keyword("_Settings", "Settings"));
  return keywords;
}

// The first prompt of an order: the order keywords shown, "_Options" accepted without being shown.
CKyString orderPrompt(CKyUserIO* io, const char* message, int shownDefault) {
  CKyKeywordArray keywords = orderKeywords();
  io->SetKeywords(0, keywords);
  const CKyString prompt = io->BuildPromptText(tr(message), keywords.GetLocal(shownDefault));
  keywords.push_back(keyword("_Options", "Options"));
  io->SetKeywords(0, keywords);
  return prompt;
}

// A content prompt: "Content first" shown as its default, "_Options" accepted.
CKyString contentPrompt(CKyUserIO* io, const char* message) {
  CKyKeywordArray keywords = orderKeywords();
  io->SetKeywords(0, keywords);
  const CKyString prompt = io->BuildPromptText(tr(message), keywords.GetLocal(2));
  keywords.push_back(keyword("_Options", "Options"));
  io->SetKeywords(0, keywords);
  return prompt;
}

int vertexCount(const OdDbMLeader* mleader, int line) {
  int n = 0;
  mleader->numVertices(line, n);
  return n;
}

// The X axis of the multileader's plane, the UCS X axis it was drawn in: its text reads along it and
// its landing runs along it.
OdGeVector3d planeXAxis(const OdDbMLeader* mleader) {
  OdGePoint3d origin;
  OdGeVector3d x, y;
  mleader->plane().getCoordSystem(origin, x, y);
  return x.isZeroLength() ? OdGeVector3d::kXAxis : x.normal();
}

// A text or frame of the multileader lies in its plane, reading along the plane's X axis.
void putInPlane(const OdDbMLeader* mleader, OdDbMText* text) {
  text->setNormal(mleader->normal());
  text->setDirection(planeXAxis(mleader));
}
void putInPlane(const OdDbMLeader* mleader, OdDbFcf* frame) { frame->setOrientation(mleader->normal(), planeXAxis(mleader)); }

// A point given on the vertex it would join makes a segment of no length: it is refused, as every
// leader command refuses it, and the prompt comes again.
bool joinsItsBase(int rc, const OdGePoint3d& point, const OdGePoint3d& base) {
  return rc == kResultNormal && kyJoinsItsVertex(point, base);
}

OdGeVector3d doglegOf(const OdDbMLeader* mleader) {
  OdGeVector3d d = planeXAxis(mleader);
  OdIntArray leaders;
  mleader->getLeaderIndexes(leaders);
  if (!leaders.isEmpty()) mleader->getDoglegDirection(leaders[0], d);
  return d;
}

void relayout(OdDbMLeader* mleader) {
  if (CKyDbExtension* extension = GetKyDbExtension()) extension->UpdateMLeaderLayout(mleader);
}

// An associated pick keeps its point exactly: an angle step never pulls it off its geometry.
void keepAssociatedPoint(OdDbMLeader* mleader, int line, bool first, const CKyCommandAbstractDim::CAssocPointInfo& info) {
  if (CKyCommandAbstractDim::leafId(info).isNull()) return;
  if (first)
    mleader->setFirstVertex(line, info.point);
  else
    mleader->setLastVertex(line, info.point);
}

// Whether the multileader's content draws anything: a text with text in it, a block, a filled frame.
bool showsContent(const OdDbMLeader* mleader) {
  switch (mleader->contentType()) {
    case OdDbMLeaderStyle::kMTextContent: {
      const OdDbMTextPtr text = mleader->mtext();
      return !text.isNull() && !CKyString(text->text()).qstring().trimmed().isEmpty();
    }
    case OdDbMLeaderStyle::kBlockContent: return !mleader->blockContentId().isNull();
    case OdDbMLeaderStyle::kToleranceContent: {
      const OdDbFcfPtr frame = mleader->toleranceContent();
      return !frame.isNull() && !frame->text().isEmpty();
    }
    default: return false;
  }
}

}  // namespace

// --- preview ------------------------------------------------------------------------------------------

OdSmartPtr<OdDbMLeader> CKyCommandMLeader::getPreviewLeader(OdSmartPtr<CKyDatabase> db, OdSmartPtr<OdDbMLeader> mleader,
                                                            OdGePoint3d point) {
  OdDbMLeaderPtr preview = OdDbMLeader::createObject();
  preview->copyFrom(mleader.get());
  // The run's multileader carries the drawing's multileader scale already; the preview keeps it
  // as it is, so the landing is scaled once.
  preview->setDatabaseDefaults(db.get(), false);
  preview->setContentType(OdDbMLeaderStyle::kMTextContent);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(db.get(), false);
  putInPlane(preview.get(), text.get());
  text->setAttachment(OdDbMText::kTopLeft);
  text->setLocation(point);
  text->setContents(OdString());
  const double s = mleader->scale();
  text->setTextHeight(s < -1e-10 || s > 1e-10 ? mleader->textHeight() * s : mleader->textHeight());
  preview->setMText(text.get());
  preview->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentTopOfTop, OdDbMLeaderStyle::kLeftLeader);
  preview->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentTopOfTop, OdDbMLeaderStyle::kRightLeader);
  preview->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentCenter, OdDbMLeaderStyle::kTopLeader);
  preview->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentCenter, OdDbMLeaderStyle::kBottomLeader);
  const double d = CKyMLeaderUtils::landingOffset(preview.get());
  if (m_settings.leaderStartOption == kLandingFirst) point += planeXAxis(preview.get()) * d;
  preview->setTextLocation(point);
  int leader = 0, line = 0;
  preview->addLeader(leader);
  preview->addLeaderLine(point, line);
  // A first vertex at the point and a landing end that the tracker and the layout move.
  preview->addLastVertex(line, point);
  relayout(preview);
  return preview;
}

// --- arrowhead first and landing first -----------------------------------------------------------------

int CKyCommandMLeader::arrowHeadFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  const CKyString prompt = orderPrompt(io, "Specify arrowhead point", 0);
  CAssocPointInfo arrowhead;
  int rc = GetPoint_Associative(document, prompt, nullptr, tr("Invalid Input."), arrowhead, nullptr, nullptr, true);
  // Only a given point starts the line: a prompt that failed has no arrowhead to start from.
  if (rc != kResultNormal) return rc == kResultKeyword || rc == kResultCancel ? rc : kResultNormal;
  OdDbMLeaderPtr preview = getPreviewLeader(CKyDatabasePtr(db), mleader, arrowhead.point);
  const int limit = vertexLimit();
  int count = 0;
  {
    // In this order's mode whatever the remembered one: a content-first order runs arrowhead first
    // for a multileader without content.
    CKyElasticMLeaderTracker tracker(nullptr, document, preview, OdDbDatabasePtr(db), kArrowheadFirst,
                                     m_settings.leaderStartAngle, m_settings.leaderEndAngle, limit);
    const CKyString vertexPrompt = io->BuildPrompt(tr("Specify landing location"));
    bool complete = false;
    for (;;) {
      OdGePoint3d base, point;
      if (count == 0) preview->getFirstVertex(0, base);
      else preview->getLastVertex(0, base);
      rc = io->GetPoint(vertexPrompt, nullptr, &base, point, &tracker, tr("Invalid point input."), true, nullptr, nullptr);
      if (joinsItsBase(rc, point, base)) continue;
      if (rc == kResultCancel) return kResultCancel;
      if (rc != kResultNormal) break;
      ++count;
      tracker.setValue(point);
      if (limit != 0 && count == limit - 1) {
        // The limit counts the arrowhead and the landing end: this point is the line's last.
        complete = true;
        break;
      }
      preview->addLastVertex(0, point);
    }
    if (!complete && count == 0) return kResultNormal;  // no landing point: no line
    if (!complete) {
      // The moving end goes: the line ends at the last accepted point.
      OdGePoint3d last;
      preview->getVertex(0, count, last);
      while (vertexCount(preview, 0) > count + 1) preview->removeLastVertex(0);
      preview->setLastVertex(0, last);
      preview->setTextLocation(last + doglegOf(preview) * CKyMLeaderUtils::landingOffset(preview));
      relayout(preview);
    }
  }
  preview->setContentType(mleader->contentType());
  if (vertexCount(preview, 0) < 2) return kResultNormal;
  rc = attachContents(context, preview, arrowhead);
  return rc == kResultCancel ? kResultCancel : kResultNormal;
}

int CKyCommandMLeader::landingLineFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  const CKyString prompt = orderPrompt(io, "Specify landing location", 1);
  OdGePoint3d landing;
  int rc = io->GetPoint(prompt, nullptr, nullptr, landing, nullptr, tr("Invalid point input."), true, nullptr, nullptr);
  if (rc != kResultNormal) return rc == kResultKeyword || rc == kResultCancel ? rc : kResultNormal;
  OdDbMLeaderPtr preview = getPreviewLeader(CKyDatabasePtr(db), mleader, landing);
  preview->setFirstVertex(0, landing);
  const int limit = vertexLimit();
  CAssocPointInfo arrowhead;
  int count = 1;
  bool any = false;
  {
    CKyElasticMLeaderTracker tracker(nullptr, document, preview, OdDbDatabasePtr(db), kLandingFirst,
                                     m_settings.leaderStartAngle, m_settings.leaderEndAngle, limit);
    const CKyString vertexPrompt = io->BuildPrompt(tr("Specify arrowhead location"));
    for (;;) {
      OdGePoint3d base;
      if (count == 1) preview->getLastVertex(0, base);
      else preview->getFirstVertex(0, base);
      CAssocPointInfo record;
      rc = GetPoint_Associative(document, vertexPrompt, &base, tr("Invalid Input."), record, nullptr, &tracker, true);
      if (joinsItsBase(rc, record.point, count == 1 ? landing : base)) continue;
      if (rc == kResultCancel) return kResultCancel;
      if (rc != kResultNormal) {
        if (any) preview->removeFirstVertex(0);
        break;
      }
      arrowhead = record;
      any = true;
      tracker.setValue(record.point);
      keepAssociatedPoint(preview, 0, true, record);
      if (limit != 0 && count == limit - 1) break;
      preview->addFirstVertex(0, record.point);
      ++count;
    }
  }
  if (!any || vertexCount(preview, 0) < 2) return kResultNormal;
  relayout(preview);
  preview->setContentType(mleader->contentType());
  rc = attachContents(context, preview, arrowhead);
  return rc == kResultCancel ? kResultCancel : kResultNormal;
}

// --- content first -----------------------------------------------------------------------------------

int CKyCommandMLeader::contentFirst(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> run) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  // Drawn on a copy, as the other orders draw on their preview: a keyword or a cancel on the way
  // leaves the run's multileader as it was, so the next pass starts from nothing half made (a line
  // from an abandoned content, an empty leader, a line inside a multileader without leader lines).
  OdDbMLeaderPtr mleader = OdDbMLeader::createObject();
  mleader->copyFrom(run.get());
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  OdDbDatabasePtr database(db);
  io->SetKeywords(0, orderKeywords());
  const bool noLine = mleader->leaderLineType() == OdDbMLeaderStyle::kInVisibleLeader;
  if (noLine && mleader->contentType() == OdDbMLeaderStyle::kNoneContent) {
    // Neither content nor a leader line: nothing to place.
    io->ShowMessage(tr("A multileader needs a leader line or content."));
    return kResultNormal;
  }
  OdGePoint3d content;
  OdDbMTextPtr kept;
  bool placed = false;

  switch (mleader->contentType()) {
    case OdDbMLeaderStyle::kMTextContent: {
      OdDbMTextPtr text = mleader->mtext();
      if (text.isNull()) {
        text = OdDbMText::createObject();
        text->setDatabaseDefaults(db, false);
      }
      putInPlane(mleader.get(), text.get());
      OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(mleader->MLeaderStyle().openObject());
      const double s = mleader->scale();
      text->setTextHeight(s < -1e-10 || s > 1e-10 ? mleader->textHeight() * s : mleader->textHeight());
      if (!style.isNull()) {
        OdCmColor colour = style->textColor();
        text->setColor(colour, true);
        if (!style->textStyleId().isNull()) text->setTextStyle(style->textStyleId());
      }
      const OdString defaultText = style.isNull() ? OdString() : style->defaultMText()->contents();
      if (!defaultText.isEmpty()) {
        const CKyString prompt = contentPrompt(io, "Specify text insertion point");
        text->setContents(defaultText);
        int rc;
        {
          CKyQtMTextFirstPointTracker tracker(nullptr, document, content, 0.0, text);
          rc = io->GetPoint(prompt, nullptr, nullptr, content, &tracker, tr("Invalid point input."), false, nullptr);
        }
        if (rc == kResultKeyword || rc == kResultCancel) return rc;
        if (rc != kResultNormal) return kResultNormal;  // no point, no content: nothing is placed
        text->setLocation(content);
        mleader->setMText(text.get());
        content = text->location();
        mleader->setTextLocation(content);
        kept = text;
      } else {
        int rc = executeMText(text, context);
        if (rc != kResultNormal) return rc == kResultKeyword || rc == kResultCancel ? rc : kResultNormal;
        content = text->location();
        // The text box's corner and the text placed there; the text is typed with the line drawn.
        text->setAttachment(OdDbMText::kTopLeft);
        mleader->setTextLocation(content);
        double width = text->width();
        OdDbObjectId textId;
        CKyPreviewMLeaderKyTracker preview(nullptr, document, mleader, database, m_settings.leaderStartOption,
                                           m_settings.leaderStartAngle, m_settings.leaderEndAngle);
        rc = attachMText(mleader, context, width, textId, text, &preview, false);
        if (rc == kResultCancel) return kResultCancel;
        if (rc != kResultError) {
          mleader->setMText(text.get());
          content = text->location();
          mleader->setTextLocation(content);
          kept = text;
        }
      }
      placed = true;
      break;
    }
    case OdDbMLeaderStyle::kBlockContent: {
      const CKyString prompt = contentPrompt(io, "Specify block insertion point");
      const OdDbObjectId block = contentBlock(db, io);
      if (block.isNull()) {
        // The outcome of every order: the line without content. With no content point to start
        // from, it is drawn from its arrowhead, as a content of type none is; the order keywords
        // and the Options stay at its first prompt, so the run is never locked on the missing block.
        if (noLine) return kResultNormal;
        mleader->setContentType(OdDbMLeaderStyle::kNoneContent);
        return arrowHeadFirst(context, mleader);
      }
      CKyElasticQInsertTracker insert(document, block, OdGeScale3d(1, 1, 1), 0.0);
      std::vector<CKyTracker*> trackers{&insert};
      const int rc = io->GetPoint(prompt, nullptr, nullptr, content, nullptr, CKyString(), false, &trackers);
      if (rc == kResultKeyword || rc == kResultCancel) return rc;
      if (rc != kResultNormal) return kResultNormal;
      mleader->setContentType(OdDbMLeaderStyle::kBlockContent);
      m_contentCancelled = false;
      mleader->setBlockPosition(content);
      prepareBlockAttachment(context, mleader);
      if (m_contentCancelled) return kResultCancel;
      mleader->setBlockPosition(content);
      placed = true;
      break;
    }
    case OdDbMLeaderStyle::kToleranceContent: {
      const CKyString prompt = contentPrompt(io, "Specify tolerance insertion point");
      CAssocPointInfo at;
      int rc = GetPoint_Associative(document, prompt, nullptr, tr("Invalid Input."), at, nullptr, nullptr, true);
      if (rc != kResultNormal) return rc == kResultKeyword || rc == kResultCancel ? rc : kResultNormal;
      content = at.point;
      CKyPreviewMLeaderKyTracker preview(nullptr, document, mleader, database, m_settings.leaderStartOption,
                                         m_settings.leaderStartAngle, m_settings.leaderEndAngle);
      OdDbFcfPtr frame = OdDbFcf::createObject();
      frame->setDatabaseDefaults(db, false);
      putInPlane(mleader.get(), frame.get());
      frame->setLocation(content);
      rc = attachTolerance(mleader, context, frame, preview.inputTracker());
      if (rc == kResultCancel) return kResultCancel;
      if (rc != kResultError) {
        writeToleranceData(mleader.get(), frame.get(), content, m_settings.toleranceAttachment);
        if (CKyDbExtension* extension = GetKyDbExtension())
          extension->SetMLeaderTolerance(mleader.get(), frame.get(), m_settings.toleranceAttachment);
      }
      mleader->setToleranceLocation(content);
      placed = true;
      break;
    }
    default: break;
  }
  if (!placed) return kResultNormal;

  if (noLine) {
    // Without a leader line the content alone is the multileader, completed like any other.
    createMLeader(context, mleader, CAssocPointInfo());
    return kResultNormal;
  }
  // The content as given, before its line: what Enter leaves of it when no point is given.
  OdDbMLeaderPtr alone = OdDbMLeader::createObject();
  alone->copyFrom(mleader.get());
  int line = 0;
  mleader->addLeaderLine(content, line);
  OdGePoint3d start = content;
  // Back along the landing by the gap and the landing; without an active landing the line starts at
  // the content point itself. A frame's insertion point is where its line meets it, so without a
  // landing the line ends there, with no gap (a text or block is met on its side, off the point).
  if (mleader->isLandingActive())
    start -= doglegOf(mleader) * CKyMLeaderUtils::landingOffset(mleader.get());
  else if (mleader->contentType() == OdDbMLeaderStyle::kToleranceContent)
    mleader->setLandingGap(0.0);
  mleader->setFirstVertex(line, start);
  mleader->addLastVertex(line, start);
  relayout(mleader);
  const int limit = vertexLimit();
  CAssocPointInfo arrowhead;
  int count = 1;
  bool any = false;
  {
    CKyElasticMLeaderTracker tracker(nullptr, document, mleader, database, kContentFirst, m_settings.leaderStartAngle,
                                     m_settings.leaderEndAngle, limit);
    for (;;) {
      const CKyString prompt = io->BuildPrompt(tr("Specify arrowhead point"));
      OdGePoint3d base;
      if (count == 1) mleader->getLastVertex(line, base);
      else mleader->getVertex(line, 1, base);
      CAssocPointInfo record;
      const int rc = GetPoint_Associative(document, prompt, &base, tr("Invalid Input."), record, nullptr, &tracker, true);
      if (joinsItsBase(rc, record.point, count == 1 ? start : base)) continue;
      if (rc == kResultCancel) return rc;
      // A keyword goes back to the drawing orders; Enter, as a prompt that fails, ends the line at the
      // last point given, with no vertex limit too.
      if (rc == kResultKeyword && !io->LastKeyword().isEmpty()) return rc;
      if (rc != kResultNormal) {
        if (any) mleader->removeFirstVertex(line);
        break;
      }
      arrowhead = record;
      any = true;
      tracker.setValue(record.point);
      keepAssociatedPoint(mleader, line, true, record);
      if (limit != 0 && count == limit - 1) break;
      mleader->addFirstVertex(line, record.point);
      ++count;
    }
  }
  if (!any || vertexCount(mleader, line) < 2) {
    // No point given: the content stays, a multileader without leader lines, as one whose lines
    // were all removed; a content that shows nothing makes no multileader.
    if (showsContent(alone)) createMLeader(context, alone, CAssocPointInfo());
    return kResultNormal;
  }
  relayout(mleader);
  createMLeader(context, mleader, arrowhead);
  (void)kept;
  return kResultNormal;
}

// --- completion ---------------------------------------------------------------------------------------

int CKyCommandMLeader::attachContents(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader,
                                      CAssocPointInfo arrowhead) {
  m_contentCancelled = false;
  switch (mleader->contentType()) {
    case OdDbMLeaderStyle::kBlockContent: prepareBlockAttachment(context, mleader); break;
    case OdDbMLeaderStyle::kToleranceContent: prepareToleranceAttachment(context, mleader); break;
    case OdDbMLeaderStyle::kMTextContent: {
      const int rc = prepareMtextAttachment(context, mleader);
      if (rc == kResultError) return rc;
      if (rc == kResultCancel) m_contentCancelled = true;
      break;
    }
    default: mleader->setContentType(OdDbMLeaderStyle::kNoneContent); break;
  }
  // A cancel in the content's input leaves the drawing as it was.
  if (m_contentCancelled) return kResultCancel;
  createMLeader(context, mleader, arrowhead);
  return kResultNormal;
}

OdDbObjectId CKyCommandMLeader::createMLeader(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader,
                                              CAssocPointInfo arrowhead) {
  CKyDatabase* db = context->GetDocument()->GetDatabase();
  if (mleader->contentType() == OdDbMLeaderStyle::kToleranceContent) createToleranceData(mleader);
  mleader->setOverride(OdDbMLeader::kTextLeftAttachmentType, false);
  mleader->setOverride(OdDbMLeader::kTextRightAttachmentType, false);
  mleader->setOverride(OdDbMLeader::kTextTopAttachmentType, false);
  mleader->setOverride(OdDbMLeader::kTextBottomAttachmentType, false);
  // What the Options did not choose goes back to the style, each on its own.
  if ((m_changedSettings & kChangedLeaderType) == 0) mleader->setOverride(OdDbMLeader::kLeaderLineType, false);
  if ((m_changedSettings & kChangedLanding) == 0) mleader->setOverride(OdDbMLeader::kEnableDogleg, false);
  if ((m_changedSettings & kChangedLandingLength) == 0) mleader->setOverride(OdDbMLeader::kDoglegLength, false);
  relayout(mleader);
  const OdDbObjectId id = GetActiveBlockTableRecord(db)->appendOdDbEntity(mleader.get());
  m_madeOne = true;
  CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
  if (db->getDIMASSOC() == kDimAssocAssociative && !leafId(arrowhead).isNull())
    writeDimAssocML(mleader, CAssocPointInfoArray{arrowhead});
  return id;
}

// --- text content -------------------------------------------------------------------------------------

int CKyCommandMLeader::prepareMtextAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(mleader->MLeaderStyle().openObject());
  OdDbMTextPtr text = mleader->mtext();
  if (text.isNull()) {
    text = OdDbMText::createObject();
    text->setDatabaseDefaults(db, false);
  }
  OdGePoint3d location;
  mleader->getTextLocation(location);
  text->setLocation(location);
  if (!style.isNull()) {
    OdCmColor colour = style->textColor();
    text->setColor(colour, true);
  }
  const double side = doglegOf(mleader).dotProduct(text->direction());
  if (mleader->textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentHorizontal) {
    const int a = text->attachment();
    const int row = a <= 3 ? 0 : a <= 6 ? 1 : 2;
    text->setAttachment(static_cast<OdDbMText::AttachmentPoint>(row * 3 + (side >= 0.0 ? 1 : 3)));
  } else {
    OdGePoint3d end, previous;
    mleader->getLastVertex(0, end);
    mleader->getVertex(0, std::max(0, vertexCount(mleader, 0) - 2), previous);
    OdGeVector3d up = text->normal().crossProduct(text->direction());
    up.normalize(OdGeContext::gTol);
    const double gap = mleader->landingGap();
    // Decided in the multileader's plane: above when the landing end is not below its vertex.
    const bool above = (end - previous).dotProduct(up) >= 0.0;
    text->setAttachment(above ? OdDbMText::kBottomCenter : OdDbMText::kTopCenter);
    text->setLocation(above ? end + up * gap : end - up * gap);
  }
  if (!style.isNull()) {
    if (style->textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentHorizontal) {
      mleader->setTextAttachmentType(style->textAttachmentType(OdDbMLeaderStyle::kLeftLeader), OdDbMLeaderStyle::kLeftLeader);
      mleader->setTextAttachmentType(style->textAttachmentType(OdDbMLeaderStyle::kRightLeader), OdDbMLeaderStyle::kRightLeader);
    } else if (style->textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentVertical) {
      mleader->setTextAttachmentType(style->textAttachmentType(OdDbMLeaderStyle::kTopLeader), OdDbMLeaderStyle::kTopLeader);
      mleader->setTextAttachmentType(style->textAttachmentType(OdDbMLeaderStyle::kBottomLeader), OdDbMLeaderStyle::kBottomLeader);
    }
  }
  mleader->setMText(text.get());
  double width = text->width();
  OdDbObjectId textId;
  if (!style.isNull()) text->setContents(style->defaultMText()->contents());
  int r;
  {
    CKyPreviewMLeaderKyTracker preview(nullptr, document, mleader, OdDbDatabasePtr(db), m_settings.leaderStartOption,
                                       m_settings.leaderStartAngle, m_settings.leaderEndAngle);
    r = attachMText(mleader, context, width, textId, text, &preview, false);
  }
  if (r == kResultError || r == kResultCancel) return r;
  mleader->setContentType(OdDbMLeaderStyle::kMTextContent);
  OdGeVector3d up = text->normal().crossProduct(text->direction());
  up.normalize(OdGeContext::gTol);
  const OdDbMLeaderStyle::TextAttachmentDirection direction =
      style.isNull() ? mleader->textAttachmentDirection() : style->textAttachmentDirection();
  if (direction == OdDbMLeaderStyle::kAttachmentHorizontal) {
    const OdGeVector3d along = text->direction().normal();
    adjustMTextPosition(text, side >= 0.0 ? along : -along);
    OdGePoint3d p = text->location();
    const short t = static_cast<short>(
        mleader->textAttachmentType(side >= 0.0 ? OdDbMLeaderStyle::kLeftLeader : OdDbMLeaderStyle::kRightLeader));
    shiftConnectionPointAttachment(p, up, t, text.get());
    text->setLocation(p);
    mleader->setMText(text.get());
    mleader->setTextLocation(p);
  } else {
    mleader->setTextAttachmentDirection(OdDbMLeaderStyle::kAttachmentVertical);
    const OdGePoint3dArray corners = getMTextExtents(text.get());
    OdGePoint3d end, previous;
    mleader->getLastVertex(0, end);
    mleader->getVertex(0, std::max(0, vertexCount(mleader, 0) - 2), previous);
    const OdGePoint3d p = corners[0] + (corners[1] - corners[0]) * 0.5;
    if ((end - previous).dotProduct(up) >= 0.0) text->setAttachment(OdDbMText::kTopCenter);
    text->setLocation(p);
    mleader->setMText(text.get());
    mleader->setTextLocation(p);
  }
  // A text with fields goes through the completion like any other.
  return r;
}

void CKyCommandMLeader::adjustMTextPosition(OdSmartPtr<OdDbMText> text, OdGeVector3d direction) {
  if (text.isNull()) return;
  const OdGePoint3dArray corners = getMTextExtents(text.get());
  const double w = corners[0].distanceTo(corners[1]);
  const OdDb::TextHorzMode before = text->horizontalMode();
  const CKyString contents(text->contents());
  if (contents.startsWithNoCase(CKyString("{\\pxql;")))
    text->setHorizontalMode(OdDb::kTextLeft);
  else if (contents.startsWithNoCase(CKyString("{\\pxqc;")))
    text->setHorizontalMode(OdDb::kTextCenter);
  else if (contents.startsWithNoCase(CKyString("{\\pxqr;")))
    text->setHorizontalMode(OdDb::kTextRight);
  const OdDb::TextHorzMode after = text->horizontalMode();
  if (after == before) return;
  // The box stays where it was: the location moves by the change of column, left to right along the
  // text's reading direction, whichever side the leader comes from.
  (void)direction;
  const double columns = (static_cast<int>(after) - static_cast<int>(before)) * 0.5;
  text->setLocation(text->location() + text->direction().normal() * (w * columns));
}

void CKyCommandMLeader::shiftConnectionPointAttachment(OdGePoint3d& point, const OdGeVector3d& up, short type,
                                                       const OdDbMText* text) {
  if (!text) return;
  const double h = text->textHeight(), d = text->descent(), H = text->actualHeight();
  double offset = 0.0;
  switch (type) {
    case 1: offset = (h + d) * 0.5; break;
    case 2: offset = H * 0.5; break;
    case 3: offset = H - (h + d) * 0.5; break;
    case 4: offset = H; break;
    case 5: offset = H + std::max(0.2 * h - d, 0.0); break;
    case 6:
    case 8: offset = 0.2 * h <= d ? h + d : h + 0.2 * h; break;
    case 7: offset = h + d; break;
    default: return;
  }
  point += up * offset;
}

OdGePoint3dArray CKyCommandMLeader::getMTextExtents(OdDbMText* text) {
  OdGePoint3dArray b;
  if (text) text->getBoundingPoints(b);
  while (b.size() < 4) b.append(text ? text->location() : OdGePoint3d());
  const double e = b[1].distanceTo(b[0]) - text->actualWidth();
  const OdGeVector3d t = text->direction().normal();
  switch (text->horizontalMode()) {
    case OdDb::kTextLeft:
      b[1] -= t * e;
      b[3] -= t * e;
      break;
    case OdDb::kTextCenter:
      b[1] -= t * (e * 0.5);
      b[3] -= t * (e * 0.5);
      b[0] += t * (e * 0.5);
      b[2] += t * (e * 0.5);
      break;
    case OdDb::kTextRight:
      b[0] += t * e;
      b[2] += t * e;
      break;
    default: break;
  }
  std::swap(b[2], b[3]);
  return b;
}

// --- block and tolerance content ----------------------------------------------------------------------

int CKyCommandMLeader::prepareBlockAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyDatabase* db = context->GetDocument()->GetDatabase();
  CKyUserIO* io = GetKyUserIO(context);
  const OdDbObjectId blockId = contentBlock(db, io);
  if (blockId.isNull()) {
    // No block content: a content of type block without a block would be inconsistent.
    mleader->setContentType(OdDbMLeaderStyle::kNoneContent);
    return kResultNormal;
  }
  mleader->setContentType(OdDbMLeaderStyle::kBlockContent);
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(blockId.openObject());
  mleader->setBlockContentId(blockId);
  mleader->setBlockConnectionType(OdDbMLeaderStyle::kConnectExtents);
  if (!block.isNull() && block->hasAttributeDefinitions() && io) {
    // The values are asked on a copy of the block in a scratch drawing, so the drawing never holds
    // the reference they are asked on.
    CKyDatabasePtr scratch = CKyDatabase::createObject();
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
    OdDbObjectId copyId;
    try {
      mapping->setDestDb(scratch.get());
      OdDbObjectIdArray ids;
      ids.append(blockId);
      db->wblockCloneObjects(ids, scratch->getBlockTableId(), *mapping, OdDb::kDrcReplace, false);
      OdDbIdPair pair(blockId);
      if (mapping->compute(pair) && pair.isCloned()) copyId = pair.value();
    } catch (const OdError&) {
      copyId.setNull();
    }
    if (!copyId.isNull()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(scratch.get(), true);
      reference->setBlockTableRecord(copyId);
      OdCmColor colour = mleader->blockColor();
      reference->setColor(colour, true);
      OdSmartPtr<OdDbBlockTableRecord> space =
          OdDbBlockTableRecord::cast(scratch->GetActiveBlockId().openObject(OdDb::kForWrite));
      space->appendOdDbEntity(reference.get());
      AppendAttributesToBlockRef(reference.get(), copyId);
      const int r = AttDefHandling(reference, io, false, true, context);
      if (r == kResultCancel) {
        // A cancel leaves the drawing as it was.
        m_contentCancelled = true;
        return kResultNormal;
      }
      if (r == kResultNormal) {
        OdDbObjectIteratorPtr values = reference->attributeIterator();
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done() && !values->done(); it->step()) {
          OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(it->entity());
          if (def.isNull() || def->isConstant()) continue;
          OdDbAttributePtr value = OdDbAttribute::cast(values->objectId().openObject());
          if (!value.isNull()) mleader->setBlockAttributeValue(it->objectId(), value.get());
          values->step();
        }
      }
    }
  }
  // Scaled by the ratio of the block's units to the drawing's when both have units.
  const OdDb::UnitsValue bu = block.isNull() ? OdDb::kUnitsUndefined : block->blockInsertUnits();
  const OdDb::UnitsValue du = db->getINSUNITS();
  if (bu != OdDb::kUnitsUndefined && du != OdDb::kUnitsUndefined) {
    const double f = CKyUtils::GetUnitScalingFactor(bu) / CKyUtils::GetUnitScalingFactor(du);
    if (f > 1e-10 && std::isfinite(f)) mleader->setBlockScale(OdGeScale3d(f, f, f));
  }
  placeBesideLanding(mleader.get());
  return kResultNormal;
}

OdDbObjectId CKyCommandMLeader::contentBlock(OdDbDatabase* db, CKyUserIO* io) const {
  const OdDbObjectId block = findBlock(db, m_settings.leaderBlockName);
  if (block.isNull() && io)
    io->ShowMessage(CKyString(tr("Block \"%1\" not found.").qstring().arg(m_settings.leaderBlockName.qstring())));
  return block;
}

OdGeVector3d CKyCommandMLeader::towardsLandingEnd(const OdDbMLeader* mleader) {
  OdGePoint3d end;
  if (mleader->getLastVertex(0, end) != eOk) return OdGeVector3d();
  const OdGeVector3d d = doglegOf(mleader);
  return end + d * CKyMLeaderUtils::landingOffset(mleader) - mleader->connectionPoint(d);
}

void CKyCommandMLeader::placeBesideLanding(OdDbMLeader* mleader) {
  // Scaled or not and whatever its base point. (Content first puts the block at its picked point
  // afterwards.)
  OdGePoint3d at;
  mleader->getBlockPosition(at);
  mleader->setBlockPosition(at + towardsLandingEnd(mleader));
}

int CKyCommandMLeader::prepareToleranceAttachment(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db, false);
  putInPlane(mleader.get(), frame.get());
  OdGePoint3d end;
  mleader->getLastVertex(0, end);
  frame->setLocation(end);
  int rc;
  {
    CKyPreviewMLeaderKyTracker preview(nullptr, document, mleader, OdDbDatabasePtr(db), m_settings.leaderStartOption,
                                       m_settings.leaderStartAngle, m_settings.leaderEndAngle);
    rc = attachTolerance(mleader, context, frame, preview.inputTracker());
  }
  if (rc == kResultCancel) {
    m_contentCancelled = true;
    return kResultNormal;
  }
  if (rc == kResultError) return kResultNormal;
  if (CKyObjectAnnotationContext::IsAnnotative(mleader->MLeaderStyle(), nullptr))
    frame->setDimtxt(frame->dimtxt() / db->GetAnnotationScaleFactor());
  mleader->setContentType(OdDbMLeaderStyle::kToleranceContent);
  mleader->setToleranceLocation(end);
  if (CKyDbExtension* extension = GetKyDbExtension())
    extension->SetMLeaderTolerance(mleader.get(), frame.get(), m_settings.toleranceAttachment);
  // Where the layout keeps the landing end where the user put it, whatever the frame's size, its
  // attachment and the side the line comes from: a frame a landing length beyond the end would have
  // the layout pull the end back by the gap and the landing.
  const OdGePoint3d at = end + towardsLandingEnd(mleader);
  frame->setLocation(at);
  mleader->setToleranceLocation(at);
  return kResultNormal;
}

void CKyCommandMLeader::writeToleranceData(OdDbMLeader* mleader, const OdDbFcf* frame, const OdGePoint3d& location,
                                           OdInt16 attachment) {
  if (!mleader || !frame) return;
  if (OdDbDatabase* db = mleader->database() ? mleader->database() : mleader->MLeaderStyle().database())
    db->newRegApp(L"AcDbMLeaderContent");
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"AcDbMLeaderContent"));
  OdResBufPtr style = OdResBuf::newRb(OdResBuf::kDxfXdHandle);
  style->setObjectId(frame->dimensionStyle());
  OdResBufPtr text = OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, frame->text());
  OdResBufPtr at = OdResBuf::newRb(OdResBuf::kDxfXdXCoord);
  at->setPoint3d(location);
  OdResBufPtr place = OdResBuf::newRb(OdResBuf::kDxfXdInteger16, attachment);
  head->setNext(style.get());
  style->setNext(text.get());
  text->setNext(at.get());
  at->setNext(place.get());
  mleader->setXData(head.get());
}

void CKyCommandMLeader::createToleranceData(OdSmartPtr<OdDbMLeader> mleader) {
  if (mleader->contentType() != OdDbMLeaderStyle::kToleranceContent) return;
  CKyDbExtension* extension = GetKyDbExtension();
  if (!extension) return;
  OdDbFcfPtr frame = extension->GetMLeaderTolerance(mleader.get());
  if (frame.isNull()) return;
  writeToleranceData(mleader.get(), frame.get(), frame->location(), m_settings.toleranceAttachment);
}
