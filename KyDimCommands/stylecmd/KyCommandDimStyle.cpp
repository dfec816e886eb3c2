/*
 * Saves, restores, applies and lists dimension styles by way of command-line prompts. Execute
 * settles on an option, from a preset or from a keyword, and hands over to one method for it; the
 * methods share the drawing, one selection set and the listing routines. Values travel in style
 * records: a scratch record carries the drawing's current settings or a dimension's own, and a
 * table record carries a named style. Restoring takes two calls in a fixed order, SetDIMSTYLE for
 * the current style and then setDimstyleData for its values, after refusesValues has let the
 * values pass.
 */
#include "KyCommandDimStyle.h"
#include "KyDimMemberTable.h"
#include "KyDimSubStyles.h"
#include "KyDimVariables.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyConstraintUtils.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KySetVarValidator.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "KyWcMatch.h"
#include "DbDatabase.h"
#include "DbDimStyleTable.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "DbSymbolTableRecord.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimStyle";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
QString qtr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

// The host's EXPERT setting from which a style is redefined without the question.
constexpr OdInt16 kExpertRedefines = 5;

// The prompts that take a style name offer the question mark through this list, so a listing can
// be asked for in the middle of typing a name.
CKyKeywordArray listKeyword() {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_?,?"), trOption("? to list,?"));
  return keywords;
}

// Opens the command history before a long listing if it is hidden; without a main frame nothing
// happens and the messages still go out.
void showHistory() {
  CKySystemServices* services = GetKySystemServices();
  CKyMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  if (frame && !frame->IsCommandHistoryVisible()) frame->ShowCommandHistory(true);
}

// The record is new and belongs to no table, so changing it touches no style. It holds the
// drawing's settings as they are now, which can differ from the current style where variables were
// set over it.
OdDbDimStyleTableRecordPtr currentValuesOf(const CKyDatabase* db) {
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(values.get());
  return values;
}

CKyString nameOf(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  // The raw pointer stays good because object holds the record open until the function returns. An
  // id that does not open, or names something other than a table record, gives an empty name.
  OdDbSymbolTableRecord* record = object.isNull() ? nullptr : OdDbSymbolTableRecord::cast(object.get()).get();
  return record ? CKyString(record->getName()) : CKyString();
}

// The first live record whose name matches the pattern, letter case aside.
OdDbDimStyleTableRecordPtr matchStyle(const CKyDatabase* db, const CKyString& pattern) {
  OdDbObjectPtr tableObject = db->getDimStyleTableId().openObject(OdDb::kForRead);
  OdDbDimStyleTable* table = tableObject.isNull() ? nullptr : OdDbDimStyleTable::cast(tableObject.get()).get();
  if (!table) return OdDbDimStyleTableRecordPtr();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecordId().openObject(OdDb::kForRead);
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(object.get());
    // With a wildcard the table's order decides: "*" takes the first style the iterator reaches.
    if (!record.isNull() && odutWcMatchNoCase(record->getName(), pattern.toOdString())) return record;
  }
  return OdDbDimStyleTableRecordPtr();
}

// The first live record whose name equals the text, letter case aside.
OdDbDimStyleTableRecordPtr exactStyle(const CKyDatabase* db, const CKyString& name, OdDb::OpenMode mode) {
  OdDbObjectPtr tableObject = db->getDimStyleTableId().openObject(OdDb::kForRead);
  OdDbDimStyleTable* table = tableObject.isNull() ? nullptr : OdDbDimStyleTable::cast(tableObject.get()).get();
  if (!table) return OdDbDimStyleTableRecordPtr();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecordId().openObject(OdDb::kForRead);
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(object.get());
    if (!record.isNull() && CKyString(record->getName()).equalNoCase(name)) {
      // The record is found while open for reading and upgraded on a match, so the other styles
      // are not opened for writing.
      if (mode == OdDb::kForWrite) record->upgradeOpen();
      return record;
    }
  }
  return OdDbDimStyleTableRecordPtr();
}

bool same(double a, double b) { return a == b; }  // NaN equals nothing
template <class T> bool same(const T& a, const T& b) { return a == b; }

}  // namespace

CKyCommandDimStyle::CKyCommandDimStyle() = default;

CKyCommandDimStyle::~CKyCommandDimStyle() = default;

const OdString CKyCommandDimStyle::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimStyle>().globalName);
}

const OdString CKyCommandDimStyle::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "-DIMENSIONSTYLE", kNameComment));
}

