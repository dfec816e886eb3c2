// SETVAR / _SETVARIABLE, _U, UNDO, _ZOOM, _REFRESH / _REDRAW, DUMP, PNGOUT, PIECES and TEXTPIECES.
#include "KyConsole.h"
#include "KyDump.h"
#include "KyPreviewPainter.h"
#include "KySelectionSet.h"
#include "KyShellCommand.h"
#include "KySysVars.h"
#include "KySystemServices.h"
#include "KyView.h"
#include "DbArc.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbText.h"
#include "Ge/GeGbl.h"
#include <cmath>
#include <memory>
#include <QImage>
#include <QPainter>

namespace {

int cmdSetVar(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  for (;;) {
    kySetKeywords(e.io, {});
    CKyString name;
    int rc = e.io->GetString(0, kyPrompt(e.io, "Enter variable name"), CKyString(), name);
    if (rc != kResultNormal) return rc;
    if (KySysVars::Exists(e.document, name)) return KySysVars::Prompt(e.document, name);
    e.io->ShowMessage(CKyString(kyTr("Unknown variable name \"%1\".").arg(name.qstring().toUpper())));
  }
}

// Undoes the newest undo record; false when there is none.
bool undoOne(KyCommandEnv& e) {
  if (!e.db->hasUndo()) return false;
  e.db->undo();
  return true;
}

int cmdU(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  if (undoOne(e)) return kResultNormal;
  e.io->ShowMessage(CKyString(kyTr("Nothing to undo.")));
  return kResultNone;
}

int cmdUndo(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {"_All", "All"});
  int count = 1;
  const int range[2] = {1, 100000};
  int rc = e.io->GetInteger(e.io->BuildPromptInteger(CKyString(kyTr("Enter the number of operations to undo")), &count),
                            &count, count, range);
  kySetKeywords(e.io, {});
  bool all = rc == kResultKeyword && kyIsKeyword(e.io, "_All");
  if (rc == kResultCancel) return rc;
  int undone = 0;
  while ((all || undone < count) && undoOne(e)) ++undone;
  if (undone == 0) e.io->ShowMessage(CKyString(kyTr("Nothing to undo.")));
  return undone > 0 ? kResultNormal : kResultNone;
}

int cmdZoom(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyView* view = e.document->GetActiveView();
  kySetKeywords(e.io, {});
  double ppu = view->GetPixelsPerUnit();
  const double range[2] = {1e-6, 1e6};
  int rc = e.io->GetReal(e.io->BuildPromptReal(CKyString(kyTr("Specify pixels per drawing unit")), &ppu), &ppu, ppu,
                         range);
  if (rc == kResultNormal) view->SetPixelsPerUnit(ppu);
  return rc == kResultKeyword ? kResultNormal : rc;
}

int cmdRefresh(CKyCommandContext*) { return kResultNormal; }

// PNGOUT file [width height]: the active space as a picture, drawn by the host's preview painter.
// The size is read only from words left on the command line; 800 by 600 pixels otherwise.
int cmdPngOut(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  CKyString file;
  int rc = e.io->GetString(1, kyPrompt(e.io, "Enter file name"), CKyString(), file);
  file.trim();
  if (rc != kResultNormal) return rc;
  int size[2] = {800, 600};
  const char* prompts[2] = {"Specify image width", "Specify image height"};
  const int range[2] = {1, 10000};
  for (int i = 0; i < 2 && KyConsole().Input().HasAnswers(); ++i) {
    rc = e.io->GetInteger(e.io->BuildPromptInteger(CKyString(kyTr(prompts[i])), &size[i]), &size[i], size[i], range);
    if (rc == kResultCancel) return rc;
  }
  if (!kyWritePicture(e.db, file.qstring(), size[0], size[1])) {
    e.io->ShowMessage(CKyString(kyTr("Cannot write \"%1\".").arg(file.qstring())));
    return kResultError;
  }
  e.io->ShowMessage(CKyString(kyTr("%1 x %2 pixels written to \"%3\".").arg(size[0]).arg(size[1]).arg(file.qstring())));
  return kResultNormal;
}

}  // namespace

bool kyWritePicture(CKyDatabase* db, const QString& file, int width, int height) {
  CKyPreviewPainter painter;
  painter.AddSpace(db->GetActiveBlockId());
  QImage image(width, height, QImage::Format_RGB32);
  {
    QPainter p(&image);
    painter.Paint(p, image.rect());
  }
  return image.save(file, "PNG");
}

namespace {

int cmdDump(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.db) return kResultError;
  CKyCommandLine* line = GetKySystemServices()->GetCommandLine();
  KyConsole().PrintLine(QString::fromStdString(kyDumpForScript(e.db, line ? &line->CommandRuns() : nullptr)));
  return kResultNormal;
}

// Rounded as the dump rounds, so a value that is 0 up to rounding shows as 0.
QString numberText(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  return QString::number(r == 0.0 ? 0.0 : r, 'g', 12);
}

QString pointText(const OdGePoint3d& p) {
  return QStringLiteral("%1,%2,%3").arg(numberText(p.x), numberText(p.y), numberText(p.z));
}

