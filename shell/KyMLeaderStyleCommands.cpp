// MLSTYLE: makes and changes multileader styles, and makes one current. The drawing's multileader
// scale is the MLEADERSCALE variable (SETVAR).
#include "KyShellCommand.h"
#include "KyNoteEditor.h"
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbMLeaderStyle.h"
#include "DbRegAppTable.h"
#include "ResBuf.h"

namespace {

// Opens and casts in one step. The result is null for an object of another class, so where a style
// may be absent the callers test the pointer.
template <class T> OdSmartPtr<T> open(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
  return OdSmartPtr<T>(T::cast(id.openObject(mode)));
}

// The style of that name, made as a copy of the current one when it does not exist yet.
OdDbObjectId styleNamed(CKyDatabase* db, const CKyString& name, bool& made) {
  // made tells the caller whether to report a new style; an existing one is returned as it is.
  made = false;
  OdSmartPtr<OdDbDictionary> styles = open<OdDbDictionary>(db->getMLeaderStyleDictionaryId(true), OdDb::kForWrite);
  OdDbObjectId id = styles->getAt(name.toOdString());
  if (!id.isNull()) return id;
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  // The name is set after the copy, so that the current style's name does not replace it. With no
  // current style to copy, the new one keeps its initial values.
  if (OdDbMLeaderStylePtr current = open<OdDbMLeaderStyle>(db->mleaderstyle())) style->copyFrom(current.get());
  style->setName(name.toOdString());
  made = true;
  return styles->setAt(name.toOdString(), style.get());
}

// value starts as the current number and the prompt shows it as the default; lo and hi are passed
// on as the accepted range.
int askInteger(KyCommandEnv& e, const char* message, int current, int lo, int hi, int& value) {
  kySetKeywords(e.io, {});
  const int range[2] = {lo, hi};
  value = current;
  return e.io->GetInteger(e.io->BuildPromptInteger(CKyString(kyTr(message)), &current), &current, value, range);
}

int askReal(KyCommandEnv& e, const char* message, double current, double& value) {
  kySetKeywords(e.io, {});
  // Zero is within the range, so a property that must be larger than zero needs its own test, as
  // the text height has.
  const double range[2] = {0.0, 1e100};
  value = current;
  return e.io->GetReal(e.io->BuildPromptReal(CKyString(kyTr(message)), &current), &current, value, range);
}

// A keyword of the pairs given ("_Yes", "Yes", ...); its index in result.
int askChoice(KyCommandEnv& e, const char* message, std::initializer_list<const char*> pairs, int current, int& result) {
  // result is written on a match and otherwise left alone. Callers set it to -1 beforehand and
  // change the style when it is 0 or more.
  kySetKeywords(e.io, pairs);
  std::vector<const char*> list(pairs);
  // The default is the second word of the current pair: for leader type 1 that is list[3],
  // "Straight". A current value outside the pairs gives an empty default and not a read past the
  // list.
  const CKyString def = current >= 0 && current * 2 + 1 < static_cast<int>(list.size()) ? CKyString(list[current * 2 + 1]) : CKyString();
  CKyString answer;
  const int rc = e.io->GetKeyword(e.io->BuildPromptKeyword(CKyString(kyTr(message)), def), def, answer);
  kySetKeywords(e.io, {});
  if (rc != kResultNormal) return rc;
  // Either word of a pair is accepted, and i / 2 turns its position into the pair's index:
  // "_sPline" stands at 4 and gives 2. Callers cast this to an enum, so the pairs must stand in
  // the order of its values.
  for (size_t i = 0; i + 1 < list.size(); i += 2)
    if (answer.equalNoCase(CKyString(list[i])) || answer.equalNoCase(CKyString(list[i + 1]))) result = static_cast<int>(i / 2);
  return rc;
}

// The segment angle constraints a style takes: counts of 15 degrees.
bool isAngleStep(int v) { return v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 6 || v == 12; }

// Changes one property a round and writes it to the style at once, so a later cancel here does not
// take back what earlier rounds set. Ends on eXit, on Enter or on a cancel.
int changeStyle(KyCommandEnv& e, const OdDbObjectId& id) {
  for (;;) {
    kySetKeywords(e.io, {"_Type", "Type", "_Content", "Content", "_Text", "Text", "_Height", "Height", "_Vertices",
                         "Vertices", "_First", "First", "_Second", "Second", "_Landing", "Landing", "_Length", "Length",
                         "_Gap", "Gap", "_Arrow", "Arrow", "_Direction", "Direction", "_Attachment", "Attachment",
                         "_Block", "Block", "_Tolattach", "Tolattach", "_Scale", "Scale", "_Annotative",
                         "Annotative", "_Current", "Current", "_eXit", "eXit"});
    CKyString answer;
    const CKyString exit("eXit");
    int rc = e.io->GetKeyword(e.io->BuildPromptKeyword(CKyString(kyTr("Enter property to change")), exit), exit, answer);
    if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
    kySetKeywords(e.io, {});
    // Opened anew for each round after the answer is in, and closed when the round ends, so the
    // style is not held open for writing while the menu waits.
    OdDbMLeaderStylePtr style = open<OdDbMLeaderStyle>(id, OdDb::kForWrite);
    const QString word = answer.qstring().toUpper();
    int choice = -1, n = 0;
    double x = 0.0;
    // Exit is compared without the underscore too, because the prompt's default is passed as plain
    // "eXit"; the other options are compared by their underscore form.
    if (word == "_EXIT" || word == "EXIT") return kResultNormal;
    if (word == "_TYPE") {
      rc = askChoice(e, "Leader type", {"_None", "None", "_Straight", "Straight", "_sPline", "sPline"},
                     style->leaderLineType(), choice);
      if (choice >= 0) style->setLeaderLineType(static_cast<OdDbMLeaderStyle::LeaderType>(choice));
    } else if (word == "_CONTENT") {
      rc = askChoice(e, "Content type", {"_None", "None", "_Block", "Block", "_Mtext", "Mtext", "_Tolerance", "Tolerance"},
                     style->contentType(), choice);
      if (choice >= 0) style->setContentType(static_cast<OdDbMLeaderStyle::ContentType>(choice));
    } else if (word == "_TEXT") {
      CKyString text;
      rc = e.io->GetString(1, kyPrompt(e.io, "Default text (. for none)"), CKyString(), text);
      if (rc == kResultNormal) {
        OdDbMTextPtr mtext = OdDbMText::createObject();
        // A single dot stands for no text, since the style is given an MText with empty contents
        // in that case.
        mtext->setContents(text.qstring() == "." ? OdString() : text.toOdString());
        style->setDefaultMText(mtext.get());
      }
    } else if (word == "_HEIGHT") {
      rc = askReal(e, "Text height", style->textHeight(), x);
      // askReal lets zero through, so it is turned down here and the old height stays.
      if (rc == kResultNormal && x > 0.0)
        style->setTextHeight(x);
      else if (rc == kResultNormal)
        e.io->ShowMessage(CKyString(kyTr("Value must be positive and nonzero.")));
    } else if (word == "_VERTICES") {
      rc = askInteger(e, "Maximum leader points (0 for no limit)", style->maxLeaderSegmentsPoints(), 0, 32767, n);
      if (rc == kResultNormal) style->setMaxLeaderSegmentsPoints(n);
    } else if (word == "_FIRST" || word == "_SECOND") {
      const bool first = word == "_FIRST";
      rc = askInteger(e, "Angle constraint in steps of 15 degrees (0, 1, 2, 3, 4, 6 or 12)",
                      first ? style->firstSegmentAngleConstraint() : style->secondSegmentAngleConstraint(), 0, 12, n);
      // The prompt's range of 0 to 12 still admits numbers such as 5, which would be 75 degrees
      // and is not a step the style takes; 6, for 90 degrees, passes.
      if (rc == kResultNormal && !isAngleStep(n)) {
        e.io->ShowMessage(CKyString(kyTr("Not an angle constraint.")));
      } else if (rc == kResultNormal) {
        const auto step = static_cast<OdDbMLeaderStyle::SegmentAngleType>(n);
        if (first) style->setFirstSegmentAngleConstraint(step);
        else style->setSecondSegmentAngleConstraint(step);
      }
    } else if (word == "_LANDING" || word == "_ANNOTATIVE") {
      // Both properties are yes or no questions. No is the first pair and Yes the second, so index
      // 1 means on, for the default as well as for the answer.
      const bool landing = word == "_LANDING";
      rc = askChoice(e, landing ? "Landing" : "Annotative", {"_No", "No", "_Yes", "Yes"},
                     (landing ? style->enableDogleg() : style->annotative()) ? 1 : 0, choice);
      if (choice >= 0) {
        if (landing) style->setEnableDogleg(choice == 1);
        else style->setAnnotative(choice == 1);
      }
    } else if (word == "_LENGTH" || word == "_GAP" || word == "_ARROW" || word == "_SCALE") {
      // Four lengths and factors share one prompt; the message, the current value and the setter
      // are each chosen by the same word, so a further property has to be added to all three.
      const char* message = word == "_LENGTH" ? "Landing length" : word == "_GAP" ? "Landing gap"
                            : word == "_ARROW" ? "Arrowhead size" : "Overall scale";
      const double current = word == "_LENGTH" ? style->doglegLength() : word == "_GAP" ? style->landingGap()
                             : word == "_ARROW" ? style->arrowSize() : style->scale();
      rc = askReal(e, message, current, x);
      if (rc == kResultNormal) {
        if (word == "_LENGTH") style->setDoglegLength(x);
        else if (word == "_GAP") style->setLandingGap(x);
        else if (word == "_ARROW") style->setArrowSize(x);
        else style->setScale(x);
      }
    } else if (word == "_DIRECTION") {
      rc = askChoice(e, "Text attachment direction", {"_Horizontal", "Horizontal", "_Vertical", "Vertical"},
                     style->textAttachmentDirection(), choice);
      if (choice >= 0) style->setTextAttachmentDirection(static_cast<OdDbMLeaderStyle::TextAttachmentDirection>(choice));
    } else if (word == "_ATTACHMENT") {
      // The style's present direction decides which two sides are asked for: top and bottom when
      // vertical, left and right otherwise. To set the other pair, change the direction first.
      const bool vertical = style->textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentVertical;
      const OdDbMLeaderStyle::LeaderDirectionType first = vertical ? OdDbMLeaderStyle::kTopLeader : OdDbMLeaderStyle::kLeftLeader;
      const OdDbMLeaderStyle::LeaderDirectionType second = vertical ? OdDbMLeaderStyle::kBottomLeader : OdDbMLeaderStyle::kRightLeader;
      rc = askInteger(e, vertical ? "Attachment at the top (0-10)" : "Attachment on the left (0-10)",
                      style->textAttachmentType(first), 0, 10, n);
      if (rc == kResultNormal) {
        // The first side is stored before the second is asked for, so a cancel at the second
        // prompt keeps it.
        style->setTextAttachmentType(static_cast<OdDbMLeaderStyle::TextAttachmentType>(n), first);
        rc = askInteger(e, vertical ? "Attachment at the bottom (0-10)" : "Attachment on the right (0-10)",
                        style->textAttachmentType(second), 0, 10, n);
        if (rc == kResultNormal) style->setTextAttachmentType(static_cast<OdDbMLeaderStyle::TextAttachmentType>(n), second);
      }
    } else if (word == "_BLOCK") {
      CKyString name;
      rc = e.io->GetString(1, kyPrompt(e.io, "Content block name (. for none)"), CKyString(), name);
      name.trim();
      if (rc == kResultNormal) {
        OdSmartPtr<OdDbBlockTable> blocks = open<OdDbBlockTable>(e.db->getBlockTableId());
        // A dot gives a null id, which clears the content block. A name that is not found gives a
        // null id as well, so the test below looks at the name again to keep a mistyped one from
        // clearing it.
        const OdDbObjectId block = name.qstring() == "." ? OdDbObjectId() : blocks->getAt(name.toOdString());
        if (block.isNull() && name.qstring() != ".")
          e.io->ShowMessage(CKyString(kyTr("Block \"%1\" not found.").arg(name.qstring())));
        else
          style->setBlockId(block);
      }
    } else if (word == "_TOLATTACH") {
      // Where the leader meets tolerance content, kept as the style's extended data.
      rc = askInteger(e, "Tolerance attachment (0 top, 1 middle, 2 bottom)", 1, 0, 2, n);
      if (rc == kResultNormal) {
        // An application name has to be registered in the drawing before extended data can be
        // stored under it.
        e.db->newRegApp(L"AcDbMLeaderStyleTolAttachment");
        OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"AcDbMLeaderStyleTolAttachment"));
        // Extended data is a chain that opens with the application's name, followed by its values;
        // here that is one 16-bit integer from 0 to 2.
        head->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, static_cast<OdInt16>(n)).get());
        style->setXData(head.get());
      }
    } else if (word == "_CURRENT") {
      // Makes this style the drawing's current one and stays in the menu, so more properties can
      // follow.
      e.db->setCMLEADERSTYLE(id);
    }
    // Other results, such as Enter at a property's prompt, lead back to the menu.
    if (rc == kResultCancel) return rc;
  }
}

