// The scripted user input against the host's prompt rules.
#include "HostFixture.h"
#include "Ge/GeGbl.h"
#include "DbLine.h"
#include "DbBlockTableRecord.h"
#include "KyCommandDimExt.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KyTracker.h"
#include <cmath>
#include <functional>
#include <memory>

namespace {

using Oda::kPi;

// Numbers print in their short form without trailing zeros, so the point (5, 6, 0) becomes
// "5,6,0". The expected values in the tables below are written in that form.
std::string pointText(const OdGePoint3d& p) {
  return QStringLiteral("%1,%2,%3").arg(p.x).arg(p.y).arg(p.z).toStdString();
}

// One row of the prompt table: the script lines to feed, the call that asks, and the three things
// checked afterwards. An empty lastKeyword means that no keyword was left behind by the prompt.
struct PromptCase {
  const char* name;
  QStringList lines;
  // Sets up and asks the prompt; writes its out value (as text) into value.
  std::function<int(CKyUserIO*, std::string& value)> ask;
  int result;
  const char* value;
  const char* lastKeyword;
};

// Out points start with this value, so "-99,-99,-99" in a result means the prompt did not write
// its answer. A real answer in the tables never has these coordinates.
const OdGePoint3d kUnset(-99.0, -99.0, -99.0);

// Keywords are set before BuildPrompt runs because the prompt text lists them. The default
// argument sets an empty list, which also drops the keywords of an earlier prompt. The default
// point (1,1,0) is passed to GetPoint, yet on Enter the tests expect kResultKeyword and an
// untouched out point, so a caller has to apply the default itself.
int askPoint(CKyUserIO* io, std::string& v, const CKyKeywordArray& kw = CKyKeywordArray(),
             const OdGePoint3d* base = nullptr) {
  io->SetKeywords(0, kw);
  OdGePoint3d p = kUnset, def(1, 1, 0);
  int rc = io->GetPoint(io->BuildPrompt(CKyString("Specify point")), &def, base, p, nullptr,
                        CKyString("\nInvalid point input."));
  v = pointText(p);
  return rc;
}

int askString(CKyUserIO* io, std::string& v, int spaces, const char* def, const CKyKeywordArray& kw = {}) {
  io->SetKeywords(0, kw);
  // Starting from "unset" tells an emptied result, "", from one the prompt left alone.
  CKyString out("unset");
  int rc = io->GetString(spaces, CKyString("Enter name"), CKyString(def), out);
  v = out.toUtf8();
  return rc;
}

int askKeyword(CKyUserIO* io, std::string& v, const char* def) {
  CKyKeywordArray kw;
  kw.push_back(CKyString("_Yes"), CKyString("Yes"));
  // The global form holds a blank on purpose: choosing this keyword is reported as "_No", cut at
  // the blank, both as the answer and as the last keyword.
  kw.push_back(CKyString("_No leader"), CKyString("No leader"));
  io->SetKeywords(0, kw);
  CKyString out("unset");
  int rc = io->GetKeyword(CKyString("Continue"), CKyString(def), out);
  v = out.toUtf8();
  return rc;
}

// Ten significant digits hide the rounding left by converting degrees to radians and back, so an
// angle typed as 30 compares equal to "30".
template <class F> std::string number(F value) { return QString::number(value, 'g', 10).toStdString(); }

}  // namespace

class UserIOTest : public HostFixture {};

