/*
 * Builds the prompt lines shown to the user and routes angle and distance requests to shared input
 * calls. The typed BuildPrompt variants turn a default into text, using the units formatter for
 * angles, lengths and points, and hand it to ComposePrompt, which adds the keyword list and the
 * default. The list comes from m_keywords, so SetKeywords has to run before the prompt is built.
 * The Get overloads pass their prompt on as given.
 */
#include "KyUserIO.h"
#include "KyDatabase.h"
#include "KyKeywordMatch.h"

CKyUserIO::~CKyUserIO() = default;

// Replaces the earlier keywords instead of adding to them. ComposePrompt reads the array on each
// run, so a prompt already built keeps its old list.
void CKyUserIO::SetKeywords(int flags, const CKyKeywordArray& keywords) {
  m_keywordFlags = flags;
  m_keywords = keywords;
}

const CKyUnitsFormatter& CKyUserIO::Formatter() const {
  // Static because a reference to it is returned; a plain local would be gone before the caller
  // used it. It covers a null from GetUnitsFormatter.
  static const CKyUnitsFormatter kNoDrawing;
  const CKyUnitsFormatter* f = GetUnitsFormatter();
  return f ? *f : kNoDrawing;
}

// Joins message, keyword list and bracketed default with one space between them, and none in front
// when the message is empty. The message "Radius: " with no keywords or hint and the default "2.5"
// gives "Radius <2.5>".
CKyString CKyUserIO::ComposePrompt(const CKyString& message, const CKyString* shownDefault) const {
  // Strips trailing blanks and colons in any mix, as the list and default would otherwise follow
  // the colon. A message of colons alone ends up empty.
  QString text = message.qstring();
  while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(':'))) text.chop(1);
  CKyString list = KyKeywords::bracketList(m_keywords);
  if (!list.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + list.qstring();
  // A default passed in wins over the Enter hint, even an empty one, which would show as "<>".
  // BuildPromptText therefore turns an empty default into null, so the hint can still appear.
  const CKyString* shown = shownDefault ? shownDefault : (m_enterHint.isEmpty() ? nullptr : &m_enterHint);
  if (shown) text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("<%1>").arg(shown->qstring());
  return CKyString(text);
}

CKyString CKyUserIO::FormatAngleText(double radians) const { return Formatter().FormatDrawingAngle(radians); }

CKyString CKyUserIO::FormatDistanceText(double value) const { return Formatter().FormatDrawingLength(value); }

CKyString CKyUserIO::FormatRealText(double value) const { return CKyString(QString::number(value, 'g', 12)); }

CKyString CKyUserIO::FormatPointText(const OdGePoint3d& p) const {
  const CKyUnitsFormatter& f = Formatter();
  // This form of arg fills the three places in one pass, so a percent sign in one coordinate's
  // text is not taken for a place marker.
  return CKyString(QStringLiteral("%1,%2,%3")
                       .arg(f.FormatDrawingLength(p.x).qstring(), f.FormatDrawingLength(p.y).qstring(),
                            f.FormatDrawingLength(p.z).qstring()));
}

CKyString CKyUserIO::BuildPrompt(const CKyString& message) const { return ComposePrompt(message, nullptr); }

CKyString CKyUserIO::BuildPromptText(const CKyString& message, const CKyString* defaultText) const {
  return ComposePrompt(message, defaultText && !defaultText->isEmpty() ? defaultText : nullptr);
}

CKyString CKyUserIO::BuildPromptText(const CKyString& message, const CKyString& defaultText) const {
  return BuildPromptText(message, &defaultText);
}

CKyString CKyUserIO::BuildPromptAngle(const CKyString& message, const double* defaultAngle, const void*) const {
  // Only a null pointer means no default; an angle of 0 is still formatted and shown.
  if (!defaultAngle) return ComposePrompt(message, nullptr);
  CKyString shown = FormatAngleText(*defaultAngle);
  return ComposePrompt(message, &shown);
}