// Asks for a style by name, with the current one as default, makes it if need be and hands it to
// changeStyle. The style is in the drawing before the first property is asked for, so a cancel in
// the menu does not remove it here.
int cmdMLStyle(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdDbObjectId current = e.db->mleaderstyle();
  CKyString currentName;
  if (OdDbMLeaderStylePtr style = open<OdDbMLeaderStyle>(current)) currentName = CKyString(style->getName());
  CKyString name;
  int rc = e.io->GetString(1, e.io->BuildPromptText(CKyString(kyTr("Enter multileader style name")), currentName),
                           currentName, name);
  if (rc != kResultNormal) return rc;
  name.trim();
  // Checked before styleNamed runs, because that would add a style under whatever name it is
  // given.
  if (name.isEmpty() || !CKyUtils::IsValidStyleName(name)) {
    e.io->ShowMessage(CKyString(kyTr("Invalid style name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  bool made = false;
  const OdDbObjectId id = styleNamed(e.db, name, made);
  if (made) e.io->ShowMessage(CKyString(kyTr("New multileader style \"%1\".").arg(name.qstring())));
  return changeStyle(e, id);
}

}  // namespace

std::vector<OdSmartPtr<CKyShellCommand>> kyMLeaderStyleCommands() {
  return {OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MLSTYLE", cmdMLStyle))};
}
