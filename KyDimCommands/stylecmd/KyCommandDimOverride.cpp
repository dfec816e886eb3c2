/*
 * Runs a dialogue that gathers dimension variable values in a map and then writes them onto picked
 * objects. Execute reads variable names; for a known one AutoPrompt fetches the drawing's value,
 * askByType puts the question that fits its type, and the host's validator decides whether the
 * answer counts. Enter at the name prompt leads to applyStep, the clear keyword to clearStep, and
 * both pick their objects through getSelection. The map lives for one run, so a cancelled run
 * leaves the objects as they were.
 */
#include "KyCommandDimOverride.h"
#include "KyDimMemberTable.h"
#include "KyDimVariables.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySelectionSet.h"
#include "KySetVarValidator.h"
#include "KyUserIO.h"
#include "DbDatabase.h"
#include "DbDimStyleTableRecord.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "DbSysVarDesc.h"
#include "ResBuf.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimOverride";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

CKyDatabase* databaseOf(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

// Gives the flag word that AutoPrompt passes to SetKeywords for a validator type; a type not
// listed gets 0, so no flags.
int inputFlagsOf(int validatorType) {
  switch (validatorType) {
    case 3: return 4;
    case 4: return 7;
    case 32: return 2;
    default: return 0;
  }
}

// The on/off prompt: 0 or 1, or the keywords ON and OFf. Enter, like any prompt that ends without
// an answer, gives nothing, so the object's own state is not overwritten by the drawing's.
int askOnOff(CKyUserIO* io, const CKyString& message, OdResBuf* pass, OdResBuf* working) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_ON"), trOption("ON"));
  keywords.push_back(CKyString("_OFf"), trOption("OFf"));
  io->SetKeywords(0, keywords);
  // The default comes from pass, which AutoPrompt has made a boolean even where working holds an
  // integer.
  const int shown = pass->getBool() ? 1 : 0;
  const int range[2] = {0, 1};
  bool on = shown != 0;
  for (;;) {
    int answer = 0;
    const int rc = io->GetInteger(io->BuildPromptInteger(message, &shown), &shown, answer, range, nullptr,
                                  CKyString(), nullptr);
    CKyString keyword;
    if (rc == kResultKeyword) io->GetLastKeyword(keyword);
    if (rc == kResultKeyword && !keyword.isEmpty()) {
      // Two keywords are offered, so whatever is not _ON counts as off.
      on = keyword.compare(CKyString("_ON")) == 0;
    } else if (rc == kResultNormal) {
      // A working value of boolean type takes 0 or 1 and nothing else, so another number asks
      // again.
      if (working->restype() == OdResBuf::kDxfBool && answer != 0 && answer != 1) continue;
      on = answer == 1;
    } else {
      // Neither a keyword nor a number came: the result goes back and working stays as it was.
      return rc;
    }
    break;
  }
  // working keeps its own type: a boolean gets the flag itself, another type gets 1 or 0 as a
  // 16-bit integer.
  if (working->restype() == OdResBuf::kDxfBool)
    working->setBool(on);
  else
    working->setInt16(on ? 1 : 0);
  return kResultNormal;
}

