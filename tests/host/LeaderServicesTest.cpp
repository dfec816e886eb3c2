// The expression evaluator of text prompts: values, lists, errors and texts that are no expression.
#include "KyInputResult.h"
#include "KyLispExpression.h"
#include <gtest/gtest.h>

// An opening bracket or quote makes a text an expression: "1+2" has neither and is left alone as
// kResultNone. Anything after the closing bracket is an error. Whole results are written without
// decimals, so 2 * 3.5 gives "7".
TEST(LispExpression, CodesAndValues) {
  struct Case {
    const char* text;
    int code;
    const char* value;
  } cases[] = {
      {"(+ 1 2)", kResultNormal, "3"},
      {"(* 2 (+ 1.5 2))", kResultNormal, "7"},
      {"(- 4)", kResultNormal, "-4"},
      {"(/ 1 4)", kResultNormal, "0.25"},
      {"(list 1 2)", CKyLispExpression::kResultList, ""},
      {"'(1 2)", CKyLispExpression::kResultList, ""},
      {"(/ 1 0)", kResultError, ""},
      {"(+ 1", kResultError, ""},
      {"(foo 1)", kResultError, ""},
      {"(+ 1 2) 3", kResultError, ""},
      {"plain text", kResultNone, ""},
      {"1+2", kResultNone, ""},
  };
  for (const Case& c : cases) {
    CKyString result;
    EXPECT_EQ(CKyLispExpression::Evaluate(CKyString(c.text), result), c.code) << c.text;
    // The result text is compared only for single values.
    if (c.code == kResultNormal) EXPECT_EQ(result.qstring(), QString(c.value)) << c.text;
  }
}
