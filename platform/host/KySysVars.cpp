/*
 * Reads and writes named variables as text, trying three stores in a fixed order: the host
 * settings, then the DIMLAYER name kept by the drawing database, then the variables that have a
 * descriptor. Host settings answer without a document, while the other two need its database.
 * SetFromText turns typed text into a typed result buffer through valueOf, and ValueText does the
 * reverse through textOf. Prompt joins both in a loop, showing the current text and passing each
 * answer to SetFromText until one is accepted or the input ends otherwise.
 */
#include "KySysVars.h"
#include "DbSysVarDesc.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyScript.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "ResBuf.h"
#include <QCoreApplication>
#include <cmath>

namespace {

// Radians in one degree. Angles are stored in radians but typed and shown in degrees, so input
// multiplies by this and output divides by it.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
const CKyString kDimLayer("DIMLAYER");

QString tr(const char* text) { return QCoreApplication::translate("KySysVars", text); }

CKyHostAppServices* settings() { return GetKySystemServices()->GetHostAppServices(); }

// Twelve significant digits keep binary noise out of the text, so 0.1 shows as 0.1. A value with
// more digits is shown rounded, and typing that text back stores the rounded number.
QString numberText(double v) { return QString::number(v, 'g', 12); }

QString colorText(const OdCmColor& c) { return CKyString(c.colorNameForDisplay()).qstring(); }

// Accepts BYLAYER, BYBLOCK, an index from 0 to 256, or three components such as 255,128,0. The
// color is written only when the whole text has been accepted, so a false result leaves the
// caller's value alone.
bool parseColorText(const QString& text, OdCmColor& color) {
  if (text.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
    color.setColorIndex(256);
    return true;
  }
  if (text.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0) {
    color.setColorIndex(0);
    return true;
  }
  int index = 0;
  // A number out of range is not refused here but falls through to the split below, where 300
  // yields one part instead of three and fails.
  if (KyScript::parseInteger(text, index) && index >= 0 && index <= 256) {
    color.setColorIndex(static_cast<OdInt16>(index));
    return true;
  }
  QStringList rgb = text.split(QLatin1Char(','));
  int c[3];
  if (rgb.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!KyScript::parseInteger(rgb[i].trimmed(), c[i]) || c[i] < 0 || c[i] > 255) return false;
  color.setRGB(static_cast<OdUInt8>(c[0]), static_cast<OdUInt8>(c[1]), static_cast<OdUInt8>(c[2]));
  return true;
}

// The typed text as a value of the variable's type; null when it does not read as one.
OdResBufPtr valueOf(int type, const QString& text) {
  switch (OdDxfCode::_getType(type)) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32: {
      int v = 0;
      if (!KyScript::parseInteger(text, v)) return OdResBufPtr();
      OdResBufPtr rb = OdResBuf::newRb(type);
      // The number is stored without a range check against the narrower integer types; the only
      // test made here is that the text reads as an integer.
      rb->setInt64(v);
      return rb;
    }
    case OdDxfCode::Double:
    case OdDxfCode::Angle: {
      // Sizes beyond the drawing's reach (a DIMASZ of 1e308) would put what is built with them
      // there too, where coordinates overflow.
      double v = 0.0;
      if (!KyScript::parseNumber(text, v) || std::fabs(v) > KyScript::kReach) return OdResBufPtr();
      // The reach test above applies to the number as typed, before conversion. For kRtAngle, 90
      // is then stored as about 1.5708.
      return OdResBuf::newRb(type, type == OdResBuf::kRtAngle ? v * kDegree : v);
    }
    case OdDxfCode::Point: {
      KyScript::PointInput p;
      // Only absolute coordinates are accepted, because no base point is available here to resolve
      // another form against.
      if (!KyScript::parsePoint(text, p) || p.form != KyScript::PointInput::Form::kAbsolute) return OdResBufPtr();
      if (std::fabs(p.x) > KyScript::kReach || std::fabs(p.y) > KyScript::kReach || std::fabs(p.z) > KyScript::kReach)
        return OdResBufPtr();
      return OdResBuf::newRb(type, OdGePoint3d(p.x, p.y, p.z));
    }
    case OdDxfCode::Color: {
      OdCmColor c;
      if (!parseColorText(text, c)) return OdResBufPtr();
      OdResBufPtr rb = OdResBuf::newRb(type);
      rb->setColor(c);
      return rb;
    }
    default:
      // Remaining types take the text as it stands, so this branch does not refuse anything, not
      // even empty text.
      return OdResBuf::newRb(type, CKyString(text).toOdString());
  }
}

