/*
 * Marks the centre of a picked curve with plain lines along the UCS axes. Execute takes the axes
 * and DIMCEN from the document, lets CKyCurvedEntityPick supply the centre and radius, and appends
 * the finished lines to the active block table record. The sign of DIMCEN selects the cross or the
 * four long centre lines, while zero ends the run before a pick is asked for.
 */
#include "KyCommandDimCenter.h"
#include "KyCommandContext.h"
#include "KyCurvedEntityPick.h"
#include "KyDatabase.h"
#include "KyDimMemberTable.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "Ge/GePlane.h"
#include <QCoreApplication>
#include <cmath>

namespace {

// Qt finds a translation by this context together with the source text, so a changed string here
// loses the existing translations.
const char* const kContext = "CKyCommandDimCenter";

OdDbLinePtr markLine(CKyDatabase* database, const OdGePoint3d& start, const OdGePoint3d& end,
                     const OdGeVector3d& normal) {
  OdDbLinePtr line = OdDbLine::createObject();
  // The defaults come first so that the explicit geometry is set last. The line joins the drawing
  // only when the caller appends it.
  line->setDatabaseDefaults(database, true);
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setNormal(normal);
  return line;
}

}  // namespace

CKyCommandDimCenter::CKyCommandDimCenter() = default;

CKyCommandDimCenter::~CKyCommandDimCenter() = default;

const OdString CKyCommandDimCenter::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimCenter>().globalName);
}

const OdString CKyCommandDimCenter::localName() const {
  return CKyString(
      QCoreApplication::translate(kContext, "CENTERMARK", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimCenter::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimCenter>().helpTopic; }

int CKyCommandDimCenter::Execute(CKyCommandContext* context) {
  CKyUserIO* io = context ? GetKyUserIO(context) : nullptr;
  if (!io || !GetActiveKyView(context)) return kResultError;
  CKyDocument* document = context->GetDocument();
  CKyDatabasePtr database = document->GetDatabase();
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  document->GetInputPointManager()->GetUcsPlane().getCoordSystem(origin, xAxis, yAxis);
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);
  const double d = database->getDIMCEN();
  if (d == 0.0) {
    io->ShowMessage(QCoreApplication::translate(kContext, "Center mark is \"None\" in the active dimension style "));
    return kResultNormal;
  }
  OdRxClass* classes[] = {OdDbArc::desc(), OdDbCircle::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                          OdDbBlockReference::desc()};
  CKyCurvedEntityPick pick(CKyCurvedEntityPick::kCenterMark, kContext);
  // The 5 must match the length of classes. A result other than kResultNormal returns before a
  // line exists, so the drawing stays unchanged.
  const int r = pick.run(*this, context, io, classes, 5, nullptr);
  if (r != kResultNormal) return r;
  const OdGeVector3d x1 = xAxis.normal(), y1 = yAxis.normal();
  const OdGePoint3d c = pick.center;
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(database.get());
  if (d > 0.0) {
    // DIMCEN is the full length of each line: with d = 2 and the centre at (10, 5) in the world
    // UCS, this one runs from (9, 5) to (11, 5).
    OdDbLinePtr xLine = markLine(database.get(), c - x1 * d * 0.5, c + x1 * d * 0.5, normal);
    OdDbLinePtr yLine = markLine(database.get(), c - y1 * d * 0.5, c + y1 * d * 0.5, normal);
    space->appendOdDbEntity(xLine);
    space->appendOdDbEntity(yLine);
  } else {
    // A radius of 5 with DIMCEN -1 gives 6, so each of the four lines ends 1 beyond the curve.
    const double length = pick.radius + std::fabs(d);
    for (const OdGeVector3d& v : {x1, -x1, y1, -y1}) {
      OdDbLinePtr line = markLine(database.get(), c, c + v * length, normal);
      space->appendOdDbEntity(line);
    }
  }
  return kResultNormal;
}