// One prompt by the pass value's type; an accepted answer goes into the working value. Integers are
// kept at full width, so the validator judges the whole answer against the variable's own range.
int askByType(CKyUserIO* io, const CKyString& message, OdResBuf* pass, OdResBuf* working, const int* rangeInt,
              const double* rangeDouble, const int* range16, bool& known) {
  // Turned off in the default branch alone, so the caller can tell a type that has no prompt from
  // a prompt that failed.
  known = true;
  static const double kRealRange[2] = {-1e100, 1e100};
  static const int kInt8Range[2] = {-128, 127};
  const CKyString noMessage;
  switch (pass->restype()) {
    case OdResBuf::kRtDouble: {
      const double current = working->getDouble();
      double answer = 0.0;
      const int rc = io->GetReal(io->BuildPromptReal(message, &current), &current, answer,
                                 rangeDouble ? rangeDouble : kRealRange, nullptr, noMessage, nullptr);
      if (rc == kResultNormal) working->setDouble(answer);
      return rc;
    }
    case OdResBuf::kRtShort:
    case OdResBuf::kDxfInt8:
    case OdResBuf::kRtLong: {
      const int current = static_cast<int>(working->getInt64());
      const int* range = rangeInt;
      // The validator's range comes first. Without one a short uses range16 and an 8-bit integer
      // -128 to 127, while a long goes to the prompt without limits.
      if (!range && pass->restype() == OdResBuf::kRtShort) range = range16;
      if (!range && pass->restype() == OdResBuf::kDxfInt8) range = kInt8Range;
      int answer = 0;
      const int rc = io->GetInteger(io->BuildPromptInteger(message, &current), &current, answer, range, nullptr,
                                    noMessage, nullptr);
      if (rc == kResultNormal) working->setInt64(answer);
      return rc;
    }
    case OdResBuf::kRtAngle:
    case OdResBuf::kRtOrient: {
      const double current = working->getDouble();
      double answer = 0.0;
      const CKyString prompt = io->BuildPromptAngle(message, &current, nullptr);
      const int rc = pass->restype() == OdResBuf::kRtAngle
                         ? io->GetAngle(prompt, &current, nullptr, answer, nullptr, nullptr, noMessage, 0, 0, 0)
                         : io->GetOrientation(prompt, &current, nullptr, answer, nullptr, nullptr, noMessage, 0, 0, 0);
      if (rc == kResultNormal) working->setDouble(answer);
      return rc;
    }
    case OdResBuf::kRtPoint:
    case OdResBuf::kRt3dpoint: {
      const bool flat = pass->restype() == OdResBuf::kRtPoint;
      OdGePoint3d current = working->getPoint3d();
      // A 2D point has no height, so the default gets z 0 here and the answer's z is dropped on
      // storing.
      if (flat) current.z = 0.0;
      OdGePoint3d answer;
      const int rc = io->GetPoint(io->BuildPromptPoint(message, &current), &current, nullptr, answer, nullptr,
                                  noMessage, false, nullptr, nullptr);
      if (rc == kResultNormal) {
        if (flat)
          working->setPoint2d(OdGePoint2d(answer.x, answer.y));
        else
          working->setPoint3d(answer);
      }
      return rc;
    }
    case OdResBuf::kRtString: {
      // The current text is the default, which Enter takes; "." gives no text.
      const CKyString current(working->getString());
      CKyString answer;
      const int rc = io->GetString(1, io->BuildPromptText(message, &current), current, answer, nullptr, nullptr);
      if (rc == kResultNormal) working->setString(answer.toOdString());
      return rc;
    }
    case OdResBuf::kRtColor: {
      // GetColor works on this copy, so working keeps its colour unless the choice is accepted.
      OdCmColor color = working->getColor();
      const int rc = GetColor(io, color, true, true, message, true);
      if (rc == kResultNormal) working->setColor(color);
      return rc;
    }
    case OdResBuf::kDxfBool:
      return askOnOff(io, message, pass, working);
    default:
      known = false;
      return kResultError;
  }
}

// Null gives false, so the callers need no separate check for an object that did not open.
bool isDimension(const OdDbObject* object) { return object && object->isKindOf(OdDbDimension::desc()); }
bool isLeader(const OdDbObject* object) { return object && object->isKindOf(OdDbLeader::desc()); }

}  // namespace

CKyCommandDimOverride::CKyCommandDimOverride() = default;

CKyCommandDimOverride::~CKyCommandDimOverride() = default;

const OdString CKyCommandDimOverride::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimOverride>().globalName);
}

const OdString CKyCommandDimOverride::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "OVERRIDEDIMENSIONSTYLE", kNameComment));
}

int CKyCommandDimOverride::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimOverride>().helpTopic; }