TEST_F(UserIOTest, PromptsAnswerWithTheHostResultCodes) {
  const CKyKeywordArray angle = Keywords({{"_Angle", "Angle"}, {"_Text", "Text"}});
  const OdGePoint3d origin;
  const std::vector<PromptCase> cases = {
      {"point typed", {"5,6"}, [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, kResultNormal, "5,6,0", ""},
      {"point relative to the last point", {"2,2", "@1,-1"},
       [](CKyUserIO* io, std::string& v) {
         // The first answer, 2,2, becomes the last point, and "@1,-1" in the second prompt then
         // counts from it: 2+1 and 2-1 give 3,1. The second call overwrites v, so the table sees
         // the second answer.
         askPoint(io, v);
         return askPoint(io, v);
       },
       kResultNormal, "3,1,0", ""},
      {"Enter at a point prompt with a default", {""}, [](CKyUserIO* io, std::string& v) { return askPoint(io, v); },
       kResultKeyword, "-99,-99,-99", ""},
      {"keyword at a point prompt", {"a"}, [&](CKyUserIO* io, std::string& v) { return askPoint(io, v, angle); },
       kResultKeyword, "-99,-99,-99", "_Angle"},
      {"text that is no point nor keyword, then a point", {"Zed", "1,2"},
       [&](CKyUserIO* io, std::string& v) { return askPoint(io, v, angle); }, kResultNormal, "1,2,0", ""},
      {"cancel", {"^C"}, [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, kResultCancel,
       "-99,-99,-99", ""},
      {"end of script", {}, [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, kResultCancel,
       "-99,-99,-99", ""},
      {"cursor moves keep the prompt waiting", {"~3,3", "~4,4", "7,7"},
       [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, kResultNormal, "7,7,0", ""},
      {"string with blanks", {"Hello world"}, [](CKyUserIO* io, std::string& v) { return askString(io, v, 1, ""); },
       kResultNormal, "Hello world", ""},
      {"string without blanks ends at the first", {"Hello world"},
       [](CKyUserIO* io, std::string& v) { return askString(io, v, 0, ""); }, kResultNormal, "Hello", ""},
      {"Enter takes a non-empty default text", {""},
       [](CKyUserIO* io, std::string& v) { return askString(io, v, 1, "Standard"); }, kResultNormal, "Standard", ""},
      {"Enter without a default text", {""}, [](CKyUserIO* io, std::string& v) { return askString(io, v, 1, ""); },
       kResultKeyword, "", ""},
      {"keyword at a string prompt empties the result", {"T"},
       [&](CKyUserIO* io, std::string& v) { return askString(io, v, 1, "x", angle); }, kResultKeyword, "", "_Text"},
      {"keyword chosen at GetKeyword", {"y"}, [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, ""); },
       kResultNormal, "_Yes", "_Yes"},
      {"GetKeyword reports the cut global form", {"no leader"},
       [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, ""); }, kResultNormal, "_No", "_No"},
      {"Enter at GetKeyword gives the default exactly as passed", {""},
       [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, "Exit"); }, kResultNormal, "Exit", ""},
      {"Enter at GetKeyword without default", {""}, [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, ""); },
       kResultKeyword, "", ""},
      {"GetKeyword refuses other text", {"maybe", "Y"},
       [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, "Exit"); }, kResultNormal, "_Yes", "_Yes"},
      {"real", {"2.5"},
       [](CKyUserIO* io, std::string& v) {
         // The out value starts at -1 and the default is 7, so the two can be told apart: a typed
         // 2.5 replaces the -1.
         double d = -1, def = 7;
         int rc = io->GetReal(CKyString("Scale"), &def, d);
         v = number(d);
         return rc;
       },
       kResultNormal, "2.5", ""},
      {"Enter at a real prompt leaves the value", {""},
       [](CKyUserIO* io, std::string& v) {
         double d = -1, def = 7;
         // Enter returns kResultKeyword and d keeps its -1; the default 7 is not written. Code
         // that offers a default here must copy it in when it gets this result with an empty
         // keyword.
         int rc = io->GetReal(CKyString("Scale"), &def, d);
         v = number(d);
         return rc;
       },
       kResultKeyword, "-1", ""},
      {"integer out of range, then in range", {"1", "2.5", "40"},
       [](CKyUserIO* io, std::string& v) {
         int i = -1, def = 3;
         // Lowest and highest accepted value. "1" lies below 2 and "2.5" is no integer, so both
         // lines are used up by the same prompt before 40 answers it.
         const int range[2] = {2, 32767};
         int rc = io->GetInteger(CKyString("Vertices"), &def, i, range);
         v = number(i);
         return rc;
       },
       kResultNormal, "40", ""},
      {"distance from the base point to a point", {"@3,4"},
       [&](CKyUserIO* io, std::string& v) {
         // Keywords stay in force until they are replaced, so those set by earlier rows are
         // dropped before this prompt.
         io->SetKeywords(0, CKyKeywordArray());
         double d = -1;
         // The loop puts the last point at the origin, which is the base point too, so "@3,4" lies
         // at 3,4 and the distance is the root of 9+16, which is 5.
         int rc = io->GetDistance(CKyString("Width"), nullptr, &origin, d);
         v = number(d);
         return rc;
       },
       kResultNormal, "5", ""},
      {"distance without a base point asks a second point", {"1,1", "4,5"},
       [](CKyUserIO* io, std::string& v) {
         double d = -1;
         // With no base point the first line gives the start and the second the end: from 1,1 to
         // 4,5 is 3 across and 4 up, so 5.
         int rc = io->GetDistance(CKyString("Width"), nullptr, nullptr, d);
         v = number(d);
         return rc;
       },
       kResultNormal, "5", ""},
      {"orientation typed in degrees", {"30"},
       [](CKyUserIO* io, std::string& v) {
         double a = -1;
         int rc = io->GetOrientation(CKyString("Angle"), nullptr, nullptr, a, nullptr, CKyString("\nInvalid input."));
         // The prompt reads degrees but answers in radians; converting back gives a value that can
         // be compared with the typed one.
         v = number(a * 180.0 / kPi);
         return rc;
       },
       kResultNormal, "30", ""},
      {"orientation from the base point to a point", {"-2,0"},
       [&](CKyUserIO* io, std::string& v) {
         double a = -1;
         // Direction from the base point at the origin to -2,0 is pi radians, which prints as 180.
         int rc = io->GetOrientation(CKyString("Angle"), nullptr, &origin, a, nullptr, nullptr, CKyString(), 0, 0, 0);
         v = number(a * 180.0 / kPi);
         return rc;
       },
       kResultNormal, "180", ""},
      {"colour by name", {"Red"},
       [](CKyUserIO* io, std::string& v) {
         OdCmColor c;
         int rc = io->GetColor(CKyString("Colour"), nullptr, c);
         // The display name of the answer is the colour index as text, so "Red" comes back as "1".
         v = CKyString(c.colorNameForDisplay()).toUtf8();
         return rc;
       },
       kResultNormal, "1", ""},
      {"colour index out of range, then true colour", {"300", "255,128,0"},
       [](CKyUserIO* io, std::string& v) {
         OdCmColor c;
         // 300 is refused as an index and the prompt asks again; the three numbers of the next
         // line are then read as one true colour.
         int rc = io->GetColor(CKyString("Colour"), nullptr, c);
         v = CKyString(c.colorNameForDisplay()).toUtf8();
         return rc;
       },
       kResultNormal, "255,128,0", ""},
      {"a keyword spelled as a number wins over the number", {"1"},
       [](CKyUserIO* io, std::string& v) {
         // The same text "1" could be read as the number 1. The result is kResultKeyword with d
         // still -1, so keywords are matched before numbers.
         io->SetKeywords(0, Keywords({{"_1", "1"}}));
         double d = -1;
         int rc = io->GetReal(CKyString("Enter factor"), nullptr, d);
         v = number(d);
         return rc;
       },
       kResultKeyword, "-1", "_1"},
      {"Enter at an orientation prompt with a default", {""},
       [](CKyUserIO* io, std::string& v) {
         double a = -1, def = 1.0;
         int rc = io->GetOrientation(CKyString("Angle"), &def, nullptr, a);
         v = number(a);
         return rc;
       },
       kResultKeyword, "-1", ""},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.lines);
    // The last point carries over from one prompt to the next, so it is put back to the origin.
    // Without this, a row with "@" input would depend on the row before it.
    db()->SetLastPoint(OdGePoint3d());
    std::string value;
    // The prompt has to run before the two checks below, which read what it left in value and in
    // the last keyword.
    EXPECT_EQ(c.ask(io(), value), c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(io()->LastKeyword().toUtf8(), c.lastKeyword);
  }
}