int CKyCommandDimStyle::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimStyle>().helpTopic; }

// Places count from 1 and the table from 0, so place 1 reads g_dimVariables[0]. A place outside
// the table gives an empty text.
CKyString CKyCommandDimStyle::valueText(const OdDbDimStyleTableRecord* record, int place) {
  return place >= 1 && place <= kDimVariableCount ? DimVariableText(record, g_dimVariables[place - 1]) : CKyString();
}

// The included table expands to one case for each variable, comparing the two records' values
// after a cast to the variable's type. A place without a case counts as equal, so a difference
// listing leaves it out.
bool CKyCommandDimStyle::sameValue(const OdDbDimStyleTableRecord* a, const OdDbDimStyleTableRecord* b, int place) {
  switch (place) {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    return same(static_cast<Type>(a->dim##lower()), static_cast<Type>(b->dim##lower()));
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
    default: return true;
  }
}

// Reads the name back from the drawing, so it has to come after SetDIMSTYLE; for a sub-style it
// shows the parent that was really made current.
void CKyCommandDimStyle::showActive(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db) {
  io->ShowMessage(CKyString(qtr("Active DimensionStyle: %1\n").arg(nameOf(db->getDIMSTYLE()).qstring())));
}

// A preset skips the option prompt, which leaves answer empty, so the choice below goes by the
// preset number. A cancel is reported as such, while other ways out of the option prompt end the
// command normally without doing anything.
int CKyCommandDimStyle::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();
  OdSmartPtr<CKyDatabase> db(document ? document->GetDatabase() : nullptr);
  // The drawing and the selection set are checked once here; the option methods use both without
  // testing them again.
  if (db.isNull() || !set) return kResultError;

  {
    const OdDbObjectId styleId = db->getDIMSTYLE();
    OdDbObjectPtr object = styleId.openObject(OdDb::kForRead);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(object.get());
    if (!style.isNull()) {
      const bool annotative = CKyObjectAnnotationContext::IsAnnotative(styleId);
      // One pass, so a placeholder inside the name is shown as it stands.
      io->ShowMessage(CKyString(qtr("Active DimensionStyle: %1 Annotative: %2\n")
                                    .arg(CKyString(style->getName()).qstring(), annotative ? qtr("Yes") : qtr("No"))));
    }
  }

  CKyString answer;
  if (m_presetOption == kAsk) {
    CKyKeywordArray keywords;
    keywords.push_back(CKyString("_?,?"), trOption("? to list,?"));
    keywords.push_back(CKyString("_ANnotative"), trOption("ANnotative"));
    keywords.push_back(CKyString("_Apply"), trOption("Apply"));
    keywords.push_back(CKyString("_Restore"), trOption("Restore"));
    keywords.push_back(CKyString("_Save"), trOption("Save"));
    io->SetKeywords(0, keywords);
    const CKyString prompt = io->BuildPromptOptions(trOption("Restore"));
    const int rc = io->GetKeyword(prompt, CKyString("_Restore"), answer, nullptr, nullptr);
    if (rc == kResultCancel) return kResultCancel;
    if (rc != kResultNormal) return kResultNormal;
  }
  // An option is chosen by its preset number or by its global keyword, letter case aside, so a
  // preset and a typed option share one path.
  auto is = [&](int preset, const char* keyword) {
    return m_presetOption == preset || (keyword && answer.equalNoCase(CKyString(keyword)));
  };

  if (is(kSave, "_SAVE")) {
    OdDbObjectId saved;
    // The id of the saved style is not needed here, since the prompt method has already made the
    // style current. Results other than cancel count as a normal end.
    return getDimenSionStylePrompt(io, db, saved, true) == kResultCancel ? kResultCancel : kResultNormal;
  }
  if (is(kRestore, "_RESTORE")) return restoreOrVariables(io, db, set.get(), true);
  // Status is not among the keywords offered above; a preset leads here. It lists the drawing's
  // current settings, with no second record to compare against.
  if (is(kStatus, "_STATUS")) {
    listDimensionVariables(io, currentValuesOf(db.get()), OdDbDimStyleTableRecordPtr());
    return kResultNormal;
  }
  if (is(kVariables, "_VARIABLES")) return restoreOrVariables(io, db, set.get(), false);
  if (is(kApply, "_APPLY")) return applyOption(io, db, set.get());
  if (is(-1, "_?")) {
    listDimensionStyles(io, db);
    return kResultNormal;
  }
  if (is(-1, "_ANNOTATIVE")) {
    // Starts as yes, and getYNProperty changes it on a clear Yes or No alone, so an unanswered
    // question keeps yes.
    bool annotative = true;
    if (getYNProperty(io, tr("Create annotative dimension style?"), true, annotative) == kResultCancel)
      return kResultCancel;
    OdDbObjectId styleId;
    if (getDimenSionStylePrompt(io, db, styleId, true) == kResultCancel) return kResultCancel;
    // The id stays null when the name prompt ended without a style, as after Enter or an invalid
    // name; then there is nothing to mark.
    if (!styleId.isNull()) CKyObjectAnnotationContext::SetAnnotative(styleId, annotative, false);
    return kResultNormal;
  }
  return kResultNormal;
}

// Gives the picked dimensions and leaders the current style together with the drawing's current
// settings, so variables set over the style in the drawing arrive on the objects too.
int CKyCommandDimStyle::applyOption(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set) {
  set->AddClassFilter(OdDbDimension::desc());
  set->AddClassFilter(OdDbLeader::desc());
  set->Clear();
  io->SetKeywords(0, CKyKeywordArray());
  const int rc = io->SSGet(1, set, CKyUserIO::kSelectionFlags, io->BuildPrompt(tr("Specify dimension(s)")), CKyString(),
                           nullptr, nullptr, 0, CKyUserIO::kPickFlags, nullptr);
  // The same set may be used for another pick, so the filters come off before the result is looked
  // at.
  set->ClearClassFilters();
  if (rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  const OdDbObjectId styleId = db->getDIMSTYLE();
  // Read once before the loop: the settings are the same for the whole selection.
  OdDbDimStyleTableRecordPtr values = currentValuesOf(db.get());
  for (const OdDbObjectId& id : set->GetObjectIds()) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    // Each object's class is checked: only dimensions and leaders take a style.
    if (object.isNull() || !(object->isKindOf(OdDbDimension::desc()) || object->isKindOf(OdDbLeader::desc())))
      continue;
    OdDbDimStyledEntity* styled = static_cast<OdDbDimStyledEntity*>(object.get());
    // The style goes in before the values, so the drawing's settings are the last thing written
    // and are not replaced by those of the style.
    styled->setDimensionStyle(styleId);
    styled->setDimstyleData(values.get());
    object->downgradeOpen();
  }
  return kResultNormal;
}

// One loop serves two options: with restore a matching style becomes current, without it the
// style's variables are listed. A name beginning with "~" lists differences under both and asks
// again; Enter goes over to picking a dimension.
int CKyCommandDimStyle::restoreOrVariables(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set,
                                           bool restore) {
  const CKyKeywordArray keywords = listKeyword();
  for (;;) {
    if (!restore) showHistory();
    io->SetKeywords(0, keywords);
    io->SetEnterHint(tr("Enter to select a dimension"));
    const CKyString prompt =
        io->BuildPrompt(restore ? tr("Specify dimension style") : tr("Specify DimensionStyle name"));
    io->SetKeywords(0, keywords);
    CKyString typed;
    const int rc = io->GetString(1, prompt, CKyString(), typed, nullptr, nullptr);
    if (rc == kResultKeyword) {
      CKyString keyword;
      io->GetLastKeyword(keyword);
      if (keyword.isEmpty()) return pickDimension(io, db, set, restore);
      // A finished listing asks for the name again; one that was broken off ends the command
      // normally.
      if (keyword.equalNoCase(CKyString("_?")) && listDimensionStyles(io, db) != kResultNormal) return kResultNormal;
      continue;
    }
    if (rc == kResultCancel) return kResultCancel;
    if (rc != kResultNormal) continue;

    // An empty text has no first character to look at.
    const bool difference = !typed.isEmpty() && typed.qstring().startsWith(QLatin1Char('~'));
    // "~ISO-25" becomes the pattern "ISO-25" and is compared with the drawing's current settings
    // below; without the tilde the text is the pattern as typed.
    const CKyString pattern = difference ? CKyString(typed.qstring().mid(1)) : typed;
    OdDbDimStyleTableRecordPtr match = matchStyle(db.get(), pattern);
    if (match.isNull()) {
      io->ShowMessage(tr("Unknown DimensionStyle.\n"));
      // A restore or a comparison asks for another name, while a plain listing of variables ends
      // at an unknown one.
      if (restore || difference) continue;
      return kResultNormal;
    }
    if (difference) {
      listDimensionVariables(io, match, currentValuesOf(db.get()));
      continue;
    }
    if (!restore) {
      listDimensionVariables(io, match, OdDbDimStyleTableRecordPtr());
      return kResultNormal;
    }
    // Tested before the first change to the drawing, so a refused style leaves the current style
    // and its values alone.
    if (refusesValues(io, match.get(), db)) continue;
    // The current style is set first and the values second. SetDIMSTYLE may choose the parent of a
    // sub-style, but the values loaded are those of the style that matched.
    SetDIMSTYLE(match, db);
    db->setDimstyleData(match.get());
    showActive(io, db);
    return kResultNormal;
  }
}

// Takes the style and values from a picked dimension instead of a typed name. A miss, an entity of
// another kind, a dynamic dimension or refused values ask for a new pick; with restore, a
// cancelled pick ends the command normally, otherwise its result is passed on.
int CKyCommandDimStyle::pickDimension(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set,
                                      bool restore) {
  for (;;) {
    set->AddClassFilter(OdDbDimension::desc());
    set->Clear();
    io->SetKeywords(0, CKyKeywordArray());
    OdGePoint3d pick;
    bool picked = false;
    const int rc =
        io->Entsel(io->BuildPrompt(tr("Specify dimension")), set, 0, pick, picked, 2, CKyUserIO::kPickFlags, nullptr);
    // kResultError goes on to the test below, where an empty set gives a null dimension and with
    // it the message and a new pick.
    if (rc != kResultNormal && rc != kResultError) return restore ? kResultNormal : rc;
    OdDbObjectPtr object = set->GetCount() ? set->GetFirstId().openObject(OdDb::kForRead) : OdDbObjectPtr();
    OdDbDimension* dimension = object.isNull() ? nullptr : OdDbDimension::cast(object.get()).get();
    if (!dimension) {
      io->ShowMessage(tr("Specified entity is not a Dimension."));
      // The filter is added again at the top of the loop, so it is removed before each new try to
      // keep it from being added twice.
      set->ClearClassFilters();
      continue;
    }
    if (restore) {
      if (CKyConstraintUtils* utils = GetConstraintUtils()) {
        OdDbObjectIdArray ids;
        ids.push_back(set->GetFirstId());
        // The filter gets the single picked id; an empty list back means the dimension was
        // filtered out and its style cannot be restored. Without the constraint module the test is
        // skipped, and a mere listing does not need it.
        if (utils->GetConstraintFilter()->FilterObjects(ids, nullptr, true).isEmpty()) {
          io->ShowMessage(tr("Style of dynamic dimension cannot be edited."));
          set->ClearClassFilters();
          continue;
        }
      }
    }
    set->ClearClassFilters();
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    // These are the dimension's effective values, its overrides included, and not simply those of
    // its style.
    dimension->getDimstyleData(values.get());
    if (!restore) {
      listDimensionVariables(io, values, OdDbDimStyleTableRecordPtr());
      return kResultNormal;
    }
    if (refusesValues(io, values.get(), db)) continue;
    OdDbObjectPtr styleObject = dimension->dimensionStyle().openObject(OdDb::kForRead);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(styleObject.get());
    if (!style.isNull()) SetDIMSTYLE(style, db);
    // If the style has text height 2.5 and the dimension overrides it with 5, the drawing ends
    // with that style current and a text height of 5. Loading the values before the style could
    // not promise that.
    db->setDimstyleData(values.get());
    showActive(io, db);
    return kResultNormal;
  }
}

// Asks for a name, then creates the style or redefines the existing one, and makes it current.
// styleId is filled on that path alone; Enter, an invalid name or a listing broken off return
// kResultNormal with it untouched, so a caller tells success by the id and starts with a null one.
int CKyCommandDimStyle::getDimenSionStylePrompt(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, OdDbObjectId& styleId,
                                                bool copyValues) {
  const CKyKeywordArray keywords = listKeyword();
  for (;;) {
    io->SetKeywords(0, keywords);
    const CKyString empty;
    const CKyString prompt = io->BuildPromptText(tr("Specify new style name"), &empty);
    CKyString typed;
    const int rc = io->GetString(1, prompt, CKyString(), typed, nullptr, nullptr);
    if (rc == kResultKeyword) {
      CKyString keyword;
      io->GetLastKeyword(keyword);
      // After a finished listing the name is asked for again. An empty keyword, a plain Enter,
      // falls through to the normal end without a style.
      if (keyword.equalNoCase(CKyString("_?")) && listDimensionStyles(io, db) == kResultNormal) continue;
      return kResultNormal;
    }
    if (rc == kResultCancel) return kResultCancel;
    if (rc != kResultNormal) continue;
    if (typed.isEmpty()) return kResultNormal;

    // The host checks the text as typed, a leading "~" (a listing asked for) included.
    if (typed.qstring().size() > CKyUtils::kMaxNameLength) {
      io->ShowMessage(CKyString(qtr("Invalid name. A style name has at most %1 characters.")
                                    .arg(QString::number(CKyUtils::kMaxNameLength))));
      return kResultNormal;
    }
    if (!CKyUtils::IsValidStyleName(typed)) {
      io->ShowMessage(tr("Invalid name.Style name contains invalid characters."));
      return kResultNormal;
    }
    // The text cannot be empty here, since that case has returned above.
    const bool difference = typed.qstring().startsWith(QLatin1Char('~'));
    const CKyString name = difference ? CKyString(typed.qstring().mid(1)) : typed;
    if (difference) {
      OdDbDimStyleTableRecordPtr named = exactStyle(db.get(), name, OdDb::kForRead);
      if (named.isNull())
        io->ShowMessage(tr("Unknown DimensionStyle."));
      else
        listDimensionVariables(io, named, currentValuesOf(db.get()));
      // A comparison creates nothing, so the prompt comes again whether or not the style was
      // found.
      continue;
    }
    // The lookup is by the whole name and not by pattern as in restoring: a new style must not
    // redefine one that merely matches a wildcard.
    OdDbDimStyleTableRecordPtr record = exactStyle(db.get(), name, OdDb::kForRead);
    if (!record.isNull()) {
      // The host's EXPERT setting at 5 or more takes the redefinition as confirmed.
      bool redefine = GetKySystemServices()->GetHostAppServices()->GetExpert() >= kExpertRedefines;
      if (!redefine &&
          getYNProperty(io, tr("That name is already in use, redefine it?"), false, redefine) == kResultCancel)
        return kResultCancel;
      // Answering No, or leaving the default, goes back to the name prompt so that another name
      // can be given.
      if (!redefine) continue;
      // Upgraded to writing only now that the redefinition is settled. The record keeps its name
      // and id, so objects that refer to the style go on doing so.
      record->upgradeOpen();
      if (copyValues) db->getDimstyleData(record.get());
    } else {
      record = OdDbDimStyleTableRecord::createObject();
      // The table files a record under its name, so the name has to be set before the record is
      // added.
      record->setName(name.toOdString());
      if (copyValues) db->getDimstyleData(record.get());
      OdDbObjectPtr tableObject = db->getDimStyleTableId().openObject(OdDb::kForWrite);
      OdDbDimStyleTable* table = OdDbDimStyleTable::cast(tableObject.get()).get();
      if (!table) return kResultNormal;
      table->add(record.get());
    }
    // A new record has an object id only once it is in the table, so this has to follow the add.
    styleId = record->objectId();
    SetDIMSTYLE(record, db);
    return kResultNormal;
  }
}

// Writes answer for a clear Yes or No and leaves it alone on a cancel or an unknown keyword, so
// the caller's starting value decides those cases. defaultYes sets what the prompt offers and does
// not itself touch answer.
int CKyCommandDimStyle::getYNProperty(CKyUserIO* io, CKyString question, bool defaultYes, bool& answer) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Yes"), trOption("Yes"));
  keywords.push_back(CKyString("_No"), trOption("No"));
  io->SetKeywords(0, keywords);
  // The default is needed twice: the global form for GetKeyword, which the comparisons below rely
  // on, and the translated form for the prompt text.
  const CKyString defaultGlobal(defaultYes ? "_Yes" : "_No");
  const CKyString prompt = io->BuildPromptKeyword(question, defaultYes ? trOption("Yes") : trOption("No"));
  CKyString keyword;
  const int rc = io->GetKeyword(prompt, defaultGlobal, keyword, nullptr, nullptr);
  if (rc != kResultCancel) {
    if (keyword.equalNoCase(CKyString("_NO")))
      answer = false;
    else if (keyword.equalNoCase(CKyString("_YES")))
      answer = true;
  }
  return rc;
}

