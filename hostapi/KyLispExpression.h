#pragma once
// The host's expression evaluator at text prompts (EXPREVAL): a text in parentheses is a prefix
// expression of numbers and the operators + - * / (nested), (list ...) and '(...) are lists.
#include "CKyString.h"
#include "KyHostExport.h"

class KYHOST_EXPORT CKyLispExpression {
public:
  // Codes besides the prompt protocol's: the value is a list, or a dotted pair.
  static constexpr int kResultList = 5016;
  static constexpr int kResultDottedPair = 5017;
  // 5100 with the value as text; kResultList for a list; -5001 (kResultError) for an expression
  // that does not evaluate; 5000 (kResultNone) for a text that is no expression.
  static int Evaluate(const CKyString& text, CKyString& result);
};