CKyString CKyUserIO::BuildPromptPoint(const CKyString& message, const OdGePoint3d* defaultPoint) const {
  if (!defaultPoint) return ComposePrompt(message, nullptr);
  CKyString shown = FormatPointText(*defaultPoint);
  return ComposePrompt(message, &shown);
}

CKyString CKyUserIO::BuildPromptReal(const CKyString& message, const double* defaultValue) const {
  if (!defaultValue) return ComposePrompt(message, nullptr);
  CKyString shown = FormatRealText(*defaultValue);
  return ComposePrompt(message, &shown);
}

CKyString CKyUserIO::BuildPromptDistance(const CKyString& message, const double* defaultValue) const {
  if (!defaultValue) return ComposePrompt(message, nullptr);
  CKyString shown = FormatDistanceText(*defaultValue);
  return ComposePrompt(message, &shown);
}

CKyString CKyUserIO::BuildPromptInteger(const CKyString& message, const int* defaultValue) const {
  if (!defaultValue) return ComposePrompt(message, nullptr);
  CKyString shown(QString::number(*defaultValue));
  return ComposePrompt(message, &shown);
}

CKyString CKyUserIO::BuildPromptOptions(const CKyString* defaultKeyword, const CKyString& message) const {
  return BuildPromptText(message, defaultKeyword);
}

// Both parameters have the same type, default first here but message first in BuildPromptKeyword,
// so swapped arguments would still compile.
CKyString CKyUserIO::BuildPromptOptions(const CKyString& defaultKeyword, const CKyString& message) const {
  return BuildPromptText(message, &defaultKeyword);
}

CKyString CKyUserIO::BuildPromptKeyword(const CKyString& message, const CKyString* defaultKeyword) const {
  return BuildPromptText(message, defaultKeyword);
}

CKyString CKyUserIO::BuildPromptKeyword(const CKyString& message, const CKyString& defaultKeyword) const {
  return BuildPromptText(message, &defaultKeyword);
}

int CKyUserIO::GetOrientation(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                              double& result, CKyEdInputTracker* inputTracker, const CKyString& invalidInput) {
  return GetAngleValue(AngleKind::kOrientation, prompt, defaultAngle, basePoint, result, inputTracker, invalidInput);
}

// The unnamed pointer and three integers are dropped, so the result is that of the shorter
// overload.
int CKyUserIO::GetOrientation(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                              double& result, const void*, CKyEdInputTracker* inputTracker,
                              const CKyString& invalidInput, int, int, int) {
  return GetAngleValue(AngleKind::kOrientation, prompt, defaultAngle, basePoint, result, inputTracker, invalidInput);
}

int CKyUserIO::GetAngle(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                        double& result, CKyEdInputTracker* inputTracker, const CKyString& invalidInput) {
  return GetAngleValue(AngleKind::kAngle, prompt, defaultAngle, basePoint, result, inputTracker, invalidInput);
}

int CKyUserIO::GetAngle(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                        double& result, const void*, CKyEdInputTracker* inputTracker, const CKyString& invalidInput,
                        int, int, int) {
  return GetAngleValue(AngleKind::kAngle, prompt, defaultAngle, basePoint, result, inputTracker, invalidInput);
}

int CKyUserIO::GetDistance(const CKyString& prompt, const double*, const OdGePoint3d* basePoint, double& result,
                           CKyEdInputTracker* inputTracker, const CKyString& invalidInput) {
  return GetDistanceValue(prompt, basePoint, result, inputTracker, invalidInput);
}

int CKyUserIO::GetDistance(const CKyString& prompt, const double*, const OdGePoint3d* basePoint, double& result,
                           const void*, CKyEdInputTracker* inputTracker, const CKyString& invalidInput, int, int,
                           int) {
  return GetDistanceValue(prompt, basePoint, result, inputTracker, invalidInput);
}