// "!error" and "!none" end any prompt with -5001 and 5000 and leave its out value alone; another
// "!" line is refused and the prompt asks again.
TEST_F(UserIOTest, InstrumentLinesFailOrEmptyEveryPrompt) {
  const std::vector<std::pair<const char*, std::function<int(CKyUserIO*, std::string&)>>> prompts = {
      {"point", [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }},
      {"string", [](CKyUserIO* io, std::string& v) { return askString(io, v, 1, "Standard"); }},
      {"keyword", [](CKyUserIO* io, std::string& v) { return askKeyword(io, v, "Exit"); }},
      {"real",
       [](CKyUserIO* io, std::string& v) {
         double d = -1;
         int rc = io->GetReal(CKyString("Scale"), nullptr, d);
         v = number(d);
         return rc;
       }},
      {"angle",
       [](CKyUserIO* io, std::string& v) {
         double a = -1;
         int rc = io->GetAngle(CKyString("Angle"), nullptr, nullptr, a);
         v = number(a);
         return rc;
       }},
      {"entity",
       [](CKyUserIO* io, std::string& v) {
         std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
         OdGePoint3d at;
         // Starting from true shows that Entsel itself writes false when nothing was picked; the
         // expected text is "none".
         bool picked = true;
         int rc = io->Entsel(CKyString("Select"), set.get(), 0, at, picked);
         v = picked ? "picked" : "none";
         return rc;
       }},
      {"selection",
       [](CKyUserIO* io, std::string& v) {
         std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
         int rc = io->SSGet(0, set.get(), 0, CKyString());
         v = std::to_string(set->GetCount());
         return rc;
       }},
  };
  for (const auto& prompt : prompts) {
    for (const auto& answer : {std::make_pair("!error", kResultError), std::make_pair("!none", kResultNone)}) {
      SCOPED_TRACE(std::string(prompt.first) + " " + answer.first);
      // The unknown line comes first, so each round checks both that it is refused and that the
      // same prompt goes on to take the second line.
      Script({"!frob", answer.first});
      ClearOut();
      std::string value;
      EXPECT_EQ(prompt.second(io(), value), answer.second);
      // One check serves the seven prompts: the untouched point, an empty text for the string and
      // keyword prompts, -1 for the real and the angle, "none" for the entity and 0 for the
      // selection count.
      EXPECT_TRUE(value == "-99,-99,-99" || value == "" || value == "-1" || value == "none" || value == "0") << value;
      // The three lines are the prompt with the refused answer, the refusal, and the prompt
      // repeated with the answer that ends it. The check is an ASSERT because the lines below
      // index into the list.
      ASSERT_EQ(out().size(), 3);
      EXPECT_TRUE(out()[0].endsWith(QStringLiteral(": !frob")));
      EXPECT_EQ(out()[1], QStringLiteral("\"!frob\" is no instrument of this prompt."));
      EXPECT_TRUE(out()[2].endsWith(QString::fromUtf8(answer.first)));
    }
  }
  // "!menu" without a context menu is refused like an unknown instrument.
  Script({"!menu", "3,3"});
  std::string v;
  EXPECT_EQ(askPoint(io(), v), kResultNormal);
  EXPECT_TRUE(out().contains(QStringLiteral("No context menu here.")));
}

