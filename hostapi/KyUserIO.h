#pragma once
// The host's user-input service of a document: prompts for points, numbers, angles, strings,
// keywords and entity picks, keyword lists and Enter hints, prompt composition and command-line
// messages. Every prompt returns an InputResult code.
//
// Prompt composition: message, then " [keyword/keyword]" with the display forms of the keywords in
// force when the prompt is built, then " <default>". Enter accepts a default only at GetString and
// GetKeyword; elsewhere Enter returns kResultKeyword with an empty keyword and leaves the out value
// unchanged. A keyword answers kResultKeyword everywhere except at GetKeyword (kResultNormal).
#include "CKyString.h"
#include "KyInputResult.h"
#include "KyKeywordArray.h"
#include "DbObjectId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include <vector>

class CKyDocument;
class CKyEdInputTracker;
class CKySelectionSet;
class CKyTracker;
class CKyUnitsFormatter;
class OdCmColor;
class OdResBuf;

class KYHOST_EXPORT CKyUserIO {
public:
  virtual ~CKyUserIO();

  // The flag words the module hands to SSGet (selection flags) and to SSGet and Entsel (pick
  // flags) when it selects dimensions and annotations; their meaning is the host's.
  static constexpr int kSelectionFlags = 0x7f1ff;
  static constexpr int kPickFlags = 121;

  // One line (or several, split at line breaks) on the command line.
  virtual void ShowMessage(const CKyString& text) = 0;

  // The keywords accepted from now on, until replaced; an empty list offers none.
  virtual void SetKeywords(int flags, const CKyKeywordArray& keywords);
  const CKyKeywordArray& GetKeywords() const { return m_keywords; }
  int GetKeywordFlags() const { return m_keywordFlags; }
  // What Enter does at the next prompt (shown as its default when the prompt shows none); applies to
  // that prompt only and never overrides a default.
  virtual void SetEnterHint(const CKyString& hint) { m_enterHint = hint; }
  const CKyString& GetEnterHint() const { return m_enterHint; }
  // Input flags of the next prompt; recorded, no effect on a scripted command line.
  virtual void PrepareInput(int flags) { m_inputFlags = flags; }
  virtual void PreparePick(int flags) { m_pickFlags = flags; }
  // The reference point of the running prompt (for rubber bands).
  virtual void SetReferencePoint(const OdGePoint3d& point) { m_referencePoint = point; }

  // Prompt texts, from the message, the keywords in force and the default shown.
  CKyString BuildPrompt(const CKyString& message) const;
  CKyString BuildPromptText(const CKyString& message, const CKyString* defaultText = nullptr) const;
  CKyString BuildPromptText(const CKyString& message, const CKyString& defaultText) const;
  CKyString BuildPromptAngle(const CKyString& message, const double* defaultAngle = nullptr,
                             const void* reserved = nullptr) const;
  CKyString BuildPromptPoint(const CKyString& message, const OdGePoint3d* defaultPoint = nullptr) const;
  CKyString BuildPromptReal(const CKyString& message, const double* defaultValue = nullptr) const;
  CKyString BuildPromptDistance(const CKyString& message, const double* defaultValue = nullptr) const;
  CKyString BuildPromptInteger(const CKyString& message, const int* defaultValue = nullptr) const;
  // The keyword list with a default keyword; the message is optional.
  CKyString BuildPromptOptions(const CKyString* defaultKeyword = nullptr, const CKyString& message = CKyString()) const;
  CKyString BuildPromptOptions(const CKyString& defaultKeyword, const CKyString& message = CKyString()) const;
  CKyString BuildPromptKeyword(const CKyString& message, const CKyString* defaultKeyword = nullptr) const;
  CKyString BuildPromptKeyword(const CKyString& message, const CKyString& defaultKeyword) const;