// The pieces the picked object draws; a result other than kResultNormal when nothing that draws
// was picked.
int explodePicked(CKyCommandContext* ctx, OdRxObjectPtrArray& pieces) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  OdGePoint3d at;
  bool picked = false;
  int rc = e.io->Entsel(kyPrompt(e.io, "Select object"), set.get(), 0, at, picked);
  if (rc != kResultNormal) return rc;
  OdDbEntityPtr entity = OdDbEntity::cast(set->GetFirstId().openObject().get());
  if (entity.isNull()) return kResultError;
  // A single-line text draws itself, whole.
  if (OdDbText::cast(entity.get()).get()) {
    pieces.append(OdRxObjectPtr(entity.get()));
    return kResultNormal;
  }
  if (entity->explode(pieces) != eOk) return kResultError;
  return kResultNormal;
}

// What the picked object draws, piece by piece: its lines with their ends, its arcs with their
// ends, and the class of every other piece. Shows where a dimension's breaks left their gaps.
int cmdPieces(CKyCommandContext* ctx) {
  OdRxObjectPtrArray pieces;
  const int rc = explodePicked(ctx, pieces);
  if (rc != kResultNormal) return rc;
  for (const OdRxObjectPtr& piece : pieces) {
    if (OdDbLinePtr line = OdDbLine::cast(piece.get())) {
      KyConsole().PrintLine(QStringLiteral("Line %1 to %2").arg(pointText(line->startPoint()), pointText(line->endPoint())));
    } else if (OdDbArcPtr arc = OdDbArc::cast(piece.get())) {
      OdGePoint3d from, to;
      arc->getStartPoint(from);
      arc->getEndPoint(to);
      KyConsole().PrintLine(QStringLiteral("Arc %1 to %2").arg(pointText(from), pointText(to)));
    } else {
      KyConsole().PrintLine(QString::fromWCharArray(piece->isA()->name().c_str()));
    }
  }
  return kResultNormal;
}

// The mask behind a text, as TEXTPIECES names it: none, the background, or its colour.
QString maskText(const OdDbMText& text) {
  if (!text.backgroundFillOn()) return QString();
  if (text.useBackgroundColorOn()) return QStringLiteral(" mask background");
  return QStringLiteral(" mask %1").arg(QString::fromWCharArray(text.getBackgroundFillColor().colorNameForDisplay().c_str()));
}

// How a text reads when it does not read along +X seen from +Z: its direction, and its normal when
// that is not +Z (a text turned over reads from behind).
QString readingText(const OdGeVector3d& direction, const OdGeVector3d& normal) {
  QString out;
  if (!direction.isEqualTo(OdGeVector3d::kXAxis, OdGeTol(1e-9)))
    out += QStringLiteral(" reading %1").arg(pointText(OdGePoint3d::kOrigin + direction));
  if (!normal.isEqualTo(OdGeVector3d::kZAxis, OdGeTol(1e-9)))
    out += QStringLiteral(" normal %1").arg(pointText(OdGePoint3d::kOrigin + normal));
  return out;
}

// The texts the picked object draws, with their contents, height and place (and their mask and how
// they read): shows that a changed style variable redrew a dimension's block, and which way a text
// reads after a transform.
int cmdTextPieces(CKyCommandContext* ctx) {
  OdRxObjectPtrArray pieces;
  const int rc = explodePicked(ctx, pieces);
  if (rc != kResultNormal) return rc;
  auto print = [](const OdString& contents, double height, const OdGePoint3d& at, const QString& more) {
    KyConsole().PrintLine(QStringLiteral("Text \"%1\" height %2 at %3%4")
                              .arg(QString::fromWCharArray(contents.c_str()), numberText(height), pointText(at), more));
  };
  for (const OdRxObjectPtr& piece : pieces) {
    if (OdDbMTextPtr text = OdDbMText::cast(piece.get()))
      print(text->contents(), text->textHeight(), text->location(),
            maskText(*text) + readingText(text->direction(), text->normal()));
    else if (OdDbTextPtr text = OdDbText::cast(piece.get())) {
      const OdGeVector3d x = odgeArbitraryXAxis(text->normal()), y = text->normal().crossProduct(x);
      print(text->textString(), text->height(), text->position(),
            readingText(x * std::cos(text->rotation()) + y * std::sin(text->rotation()), text->normal()));
    }
  }
  return kResultNormal;
}

}  // namespace

std::vector<OdSmartPtr<CKyShellCommand>> kyUtilityCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SETVAR", cmdSetVar)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SETVARIABLE", cmdSetVar)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("U", cmdU, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("UNDO", cmdUndo, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ZOOM", cmdZoom)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("REFRESH", cmdRefresh, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("REDRAW", cmdRefresh, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("DUMP", cmdDump, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("PNGOUT", cmdPngOut, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("PIECES", cmdPieces, OdEdCommand::kNoUndoMarker)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("TEXTPIECES", cmdTextPieces, OdEdCommand::kNoUndoMarker)),
  };
}