// "!widget accept|refuse|none" installs the host's dimension widget at any prompt, which keeps
// waiting; the widget stays for the prompts that follow; any other answer is refused and changes
// nothing.
TEST_F(UserIOTest, TheWidgetInstrumentInstallsTheDimensionWidgetAndThePromptWaits) {
  // The rows depend on their order. The second one expects the accepting widget that the first one
  // installed, which shows that a refused word leaves the current widget as it was. The third row
  // also shows that the case of the line does not matter.
  const struct {
    const char* line;
    const char* said;
    int widget;  // -1 none, 0 refusing, 1 accepting
  } cases[] = {{"!widget accept", "The dimension widget accepts the preview.", 1},
               {"!widget frob", "\"!widget\" takes accept, refuse or none.", 1},
               {"!WIDGET Refuse", "The dimension widget refuses the preview.", 0},
               {"!widget none", "No dimension widget.", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Script({c.line, "3,3"});
    ClearOut();
    std::string v;
    EXPECT_EQ(askPoint(io(), v), kResultNormal);
    EXPECT_EQ(v, "3,3,0");
    EXPECT_TRUE(out().contains(QString::fromUtf8(c.said))) << out().join(QLatin1Char('\n')).toStdString();
    CKyHVDimensionWidget* widget = GetHVDimensionWidget();
    // Folds the widget into the table's numbers: -1 without a widget, otherwise 1 or 0 for
    // accepting or refusing.
    EXPECT_EQ(widget ? (widget->IsAccepted() ? 1 : 0) : -1, c.widget);
  }
  // The widget outlives the prompt that installed it, so it is taken away here to keep later tests
  // from starting with one.
  SetHVDimensionWidget(nullptr);
}

// The modifier key of "+" lines reaches the display trackers' hit record.
TEST_F(UserIOTest, ModifiedPointsAndCursorMovesHoldTheModifierKeyForTheTrackers) {
  // Keeps the modifier state of each update in order, so the test can compare the whole sequence
  // with the script.
  struct Recorder : CKyTracker {
    void Update(CKyTrackerContext*, CKyHitTestInfo* hit) override { keys.push_back(hit->IsModifierKeyDown()); }
    std::vector<bool> keys;
  } tracker;
  std::vector<CKyTracker*> trackers{&tracker};
  Script({"~1,1", "+~2,2", "+3,3"});
  OdGePoint3d p;
  EXPECT_EQ(io()->GetPoint(CKyString("Point"), nullptr, nullptr, p, nullptr, CKyString(), false, &trackers),
            kResultNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3, 3, 0)));
  // Three script lines give three updates: the plain move reports no modifier, while the "+" move
  // and the "+" point that answers the prompt both report it.
  EXPECT_EQ(tracker.keys, (std::vector<bool>{false, true, true}));
}

TEST_F(UserIOTest, InvalidInputGetsThePromptsOwnMessageAndThePromptAgain) {
  Script({"Zed", "4,4"});
  std::string v;
  EXPECT_EQ(askPoint(io(), v, Keywords({{"_Angle", "Angle"}})), kResultNormal);
  // The message is passed with a leading line break but is printed as a line of its own, between
  // the refused answer and the repeated prompt.
  EXPECT_EQ(out(), QStringList({"Specify point [Angle]: Zed", "Invalid point input.", "Specify point [Angle]: 4,4"}));
}