// The loop ends by Enter, the clear keyword or a cancel; other results ask again. A cancel at the
// name or at a value drops what was gathered, since nothing is written before applyStep.
int CKyCommandDimOverride::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;

  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Clear overrides"), trOption("Clear overrides"));
  DimOverrideMap values;
  CKyString typed;
  for (;;) {
    io->SetKeywords(0, keywords);
    const CKyString prompt = io->BuildPrompt(tr("Specify dimension variable"));
    const int rc = io->GetString(0, prompt, CKyString(), typed, nullptr, nullptr);
    if (rc == kResultKeyword) {
      CKyString keyword;
      io->GetLastKeyword(keyword);
      // An empty keyword is a plain Enter: the list of variables is complete.
      if (keyword.isEmpty()) return applyStep(context, values);
      if (keyword.equalNoCase(CKyString("_CLEAR"))) return clearStep(context);
      continue;
    }
    if (rc == kResultCancel) return kResultCancel;
    if (rc != kResultNormal) continue;
    // An unknown name is passed over without a message and the name prompt comes again.
    if (const CKyDimVariable* variable = FindDimVariable(typed)) {
      CKyResBufVariant value;
      const int valueResult = AutoPrompt(context, io, variable->promptName().toOdString(), value);
      if (valueResult == kResultCancel) return kResultCancel;
      // A variable named again keeps its first value.
      if (valueResult == kResultNormal) values.emplace(variable->key(), value);
    }
    // Clear overrides is offered until a name has been typed, known or not; after that the prompt
    // serves for further names and Enter.
    keywords.clear();
  }
}

// Works on two buffers: working holds the value that is validated and returned, pass is a copy
// whose type decides which question is asked. A name without a descriptor or a value, or a context
// without a drawing, gives kResultError before anything is asked.
int CKyCommandDimOverride::AutoPrompt(CKyCommandContext* context, CKyUserIO* io, const OdString& name,
                                      CKyResBufVariant& value) {
  if (!context || !io) return kResultError;
  const CKySetVarValidator* validator = CKySetVarValidator::GetValidator();
  const CKyString key(name);
  const int* rangeInt = validator->GetRangeInt(key);
  const double* rangeDouble = validator->GetRangeDouble(key);
  const int validatorType = validator->GetType(key);
  const int inputFlags = inputFlagsOf(validatorType);
  const CKyString message = tr("Specify new value for dimension variable");

  const OdDbSysVarDesc* desc = odDbSysVarDesc(name);
  CKyDatabase* db = databaseOf(context);
  if (!desc || !db) return kResultError;
  OdResBufPtr working = desc->getValue(db);
  if (working.isNull()) return kResultError;
  // Validator type 5 narrows a short to 0 and 1, other types get the full 16-bit range. askByType
  // falls back on it when the validator has no integer range.
  const int range16[2] = {validatorType == 5 ? 0 : -32768, validatorType == 5 ? 1 : 32767};

  for (;;) {
    // Every pass: the on/off prompt of a refused pass leaves its keywords behind.
    io->SetKeywords(inputFlags, CKyKeywordArray());
    // Read before the hook, because the hook may change the type of working; a boolean that comes
    // out as an integer must still be asked as on or off.
    const int type = working->restype();
    desc->hook(db, working.get(), false);
    OdResBufPtr pass = OdResBuf::newRb();
    pass->copyFrom(working.get());
    if (type == OdResBuf::kDxfBool && pass->restype() != OdResBuf::kDxfBool) {
      pass->setRestype(OdResBuf::kDxfBool);
      // If the hook has turned a boolean into the integer 1, pass shows it as on; the answer OFf
      // then puts the integer 0 into working.
      pass->setBool(working->getInt16() != 0);
    }
    bool known = true;
    const int result = askByType(io, message, pass.get(), working.get(), rangeInt, rangeDouble, range16, known);
    if (!known) return kResultError;
    if (result == kResultCancel) return kResultCancel;
    // The validator judges working even when no answer came; it then still holds the drawing's
    // value as the hook left it.
    if (validator->IsValid(key, working.get(), db)) {
      // The counterpart of the hook call with false above; it comes after the check and before the
      // value is wrapped, so the returned value has been through both.
      desc->hook(db, working.get(), true);
      value = CKyResBufVariant(working, db);
      // The prompt's own result goes back, so a caller has to look at it before using value:
      // Execute stores the value for kResultNormal alone, and an unanswered prompt adds no
      // override.
      return result;
    }
    io->ShowMessage(CKyString(tr("Cannot set %1 to that value.").qstring().arg(key.qstring())));
    // The refused answer already sits in working. Fetching the drawing's value again keeps it from
    // being offered as the next default.
    working = desc->getValue(db);
    if (working.isNull()) return kResultError;
  }
}