// Asks the host's validator for the first variable it objects to and names it to the user. Both
// restore paths call it before they change the drawing and prompt again on true.
bool CKyCommandDimStyle::refusesValues(CKyUserIO* io, const OdDbDimStyleTableRecord* values,
                                       OdSmartPtr<CKyDatabase>& db) {
  const int place = CKySetVarValidator::GetValidator()->RefusedDimVariable(values, db.get());
  if (place == 0) return false;
  // Zero means nothing was refused; other places count from 1, so place 7 is g_dimVariables[6].
  io->ShowMessage(CKyString(qtr("Cannot set %1 to that value.").arg(g_dimVariables[place - 1].promptName().qstring())));
  return true;
}

// Makes the style current, or its parent when findParent knows one for the name, so that a
// sub-style does not become the current style itself. The variable values are left to the caller.
void CKyCommandDimStyle::SetDIMSTYLE(OdSmartPtr<OdDbDimStyleTableRecord> record, OdSmartPtr<CKyDatabase> db) {
  if (record.isNull() || db.isNull()) return;
  const OdDbObjectId parent = KyDimSubStyles::findParent(db.get(), CKyString(record->getName()).qstring());
  db->setDIMSTYLE(parent.isNull() ? record->objectId() : parent);
}

// Asks for a pattern and prints the matching names. Callers take kResultNormal as a finished
// listing, after which they prompt again; another result means the question was broken off.
int CKyCommandDimStyle::listDimensionStyles(CKyUserIO* io, OdSmartPtr<CKyDatabase> db) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("*"), trOption("* to list all,*"));
  io->SetKeywords(0, keywords);
  const CKyString all("*");
  const CKyString prompt = io->BuildPromptText(tr("Specify dimensionstyle(s)"), all);
  io->PrepareInput(0);
  CKyString pattern;
  const int rc = io->GetString(1, prompt, all, pattern, nullptr, nullptr);
  if (rc == kResultKeyword) {
    CKyString keyword;
    io->GetLastKeyword(keyword);
    if (keyword.compare(all) != 0) return rc;
    // The star works both as the keyword and as the wildcard, so choosing it goes through the same
    // match as a typed pattern and admits each name.
    pattern = all;
  } else if (rc != kResultNormal) {
    return rc;
  }
  showHistory();
  io->ShowMessage(tr("Named DimensionStyles\n\n"));
  OdDbObjectPtr tableObject = db->getDimStyleTableId().openObject(OdDb::kForRead);
  OdDbDimStyleTable* table = tableObject.isNull() ? nullptr : OdDbDimStyleTable::cast(tableObject.get()).get();
  if (!table) return kResultNormal;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->getRecordId().openObject(OdDb::kForRead);
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(object.get());
    if (record.isNull() || !odutWcMatchNoCase(record->getName(), pattern.toOdString())) continue;
    io->ShowMessage(CKyString(QStringLiteral("\t%1\n").arg(CKyString(record->getName()).qstring())));
  }
  return kResultNormal;
}