// A number that is finite as typed but overflows on its way to the answer (relative to a huge
// last point, degrees into radians, the length between far points), or a point or distance beyond
// the drawing's reach (1e50), is refused with the prompt's invalid-input message, and the prompt asks
// again.
TEST_F(UserIOTest, ValuesThatOverflowOnTheWayAreRefusedAndAskedAgain) {
  // From x = -1e308 to x = 1e308 the length would be 2e308, more than the largest double, about
  // 1.8e308, although both coordinates are finite.
  const OdGePoint3d far(-1e308, 0, 0);
  const auto orientation = [](CKyUserIO* io, std::string& v) {
    double a = -1;
    int rc = io->GetOrientation(CKyString("Angle"), nullptr, nullptr, a, nullptr, CKyString("\nBad angle."));
    v = number(a * 180.0 / kPi);
    return rc;
  };
  const auto angle = [](CKyUserIO* io, std::string& v) {
    double a = -1;
    int rc = io->GetAngle(CKyString("Angle"), nullptr, nullptr, a, nullptr, CKyString("\nBad angle."));
    v = number(a * 180.0 / kPi);
    return rc;
  };
  // Builds the ask function for a given base point. The inner lambda copies the pointer, not the
  // point, so the point must live until the loop has run; far is a local of the test and does.
  const auto distance = [&](const OdGePoint3d* base) {
    return [base](CKyUserIO* io, std::string& v) {
      double d = -1;
      int rc = io->GetDistance(CKyString("Width"), nullptr, base, d, nullptr, CKyString("\nBad distance."));
      v = number(d);
      return rc;
    };
  };
  // Each row has one or more lines to be refused and a last line that is accepted. For example
  // 1e308 plus the relative 1e308 is 2e308, past the range of a double, and 6e307 times pi is
  // about 1.88e308, past it too. In the last row both points lie within 1e50, but the length
  // between them is 2e50, so the result needs its own check and not just the points.
  const struct {
    const char* name;
    OdGePoint3d last;
    QStringList lines;
    std::function<int(CKyUserIO*, std::string&)> ask;
    const char* value;
    const char* message;
  } cases[] = {
      {"relative point", OdGePoint3d(1e308, 0, 0), {"@1e308,0", "1,2"},
       [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, "1,2,0", "Invalid point input."},
      {"relative polar point", OdGePoint3d(1e308, 0, 0), {"@1e308<0", "1,2"},
       [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, "1,2,0", "Invalid point input."},
      {"orientation in degrees beyond the radians range", OdGePoint3d(), {"6e307", "30"}, orientation, "30",
       "Bad angle."},
      {"angle in degrees beyond the radians range", OdGePoint3d(), {"-1e308", "30"}, angle, "30", "Bad angle."},
      {"distance from a far base point", OdGePoint3d(), {"1e308,0", "5"}, distance(&far), "5", "Bad distance."},
      {"distance between two far points", OdGePoint3d(), {"-1e308,0", "1e308,0", "5"}, distance(nullptr), "5",
       "Bad distance."},
      {"point beyond the reach", OdGePoint3d(), {"0,1e51", "1,2"},
       [](CKyUserIO* io, std::string& v) { return askPoint(io, v); }, "1,2,0", "Invalid point input."},
      {"typed distance beyond the reach", OdGePoint3d(), {"1e60", "5"}, distance(nullptr), "5", "Bad distance."},
      {"distance beyond the reach between points within it", OdGePoint3d(), {"-1e50,0", "1e50,0", "5"},
       distance(nullptr), "5", "Bad distance."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.lines);
    ClearOut();
    // The relative rows need a huge last point before the prompt starts: with the origin as last
    // point, "@1e308,0" would not overflow at all.
    db()->SetLastPoint(c.last);
    std::string value;
    EXPECT_EQ(c.ask(io(), value), kResultNormal);
    EXPECT_EQ(value, c.value);
    // The value alone would not show that the earlier line was turned down; the message in the
    // output does.
    EXPECT_TRUE(out().contains(QString::fromLatin1(c.message))) << out().join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(UserIOTest, EveryPromptAfterTheScriptEndsIsCancelled) {
  Script({"1,1"});
  std::string v;
  EXPECT_EQ(askPoint(io(), v), kResultNormal);
  // Repeating the round shows that an exhausted script stays exhausted. The string and keyword
  // prompts are cancelled too and do not fall back to the defaults they are given.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(askPoint(io(), v), kResultCancel);
    EXPECT_EQ(askString(io(), v, 1, "default"), kResultCancel);
    EXPECT_EQ(askKeyword(io(), v, "Exit"), kResultCancel);
  }
}

TEST_F(UserIOTest, PromptTextsShowKeywordsDefaultsAndTheEnterHint) {
  io()->SetKeywords(0, Keywords({{"_Angle", "Angle"}, {"_Text", "Text"}}));
  const CKyString def("Standard");
  // Angles are passed in radians but shown in degrees: pi/4 appears as <45>.
  const double real = 0.5, angle = kPi / 4;
  const int count = 3;
  const OdGePoint3d p(1, 2, 0);
  EXPECT_EQ(io()->BuildPrompt(CKyString("Specify point")).toUtf8(), "Specify point [Angle/Text]");
  EXPECT_EQ(io()->BuildPromptText(CKyString("Name"), &def).toUtf8(), "Name [Angle/Text] <Standard>");
  EXPECT_EQ(io()->BuildPromptText(CKyString("Name"), nullptr).toUtf8(), "Name [Angle/Text]");
  EXPECT_EQ(io()->BuildPromptReal(CKyString("Scale"), &real).toUtf8(), "Scale [Angle/Text] <0.5>");
  EXPECT_EQ(io()->BuildPromptInteger(CKyString("Count"), &count).toUtf8(), "Count [Angle/Text] <3>");
  EXPECT_EQ(io()->BuildPromptAngle(CKyString("Rotation"), &angle).toUtf8(), "Rotation [Angle/Text] <45>");
  // Points and distances are shown with four decimals, whereas the plain real above stays <0.5>.
  EXPECT_EQ(io()->BuildPromptPoint(CKyString("At"), &p).toUtf8(), "At [Angle/Text] <1.0000,2.0000,0.0000>");
  EXPECT_EQ(io()->BuildPromptDistance(CKyString("Width"), &real).toUtf8(), "Width [Angle/Text] <0.5000>");
  EXPECT_EQ(io()->BuildPromptOptions(&def).toUtf8(), "[Angle/Text] <Standard>");
  EXPECT_EQ(io()->BuildPromptKeyword(CKyString("Apply?"), def).toUtf8(), "Apply? [Angle/Text] <Standard>");
  // The hint fills the place of the default in a prompt that has none. Where a default is passed,
  // as in the second check below, the default is shown and the hint is not.
  io()->SetEnterHint(CKyString("Enter to exit"));
  EXPECT_EQ(io()->BuildPrompt(CKyString("Specify angle")).toUtf8(), "Specify angle [Angle/Text] <Enter to exit>");
  EXPECT_EQ(io()->BuildPromptText(CKyString("Name"), &def).toUtf8(), "Name [Angle/Text] <Standard>");
}

TEST_F(UserIOTest, KeywordsStayUntilReplacedAndTheEnterHintHoldsForOnePrompt) {
  io()->SetKeywords(0, Keywords({{"_Angle", "Angle"}}));
  io()->SetEnterHint(CKyString("Enter to exit"));
  Script({"A", "A", "", ""});
  OdGePoint3d p;
  // BuildPrompt runs while the arguments are made, before GetPoint starts, so the first text still
  // holds the hint. GetPoint then uses the hint up, and the second text comes out without it.
  EXPECT_EQ(io()->GetPoint(io()->BuildPrompt(CKyString("First")), nullptr, nullptr, p), kResultKeyword);
  EXPECT_EQ(io()->GetPoint(io()->BuildPrompt(CKyString("Second")), nullptr, nullptr, p), kResultKeyword);
  EXPECT_EQ(io()->LastKeyword().toUtf8(), "_Angle");
  EXPECT_EQ(io()->GetPoint(io()->BuildPrompt(CKyString("Third")), nullptr, nullptr, p), kResultKeyword);
  // Enter and a keyword share the result kResultKeyword. The empty last keyword is what tells
  // Enter apart, so callers have to look at it.
  EXPECT_TRUE(io()->LastKeyword().isEmpty());
  // A hint never overrides a default: Enter at a string prompt with a default gives the default.
  io()->SetEnterHint(CKyString("Enter to exit"));
  CKyString s;
  EXPECT_EQ(io()->GetString(1, CKyString("Name"), CKyString("Std"), s), kResultNormal);
  EXPECT_EQ(s.toUtf8(), "Std");
  EXPECT_EQ(out().first().toStdString(), "First [Angle] <Enter to exit>: A");
  EXPECT_EQ(out()[1].toStdString(), "Second [Angle]: A");
}

TEST_F(UserIOTest, TheLastKeywordIsClearedWhenAPromptStarts) {
  io()->SetKeywords(0, Keywords({{"_Angle", "Angle"}}));
  Script({"A", "1,1"});
  OdGePoint3d p;
  EXPECT_EQ(io()->GetPoint(CKyString("P"), nullptr, nullptr, p), kResultKeyword);
  EXPECT_EQ(io()->GetPoint(CKyString("P"), nullptr, nullptr, p), kResultNormal);
  // Starting from other text shows that GetLastKeyword overwrites its argument with an empty
  // string when there is no keyword, and does not just leave it alone.
  CKyString k("stale");
  io()->GetLastKeyword(k);
  EXPECT_TRUE(k.isEmpty());
}

TEST_F(UserIOTest, GetKeywordMayWriteItsAnswerIntoItsDefault) {
  io()->SetKeywords(0, Keywords({{"_Editor", "Editor"}}));
  Script({""});
  CKyString answer("Exit");
  // The default and the out argument are the same object. GetKeyword must therefore not clear its
  // output before it has read the default, or Enter would give an empty answer.
  EXPECT_EQ(io()->GetKeyword(CKyString("Option"), answer, answer), kResultNormal);
  EXPECT_EQ(answer.toUtf8(), "Exit");
}

// --- picks ------------------------------------------------------------------------------------------

class PickTest : public HostFixture {
protected:
  // Draws a line in the active block table record and returns its id, which the pick tests compare
  // with what a selection holds.
  OdDbObjectId AddLine(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    line->setDatabaseDefaults(db());
    return GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  }
  int Entsel(CKySelectionSet& set, OdGePoint3d& at) {
    bool picked = false;
    return io()->Entsel(CKyString("Select line"), &set, 0, at, picked, 2, 121);
  }
};

TEST_F(PickTest, EntselFindsWhatLiesUnderThePickBox) {
  OdDbObjectId line = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  CKySelectionSetImpl set;
  OdGePoint3d at;
  // The pick box is 5 pixels at 20 pixels a unit: 0.25 drawing units.
  Script({"5,0.2"});
  EXPECT_EQ(Entsel(set, at), kResultNormal);
  EXPECT_EQ(set.GetCount(), 1);
  EXPECT_EQ(set.GetFirstId(), line);
  // The point handed back is the one typed, 0.2 above the line, and not the nearest point on it.
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(5, 0.2, 0)));

  // 0.3 is more than the 0.25 reach of the pick box, so nothing is found. The set held the line
  // from the pick before, and the miss empties it.
  Script({"5,0.3"});
  EXPECT_EQ(Entsel(set, at), kResultError);
  EXPECT_EQ(set.GetCount(), 0);

  // The typed point lies right on the line, but the filter lets block table records through and
  // not lines. The pick fails with an empty set, while HasPick() still reports that a point was
  // picked.
  set.AddClassFilter(OdDbBlockTableRecord::desc());
  Script({"5,0"});
  EXPECT_EQ(Entsel(set, at), kResultError);
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_TRUE(set.HasPick());

  Script({""});
  EXPECT_EQ(Entsel(set, at), kResultKeyword);
  EXPECT_TRUE(io()->LastKeyword().isEmpty());
}

TEST_F(PickTest, SelectionPromptsFollowThePickfirstRules) {
  OdDbObjectId a = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbObjectId b = AddLine(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  // Varies the selection mode and the single-object flag, and keeps the remaining arguments the
  // same for all the calls below.
  auto ssget = [&](CKySelectionSet* set, int mode, int single) {
    return io()->SSGet(mode, set, 0x7f1ff, CKyString("Select"), CKyString(), nullptr, nullptr, single, 121);
  };

  // Multiple mode: a miss adds nothing, Enter ends.
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  // 3,3 is 2 units from the nearer line and misses; 1,0 hits the first line, 2,5 the second, and
  // the empty line ends the selection. The ids are expected in the order of the picks.
  Script({"3,3", "1,0", "2,5", ""});
  EXPECT_EQ(ssget(set.get(), 1, 0), kResultNormal);
  EXPECT_EQ(set->GetObjectIds(), OdDbObjectIdArray({a, b}));
  Script({"3,3", ""});
  // The set still holds both lines from the selection above, so it is emptied before the round
  // that should find nothing.
  set->Clear();
  EXPECT_EQ(ssget(set.get(), 1, 0), kResultNone);
  // Single-object mode: the first pick ends the selection, also when it finds nothing.
  Script({"3,3", "1,0"});
  EXPECT_EQ(ssget(set.get(), 1, 1), kResultNormal);
  // A miss in single-object mode still returns kResultNormal, so a caller must check the count and
  // not rely on the result code.
  EXPECT_EQ(set->GetCount(), 0);
  // Mode 2 without a pick-first selection: nothing, and no prompt.
  Script({"1,0"});
  EXPECT_EQ(ssget(set.get(), 2, 0), kResultNone);
  // A set that holds the pick-first selection is answered at once, without reading the script.
  document()->GetSelectionSet()->Add(b);
  // The set is created after the line was added to the document's selection, and so it starts out
  // holding that line.
  set.reset(document()->CreateSelectionSet());
  EXPECT_EQ(ssget(set.get(), 1, 0), kResultNormal);
  EXPECT_EQ(set->GetObjectIds(), OdDbObjectIdArray({b}));
  QString next;
  // The line scripted before the mode 2 call is still waiting, which shows that neither of the two
  // SSGet calls since then has read any input.
  ASSERT_TRUE(KyConsole().Input().Next(next));
  EXPECT_EQ(next, QStringLiteral("1,0"));
  // Mode 2 takes the pick-first selection through the set's filters.
  set->Clear();
  EXPECT_EQ(ssget(set.get(), 2, 0), kResultNormal);
  EXPECT_EQ(set->GetFirstId(), b);
}

TEST_F(PickTest, ASelectionAnsweredWithoutAPromptStillEndsTheKeywordAndTheHint) {
  const OdDbObjectId a = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  io()->SetKeywords(0, Keywords({{"_Angle", "Angle"}}));
  Script({"A"});
  OdGePoint3d p;
  ASSERT_EQ(io()->GetPoint(CKyString("P"), nullptr, nullptr, p), kResultKeyword);
  document()->GetSelectionSet()->Add(a);
  // The keyword answer above left "_Angle" as the last keyword. Emptying the list keeps "[Angle]"
  // out of the prompt text checked below, and does not itself stand in for the clearing that SSGet
  // must do.
  io()->SetKeywords(0, CKyKeywordArray());
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    // Set again in each round because the selection is expected to use it up, even though it shows
    // no prompt: the next text is plain "Next".
    io()->SetEnterHint(CKyString("Enter to exit"));
    std::unique_ptr<CKySelectionSet> set(document()->CreateSelectionSet());
    EXPECT_EQ(io()->SSGet(mode, set.get(), 0, CKyString("Select")), kResultNormal);
    EXPECT_TRUE(io()->LastKeyword().isEmpty());
    EXPECT_EQ(io()->BuildPrompt(CKyString("Next")).toUtf8(), "Next");
  }
}

// --- input state and reactors -----------------------------------------------------------------------

namespace {

class Recorder : public CKyInputContextReactorExtended {
public:
  // The callbacks write into one list, so the test can check their order as well as their
  // contents.
  std::vector<std::string> events;
  void BeginGetPoint(CKyUserIO*) override { events.push_back("BeginGetPoint"); }
  void EndGetPoint(int r, CKyUserIO*, const OdGePoint3d& p) override {
    events.push_back("EndGetPoint " + std::to_string(r) + " " + pointText(p));
  }
  void BeginModifier(CKyUserIO*) override { events.push_back("BeginModifier"); }
  // With the snap the modifier produced: its host mode, or "none" without a record.
  void EndModifier(CKyUserIO*, const CKyString& modifier) override {
    // The snap is read while the callback runs, so the event records what was in force at that
    // moment and not what a later override left behind.
    const CKyInputPointManager* ipm = GetInputPointManager();
    const CKyOsnapInfo* snap = ipm ? ipm->GetOsnapInfo(0) : nullptr;
    events.push_back("EndModifier " + std::string(modifier.toUtf8()) + " " +
                     (snap ? std::to_string(snap->GetOsnapMode()) : std::string("none")));
  }
  void BeginNentsel(CKyUserIO*) override { events.push_back("BeginNentsel"); }
  void EndNentsel(int r, CKyUserIO*, const OdDbFullSubentPath& path, const OdGePoint3d&) override {
    events.push_back("EndNentsel " + std::to_string(r) + " " + std::to_string(path.objectIds().size()));
  }
};

// Keeps the points an input tracker is given, for cursor moves and for the final answer alike.
class PointTracker : public CKyEdInputTracker {
public:
  std::vector<OdGePoint3d> values;
  void setValue(const OdGePoint3d& p) override { values.push_back(p); }
};

}  // namespace

TEST_F(PickTest, SnapOverridesAreBracketedAndTheTrackerSeesTheAnsweredPoint) {
  OdDbObjectId line = AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // The reactor lives on the stack and the manager keeps just its address, so it must be removed
  // again before this scope ends.
  OdStaticRxObject<Recorder> reactor;
  CKyInputPointManager* ipm = document()->GetInputPointManager();
  ipm->AddInputContextReactor(&reactor);
  PointTracker tracker;
  // 9.8,0.1 is about 0.22 from the line's end at 10,0, near enough for the "end" override to snap
  // to it.
  Script({"~2,2", "end 9.8,0.1"});
  OdGePoint3d p;
  EXPECT_EQ(io()->GetPoint(CKyString("P"), nullptr, nullptr, p, &tracker), kResultNormal);
  ipm->RemoveInputContextReactor(&reactor);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(10, 0, 0)));
  ASSERT_EQ(tracker.values.size(), 2u);
  EXPECT_TRUE(tracker.values[0].isEqualTo(OdGePoint3d(2, 2, 0)));
  // The tracker gets the snapped point 10,0, not the typed one; the cursor move before it arrives
  // as typed.
  EXPECT_TRUE(tracker.values[1].isEqualTo(OdGePoint3d(10, 0, 0)));
  // The cursor move adds no event. The override is opened and closed inside the prompt, before
  // EndGetPoint reports the snapped point.
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"BeginGetPoint", "BeginModifier", "EndModifier end 1",
                                                       "EndGetPoint 5100 10,0,0"}));
  const CKyOsnapInfo* snap = ipm->GetOsnapInfo(0);
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->GetOsnapMode(), CKyOsnapPoint::kEndpoint);
  EXPECT_EQ(snap->GetPath(CKyOsnapInfo::kMainPath).leafId(), line);
  // Both points stay readable after the prompt: the raw one as typed and the computed one after
  // the snap. The database's last point takes the snapped one, so later "@" input counts from
  // there.
  EXPECT_TRUE(ipm->GetRawPoint().isEqualTo(OdGePoint3d(9.8, 0.1, 0)));
  EXPECT_TRUE(ipm->GetComputedPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(db()->GetLastPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
}

struct ModifierCase {
  const char* what;
  QStringList lines;
  int result;
  std::vector<std::string> modifierEvents;
  bool atPicks;  // a pick takes the first point line, snapped or not: only one-line answers there
};

// Only the modifier callbacks, at a point prompt and at a nested pick; a reactor without them is
// told nothing of the modifier and still sees the prompt.
TEST_F(PickTest, ModifierCallbacksBracketEachOverrideWithItsSnapInForce) {
  AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // In the events 1 stands for the endpoint snap and 2 for the midpoint snap. The line's middle is
  // 5,0, so "_MID 4.8,0.1" finds it about 0.22 away, while "end 50,50" is far from the line and
  // ends with "none". That miss leaves the prompt waiting for the next line.
  const ModifierCase cases[] = {
      {"override then point", {"~2,2", "end 9.8,0.1"}, kResultNormal, {"BeginModifier", "EndModifier end 1"}, true},
      {"global form", {"_MID 4.8,0.1"}, kResultNormal, {"BeginModifier", "EndModifier _MID 2"}, true},
      {"override that finds nothing then Esc", {"end 50,50", "^C"}, kResultCancel,
       {"BeginModifier", "EndModifier end none"}, false},
      {"two overrides", {"end 50,50", "mid 5.1,0"}, kResultNormal,
       {"BeginModifier", "EndModifier end none", "BeginModifier", "EndModifier mid 2"}, false},
      {"no override", {"~9.9,0", "9.9,0.1"}, kResultNormal, {}, true},
      {"no override, Esc", {"^C"}, kResultCancel, {}, true},
  };
  CKyInputPointManager* ipm = document()->GetInputPointManager();
  for (bool nested : {false, true}) {
    for (const ModifierCase& c : cases) {
      if (nested && !c.atPicks) continue;
      SCOPED_TRACE(std::string(c.what) + (nested ? " at a nested pick" : " at a point prompt"));
      OdStaticRxObject<Recorder> reactor;
      // A reactor of the base type is registered ahead of the recording one, to show that it can
      // take part without the modifier callbacks and does not keep the next reactor from being
      // called.
      OdStaticRxObject<CKyInputContextReactor> plain;
      ipm->AddInputContextReactor(&plain);
      ipm->AddInputContextReactor(&reactor);
      Script(c.lines);
      OdGePoint3d p;
      int rc;
      if (nested) {
        CKySelectionSetImpl set;
        OdGeMatrix3d transform;
        OdDbObjectIdArray containers;
        rc = io()->Nentsel(CKyString("Select"), &set, 0, p, nullptr, transform, containers, 2, 121);
      } else {
        rc = io()->GetPoint(CKyString("P"), nullptr, nullptr, p);
      }
      // Both are removed before the checks: the ASSERT below leaves the test when it fails, and
      // the manager would then keep the addresses of destroyed locals.
      ipm->RemoveInputContextReactor(&reactor);
      ipm->RemoveInputContextReactor(&plain);
      EXPECT_EQ(rc, c.result);
      std::vector<std::string> modifierEvents;
      // Picks out both the Begin and the End events of the modifier; the events of the prompt
      // itself are checked separately below.
      for (const std::string& e : reactor.events)
        if (e.find("Modifier") != std::string::npos) modifierEvents.push_back(e);
      EXPECT_EQ(modifierEvents, c.modifierEvents);
      ASSERT_FALSE(reactor.events.empty());
      EXPECT_EQ(reactor.events.front(), nested ? "BeginNentsel" : "BeginGetPoint");
    }
  }
}

TEST_F(PickTest, PlainCoordinatesSnapOnlyWithARunningSnapMode) {
  AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdGePoint3d p;
  Script({"9.9,0.1"});
  io()->GetPoint(CKyString("P"), nullptr, nullptr, p);
  // The typed point is about 0.14 from the line's end, well within reach of a snap, yet it stays
  // as typed because no snap mode is running.
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(9.9, 0.1, 0)));
  EXPECT_EQ(document()->GetInputPointManager()->GetOsnapInfo(0), nullptr);
  // 1 turns on the endpoint snap, so the same input now lands on 10,0.
  db()->setOSMODE(1);
  Script({"9.9,0.1"});
  io()->GetPoint(CKyString("P"), nullptr, nullptr, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(10, 0, 0)));
  // The aperture is 10 pixels: half a unit at the default zoom.
  Script({"9.4,0.1"});
  io()->GetPoint(CKyString("P"), nullptr, nullptr, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(9.4, 0.1, 0)));
}

TEST(OsnapPoint, StartPointMapsToTheSdkStartAndOtherModesKeepTheirNumber) {
  // The start point needs a mapping of its own to the SDK's start mode. The others go through with
  // their number unchanged, as the 12 of the last check shows.
  EXPECT_EQ(CKyOsnapPoint::ConvertOsnapMode(CKyOsnapPoint::kStartpoint), OdDb::kOsModeStart);
  EXPECT_EQ(CKyOsnapPoint::ConvertOsnapMode(CKyOsnapPoint::kEndpoint), OdDb::kOsModeEnd);
  EXPECT_EQ(CKyOsnapPoint::ConvertOsnapMode(CKyOsnapPoint::kNearest), OdDb::kOsModeNear);
  EXPECT_EQ(static_cast<int>(CKyOsnapPoint::ConvertOsnapMode(CKyOsnapPoint::kApparentIntersection)), 12);
}