  // A point. defaultPoint is shown only; basePoint draws a rubber band and is the base of relative
  // input. The input tracker gets every cursor position, the display trackers are updated with it;
  // input that is not a point gets invalidInput and the prompt again.
  virtual int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
                       OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
                       const CKyString& invalidInput = CKyString(), bool flag = false,
                       std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) = 0;
  // A text; without allowSpaces the text ends at its first blank. Enter gives the default when it is
  // not empty.
  virtual int GetString(int allowSpaces, const CKyString& prompt, const CKyString& defaultText, CKyString& result,
                        CKyEdInputTracker* inputTracker = nullptr, const void* reserved = nullptr) = 0;
  // Angles in radians. GetOrientation measures from the UCS X axis, GetAngle from ANGBASE (and
  // clockwise when ANGDIR is set). Typed angles are in degrees; a point answers the direction from
  // the base point (without one, the host asks a second point).
  int GetOrientation(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double& result,
                     CKyEdInputTracker* inputTracker = nullptr, const CKyString& invalidInput = CKyString());
  int GetOrientation(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double& result,
                     const void* reserved, CKyEdInputTracker* inputTracker, const CKyString& invalidInput,
                     int flags1 = 0, int flags2 = 0, int flags3 = 0);
  int GetAngle(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double& result,
               CKyEdInputTracker* inputTracker = nullptr, const CKyString& invalidInput = CKyString());
  int GetAngle(const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint, double& result,
               const void* reserved, CKyEdInputTracker* inputTracker, const CKyString& invalidInput, int flags1 = 0,
               int flags2 = 0, int flags3 = 0);
  // A distance: a typed number, or the distance from the base point to a point (without one, the
  // host asks a second point).
  int GetDistance(const CKyString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double& result,
                  CKyEdInputTracker* inputTracker = nullptr, const CKyString& invalidInput = CKyString());
  int GetDistance(const CKyString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double& result,
                  const void* reserved, CKyEdInputTracker* inputTracker, const CKyString& invalidInput,
                  int flags1 = 0, int flags2 = 0, int flags3 = 0);
  // Numbers; range, when given, is {minimum, maximum}, both accepted.
  virtual int GetReal(const CKyString& prompt, const double* defaultValue, double& result,
                      const double* range = nullptr, const void* reserved = nullptr,
                      const CKyString& invalidInput = CKyString(), const void* reserved2 = nullptr) = 0;
  virtual int GetInteger(const CKyString& prompt, const int* defaultValue, int& result, const int* range = nullptr,
                         const void* reserved = nullptr, const CKyString& invalidInput = CKyString(),
                         const void* reserved2 = nullptr) = 0;
  // A keyword of the list in force: kResultNormal with its global form (as reported, see
  // GetLastKeyword) in result; Enter gives defaultKeyword exactly as passed, or kResultKeyword with an
  // empty result when there is none. result may be the same object as defaultKeyword.
  virtual int GetKeyword(const CKyString& prompt, const CKyString& defaultKeyword, CKyString& result,
                         CKyEdInputTracker* inputTracker = nullptr, const void* reserved = nullptr) = 0;
  // A colour: an index 0..256, a name (red … white, ByLayer, ByBlock) or "r,g,b".
  virtual int GetColor(const CKyString& prompt, const OdCmColor* defaultColor, OdCmColor& result) = 0;

  // One object: a pick that finds nothing (or nothing the filters admit) gives kResultError with the
  // set empty; a hit replaces the set's content with the object and gives kResultNormal. The pick
  // point is written in either case.
  virtual int Entsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, bool& picked,
                     int mode = 0, int pickFlags = 0, std::vector<CKyTracker*>* displayTrackers = nullptr) = 0;
  // As Entsel, nested into block references: the set's selection data holds the path to the innermost
  // entity, blockTransform maps that entity's coordinates to the world and containers lists the
  // containers from the innermost outwards.
  virtual int Nentsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint,
                      const void* reserved, OdGeMatrix3d& blockTransform, OdDbObjectIdArray& containers,
                      int mode = 0, int pickFlags = 0, std::vector<CKyTracker*>* displayTrackers = nullptr) = 0;
  // Several objects into set. mode 2 takes the pick-first selection without a prompt; a set that
  // already holds the pick-first selection is returned at once. singleObject ends at the first pick.
  virtual int SSGet(int mode, CKySelectionSet* set, int flags, const CKyString& prompt,
                    const CKyString& removePrompt = CKyString(), const OdResBuf* filter = nullptr,
                    const void* reserved = nullptr, int singleObject = 0, int pickFlags = 0,
                    const void* reserved2 = nullptr) = 0;

  // The global form of the keyword that ended the last prompt with kResultKeyword (cut at its first
  // blank or comma); empty after Enter. Cleared when each prompt starts.
  void GetLastKeyword(CKyString& keyword) const { keyword = m_lastKeyword; }
  const CKyString& LastKeyword() const { return m_lastKeyword; }

  // The units formatter of the document's drawing; null without a drawing.
  virtual CKyUnitsFormatter* GetUnitsFormatter() const = 0;
  virtual CKyDocument* GetDocument() const = 0;

protected:
  enum class AngleKind { kOrientation, kAngle };
  virtual int GetAngleValue(AngleKind kind, const CKyString& prompt, const double* defaultAngle,
                            const OdGePoint3d* basePoint, double& result, CKyEdInputTracker* inputTracker,
                            const CKyString& invalidInput) = 0;
  // defaultValue is only shown, so it does not reach here.
  virtual int GetDistanceValue(const CKyString& prompt, const OdGePoint3d* basePoint, double& result,
                               CKyEdInputTracker* inputTracker, const CKyString& invalidInput) = 0;
  // Texts of numbers and points as the prompts show them.
  virtual CKyString FormatAngleText(double radians) const;
  virtual CKyString FormatDistanceText(double value) const;
  virtual CKyString FormatRealText(double value) const;
  virtual CKyString FormatPointText(const OdGePoint3d& point) const;
  CKyString ComposePrompt(const CKyString& message, const CKyString* shownDefault) const;
  const CKyUnitsFormatter& Formatter() const;

  CKyString m_lastKeyword;
  CKyKeywordArray m_keywords;
  int m_keywordFlags = 0;
  CKyString m_enterHint;
  int m_inputFlags = 0;
  int m_pickFlags = 0;
  OdGePoint3d m_referencePoint;
};
