#pragma once
// Result codes of the host's prompt protocol, returned by every prompt and every command.
enum InputResult : int {
  kResultNormal = 5100,    // a value was given
  kResultNone = 5000,      // nothing (an empty selection ended by Enter)
  kResultError = -5001,    // error, or a pick that found nothing
  kResultCancel = -5002,   // cancelled
  kResultKeyword = -5005,  // a keyword, or Enter (empty keyword) at a prompt without a default
};