// Counterpart of valueOf, choosing the format from the buffer's own type. A null buffer gives
// empty text.
QString textOf(const OdResBuf* rb) {
  if (!rb) return QString();
  switch (OdDxfCode::_getType(rb->restype())) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
      return QString::number(rb->getInt64());
    case OdDxfCode::Double:
      return numberText(rb->getDouble());
    case OdDxfCode::Angle:
      return numberText(rb->getDouble() / kDegree);
    case OdDxfCode::Point: {
      OdGePoint3d p = rb->getPoint3d();
      return QStringLiteral("%1,%2,%3").arg(numberText(p.x), numberText(p.y), numberText(p.z));
    }
    case OdDxfCode::Color:
      return colorText(rb->getColor());
    default:
      return CKyString(rb->getString()).qstring();
  }
}

CKyDatabase* databaseOf(CKyDocument* document) { return document ? document->GetDatabase() : nullptr; }

}  // namespace

namespace KySysVars {

bool Exists(CKyDocument* document, const CKyString& name) {
  if (name.isEmpty()) return false;
  // Settings are tested before the database, so they exist even when no document is open.
  if (settings()->IsSetting(name)) return true;
  if (!databaseOf(document)) return false;
  return name.equalNoCase(kDimLayer) || odDbSysVarDesc(name.toOdString()) != nullptr;
}

CKyString ValueText(CKyDocument* document, const CKyString& name) {
  if (settings()->IsSetting(name)) return CKyString(QString::number(settings()->GetSetting(name)));
  CKyDatabase* db = databaseOf(document);
  if (!db) return CKyString();
  // An unset dimension layer is shown as a dot, which keeps it apart from the empty text returned
  // when there is no database.
  if (name.equalNoCase(kDimLayer)) return db->GetDimLayerName().isEmpty() ? CKyString(".") : db->GetDimLayerName();
  OdResBufPtr rb = db->getSysVar(name.toOdString());
  return CKyString(textOf(rb.get()));
}

// Failures inside the block are thrown as OdError and end in the single handler below, which turns
// them into one message and false. On success, error is left untouched.
bool SetFromText(CKyDocument* document, const CKyString& name, const CKyString& text, CKyString& error) {
  QString t = text.qstring().trimmed();
  try {
    if (settings()->IsSetting(name)) {
      int v = 0;
      // The 16-bit range has to be tested before the cast. Otherwise 65537 would wrap to 1 and
      // pass the setting's own limits as a valid value.
      if (!KyScript::parseInteger(t, v) || v < -32768 || v > 32767) throw OdError_InvalidSysvarValue(name);
      settings()->SetSetting(name, static_cast<OdInt16>(v));
      return true;
    }
    CKyDatabase* db = databaseOf(document);
    if (!db) throw OdError(eNoDatabase);
    if (name.equalNoCase(kDimLayer)) {
      db->SetDimLayerName(CKyString(t));
      return true;
    }
    const OdDbSysVarDesc* desc = odDbSysVarDesc(name.toOdString());
    if (!desc) throw OdError(eKeyNotFound);
    OdResBufPtr value = valueOf(desc->type(), t);
    if (value.isNull()) throw OdError_InvalidSysvarValue(name);
    db->setSysVar(name.toOdString(), value.get());
    return true;
  } catch (const OdError&) {
    // Both texts go in with one call to arg, so a typed %1 or %2 is shown literally instead of
    // being taken as a placeholder.
    error = CKyString(tr("Invalid value for %1: %2").arg(name.qstring().toUpper(), t));
    return false;
  }
}

int Prompt(CKyDocument* document, const CKyString& name, CKyUserIO* io) {
  if (!io && document) io = document->GetUserIO();
  if (!io) return kResultError;
  CKyString upper = name;
  upper.makeUpper();
  // Clears the keywords left by an earlier prompt, so they do not apply to this one.
  io->SetKeywords(0, CKyKeywordArray());
  // Read once before the loop, since a refused answer leaves the variable unchanged and the same
  // text can be offered again.
  CKyString current = ValueText(document, upper);
  for (;;) {
    CKyString answer;
    int rc = io->GetString(1, io->BuildPromptText(CKyString(tr("Enter new value for %1").arg(upper.qstring())), &current),
                           CKyString(), answer);
    // Any result other than a plain string ends the prompt without setting anything, and the
    // caller receives that code unchanged.
    if (rc != kResultNormal) return rc;
    CKyString error;
    if (SetFromText(document, upper, answer, error)) return kResultNormal;
    io->ShowMessage(error);
  }
}

}  // namespace KySysVars