// Without activeRecord the whole set of variables is printed; with it, just those whose values
// differ, with the second value in a third column. The second record need not be a named style:
// the callers pass the drawing's current settings.
void CKyCommandDimStyle::listDimensionVariables(CKyUserIO* io, OdSmartPtr<OdDbDimStyleTableRecord> record,
                                                OdSmartPtr<OdDbDimStyleTableRecord> activeRecord) {
  if (record.isNull()) return;
  showHistory();
  const QString name = CKyString(record->getName()).qstring().toUpper();
  if (!activeRecord.isNull()) {
    io->ShowMessage(CKyString(qtr("Differences between %1 and Active settings: \n").arg(name)));
    // Both fields at once: a placeholder inside the name is printed as it stands.
    io->ShowMessage(CKyString(QString(18, QLatin1Char(' ')) + name.leftJustified(36) +
                              qtr("Active settings").leftJustified(54)));
  }
  for (const CKyDimVariable& variable : g_dimVariables) {
    const int place = variable.place();
    QString third;
    if (!activeRecord.isNull()) {
      // The typed values are compared and not their texts, so two numbers that print alike but
      // differ are still listed.
      if (sameValue(record.get(), activeRecord.get(), place)) continue;
      third = valueText(activeRecord.get(), place).qstring();
    }
    // The columns are 18, 36 and 54 characters wide. A name of 12 letters gets 6 blanks; a longer
    // text than its column is not cut but pushes the next one to the right. Without a second
    // record the last column is blank.
    io->ShowMessage(CKyString(variable.promptName().qstring().leftJustified(18) +
                              valueText(record.get(), place).qstring().leftJustified(36) + third.leftJustified(54)));
  }
}
