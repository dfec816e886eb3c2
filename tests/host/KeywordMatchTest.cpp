/*
 * Checks how typed text is matched against a command's keyword list and how the chosen keyword is
 * named to the caller. Each keyword has a global form with an underscore and a display form whose
 * capitals give its abbreviation. match returns an index into the list, or -1, and reported then
 * cuts the global form at that index down to its first word. The tables therefore compare the
 * reported word and not the index. The last test covers the abbreviation and the bracketed list
 * shown in prompts.
 */
#include "KyKeywordMatch.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The first text of each pair is the global form, the second the display form.
CKyKeywordArray list(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  CKyKeywordArray k;
  for (const auto& p : pairs) k.push_back(CKyString(p.first), CKyString(p.second));
  return k;
}

struct MatchCase {
  const char* name;
  CKyKeywordArray keywords;
  const char* typed;
  const char* reported;  // nullptr: no keyword chosen
};

}  // namespace

// As CAD command lines choose keywords: a whole form first, then a beginning of a first word at least
// as long as the capitals.
TEST(KyKeywords, TypedTextChoosesByEveryForm) {
  const CKyKeywordArray placement =
      list({{"_Angle", "Angle"}, {"_Horizontal", "Horizontal"}, {"_Mtext", "Mtext"}, {"_Text", "Text"}});
  // Here "no" is both the capitals of NOne and a beginning of "No annotation"; the capitals count
  // as a whole form and win, although NOne stands later in the list. A single "n" matches the one
  // capital of "No annotation".
  const CKyKeywordArray leader = list({{"_No annotation", "No annotation"}, {"_NOne", "NOne"}, {"_STraight", "STraight"}});
  const CKyKeywordArray overrides = list({{"_Clear overrides", "Clear overrides"}});
  // "A" is the full set of capitals of Apply but too short for ANnotative, which needs "AN", so it
  // is not ambiguous.
  const CKyKeywordArray options = list({{"_?,?", "? to list,?"},
                                        {"_ANnotative", "ANnotative"},
                                        {"_Apply", "Apply"},
                                        {"_Restore", "Restore"},
                                        {"_Save", "Save"}});
  // The rows with nullptr mark the limits: "O" is shorter than the capitals of both ON and OFf,
  // and "Clearer" runs past the word Clear.
  const std::vector<MatchCase> cases = {
      {"display form, any case", placement, "angle", "_Angle"},
      {"abbreviation", placement, "h", "_Horizontal"},
      {"global form", placement, "_TEXT", "_Text"},
      {"blanks around the text", placement, "  t ", "_Text"},
      {"abbreviation of several capitals", leader, "no", "_NOne"},
      {"single capital of a two-word keyword", leader, "n", "_No"},
      {"display form of a two-word keyword", leader, "no annotation", "_No"},
      {"abbreviation st", leader, "ST", "_STraight"},
      {"a beginning of the first word", placement, "Ang", "_Angle"},
      {"a beginning of a keyword's first word", overrides, "Clear", "_Clear"},
      {"a beginning, any case", overrides, "CL", "_Clear"},
      {"a beginning with its underscore", overrides, "_Clear", "_Clear"},
      {"a short beginning with its underscore", overrides, "_cl", "_Clear"},
      {"a global form's capitals after its underscore", placement, "_H", "_Horizontal"},
      {"a beginning longer than the capitals", options, "AP", "_Apply"},
      {"the capitals before a beginning", options, "A", "_Apply"},
      {"the capitals of the other", options, "AN", "_ANnotative"},
      {"a beginning of the other", options, "ann", "_ANnotative"},
      {"a beginning shorter than the capitals", leader, "s", nullptr},
      {"a beginning shorter than the capitals of ON and OFf", list({{"_ON", "ON"}, {"_OFf", "OFf"}}), "O", nullptr},
      {"a whole form before a beginning", leader, "no", "_NOne"},
      {"no word begins so", overrides, "Clearer", nullptr},
      {"unknown text", placement, "Zed", nullptr},
      {"empty text", placement, "", nullptr},
      {"question mark by display", list({{"_?,?", "?"}, {"_Save", "Save"}}), "?", "_?"},
      {"question mark by global part", list({{"_?,?", "?"}, {"_Save", "Save"}}), "_?", "_?"},
      {"comma part of a display form", list({{"_Exit,X", "eXit,X"}}), "x", "_Exit"},
      {"a star global is never typed", list({{"*", "Star"}}), "Star", nullptr},
      {"a global without underscore is never typed", list({{"Angle", "Angle"}}), "Angle", nullptr},
      {"first in list order wins", list({{"_First", "Same"}, {"_Second", "Same"}}), "same", "_First"},
      {"no keywords", CKyKeywordArray(), "A", nullptr},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    int i = KyKeywords::match(c.keywords, CKyString(c.typed));
    if (!c.reported) {
      EXPECT_EQ(i, -1);
      continue;
    }
    // Stops the test before a -1 can be used as an index in the next line.
    ASSERT_GE(i, 0);
    EXPECT_EQ(KyKeywords::reported(c.keywords[i].global).toUtf8(), c.reported);
  }
}

TEST(KyKeywords, ReportedFormIsCutAtFirstBlankOrComma) {
  // The cut falls at whichever comes first, blank or comma: "_?,?" gives "_?". A text with neither
  // is returned whole, and an empty one stays empty.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"_No leader", "_No"}, {"_?,?", "_?"}, {"_Angle", "_Angle"}, {"_Clear overrides", "_Clear"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(KyKeywords::reported(CKyString(c.first)).toUtf8(), c.second) << c.first;
}

TEST(KyKeywords, AbbreviationAndBracketList) {
  EXPECT_EQ(KyKeywords::abbreviation(CKyString("STraight")).toUtf8(), "ST");
  // Without capitals there is no abbreviation, and the result is empty and not the whole word.
  EXPECT_EQ(KyKeywords::abbreviation(CKyString("mtext")).toUtf8(), "");
  EXPECT_EQ(KyKeywords::bracketList(list({{"_Angle", "Angle"}, {"_Text", "Text"}})).toUtf8(), "[Angle/Text]");
  EXPECT_TRUE(KyKeywords::bracketList(CKyKeywordArray()).isEmpty());
}