int CKyCommandDimOverride::getSelection(CKyCommandContext* context, OdDbObjectIdArray& ids) {
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  CKyUserIO* io = GetKyUserIO(context);
  if (!set || !io) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  // The filters hold the pick to the two classes the writers accept, and come off after it
  // whatever its result.
  set->AddClassFilter(OdDbDimension::desc());
  set->AddClassFilter(OdDbLeader::desc());
  set->Clear();
  const CKyString prompt = io->BuildPrompt(tr("Specify dimension"));
  const int rc = io->SSGet(1, set.get(), CKyUserIO::kSelectionFlags, prompt, CKyString(), nullptr, nullptr, 0,
                           CKyUserIO::kPickFlags, nullptr);
  set->ClearClassFilters();
  if (rc == kResultNormal) ids = set->GetObjectIds();
  return rc;
}

void CKyCommandDimOverride::applyOverrides(const OdDbObjectIdArray& ids, const DimOverrideMap& values) {
  // A scratch record outside the style table serves the whole loop; getDimstyleData refills it for
  // each object, so one object's values do not reach the next.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite, false);
    if (!isDimension(object.get()) && !isLeader(object.get())) continue;
    OdDbDimStyledEntity* styled = static_cast<OdDbDimStyledEntity*>(object.get());
    // Starting from the object's present values, earlier overrides included, keeps the variables
    // that were not named. An object with text height 5 and arrow size 3, given arrow size 2, ends
    // with 5 and 2.
    styled->getDimstyleData(record.get());
    for (const auto& entry : values)
      for (const CKyDimVariable& variable : g_dimVariables)
        if (entry.first.compare(variable.key()) == 0) SetDimVariableValue(record.get(), variable, entry.second);
    styled->setDimstyleData(record.get());
  }
}

// Overrides are removed by loading the values of the object's own style over its data, which
// leaves no difference between the two.
void CKyCommandDimOverride::clearOverrides(const OdDbObjectIdArray& ids) {
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
    if (!isDimension(object.get()) && !isLeader(object.get())) continue;
    OdDbDimStyledEntity* styled = static_cast<OdDbDimStyledEntity*>(object.get());
    OdDbObjectId style = styled->dimensionStyle();
    // The object is opened for reading and upgraded here, once its class is known, so other
    // objects are passed over without being opened for writing.
    object->upgradeOpen();
    // An object without a style gets the drawing's Standard style, so that there is a style to
    // take the values from.
    if (style.isNull() && object->database()) {
      style = object->database()->getDimStyleStandardId();
      styled->setDimensionStyle(style);
    }
    // A leader's style is read again after the replacement.
    styled->setDimstyleData(isLeader(object.get()) ? styled->dimensionStyle() : style);
    object->downgradeOpen();
  }
}

// With nothing gathered the pick is not even asked for. Enter at the pick, kResultNone, is a
// normal end; other failures go back to the caller.
int CKyCommandDimOverride::applyStep(CKyCommandContext* context, const DimOverrideMap& values) {
  if (values.empty()) return kResultNormal;
  OdDbObjectIdArray ids;
  const int rc = getSelection(context, ids);
  if (rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  applyOverrides(ids, values);
  return kResultNormal;
}

int CKyCommandDimOverride::clearStep(CKyCommandContext* context) {
  OdDbObjectIdArray ids;
  const int rc = getSelection(context, ids);
  if (rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  clearOverrides(ids);
  return kResultNormal;
}
