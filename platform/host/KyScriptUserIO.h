#pragma once
// The user input of kyshell: every prompt is answered by the next lines of the script and printed
// with its answer on the console.
#include "KyConsole.h"
#include "KyUserIO.h"
#include "Gi/GiRecorder.h"
#include <functional>

class CKyInputContextReactor;
class CKyTrackerContext;

class KYHOST_EXPORT CKyScriptUserIO : public CKyUserIO {
public:
  CKyScriptUserIO(CKyDocument* document, CKyConsole* console);

  void ShowMessage(const CKyString& text) override;

  int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
               const CKyString& invalidInput = CKyString(), bool flag = false,
               std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) override;
  int GetString(int allowSpaces, const CKyString& prompt, const CKyString& defaultText, CKyString& result,
                CKyEdInputTracker* inputTracker = nullptr, const void* reserved = nullptr) override;
  int GetReal(const CKyString& prompt, const double* defaultValue, double& result, const double* range = nullptr,
              const void* reserved = nullptr, const CKyString& invalidInput = CKyString(),
              const void* reserved2 = nullptr) override;
  int GetInteger(const CKyString& prompt, const int* defaultValue, int& result, const int* range = nullptr,
                 const void* reserved = nullptr, const CKyString& invalidInput = CKyString(),
                 const void* reserved2 = nullptr) override;
  int GetKeyword(const CKyString& prompt, const CKyString& defaultKeyword, CKyString& result,
                 CKyEdInputTracker* inputTracker = nullptr, const void* reserved = nullptr) override;
  int GetColor(const CKyString& prompt, const OdCmColor* defaultColor, OdCmColor& result) override;
  int Entsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, bool& picked,
             int mode = 0, int pickFlags = 0, std::vector<CKyTracker*>* displayTrackers = nullptr) override;
  int Nentsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, const void* reserved,
              OdGeMatrix3d& blockTransform, OdDbObjectIdArray& containers, int mode = 0, int pickFlags = 0,
              std::vector<CKyTracker*>* displayTrackers = nullptr) override;
  int SSGet(int mode, CKySelectionSet* set, int flags, const CKyString& prompt,
            const CKyString& removePrompt = CKyString(), const OdResBuf* filter = nullptr,
            const void* reserved = nullptr, int singleObject = 0, int pickFlags = 0,
            const void* reserved2 = nullptr) override;

  CKyUnitsFormatter* GetUnitsFormatter() const override;
  CKyDocument* GetDocument() const override { return m_document; }

  // Reads the answer of a host dialog or editor: kResultNormal with the next line as typed,
  // kResultCancel for ^C or the end of the script, kResultError for "!error"; another "!" line is
  // refused and the next one read. The question is printed with the answer.
  int ReadDialogLine(const CKyString& question, CKyString& answer);

  // The pieces the last mouse event drew highlighted over the drawing: those the running pick's
  // highlight settings name, while HIGHLIGHT is on.
  const std::vector<OdGiRecordedPrimitive>& HighlightDrawn() const { return m_highlightDrawn; }

  // What "!menu" does at a prompt: opens the running command's context menu and picks the entry
  // the next line names; true when that answers the prompt (with result). Without one "!menu" is
  // refused.
  using MenuHandler = std::function<bool(int& result)>;
  void SetMenuHandler(MenuHandler handler) { m_menuHandler = std::move(handler); }

protected:
  int GetAngleValue(AngleKind kind, const CKyString& prompt, const double* defaultAngle, const OdGePoint3d* basePoint,
                    double& result, CKyEdInputTracker* inputTracker, const CKyString& invalidInput) override;
  int GetDistanceValue(const CKyString& prompt, const OdGePoint3d* basePoint, double& result,
                       CKyEdInputTracker* inputTracker, const CKyString& invalidInput) override;

private:
  // What a prompt does with a line that is neither Enter, ^C, a cursor move nor a keyword.
  enum class Answer { kAccepted, kInvalid, kCancelled };
  using ValueHandler = std::function<Answer(const KyScript::Line&)>;
  struct Prompt {
    CKyString text;
    CKyString invalidInput;
    CKyEdInputTracker* tracker = nullptr;
    std::vector<CKyTracker*>* displayTrackers = nullptr;
    bool keywordIsValue = false;  // GetKeyword: a keyword answers kResultNormal
  };
  // The loop every prompt runs: returns kResultNormal after an accepted value, kResultKeyword for a
  // keyword (keywordOut gets its reported global form), kResultCancel, or enterResult after Enter.
  int Run(const Prompt& prompt, int enterResult, const ValueHandler& onValue, CKyString* keywordOut = nullptr);
  void Invalid(const Prompt& prompt, const CKyString& fallback);
  // The value loop of the number prompts: parse, check the range, answer like every other prompt.
  template <class T, class Parse>
  int RunNumber(const Prompt& prompt, T& answer, const T* range, Parse parse, const CKyString& notANumber);

  // A mouse event at a point line: sets the input state, feeds the trackers. False when a snap
  // override found nothing.
  bool MouseEvent(const KyScript::Line& line, const Prompt& prompt, OdGePoint3d& world);
  // A point at a prompt that takes none: still a mouse event for the trackers.
  void MouseOnly(const KyScript::Line& line, const Prompt& prompt);
  Answer TwoPoints(const KyScript::Line& line, const Prompt& prompt, const OdGePoint3d* basePoint,
                   CKyEdInputTracker* tracker, const CKyString& invalid, OdGePoint3d& from, OdGePoint3d& to);
  void FeedTrackers(const Prompt& prompt, bool modifier);
  // A "!" line at a prompt: true when it answers the prompt (with result), false to ask again.
  bool Instrument(const Prompt& prompt, const KyScript::Line& line, int& result);
  bool ContextMenu(const Prompt& prompt, int& result);
  OdGePoint3d ToWorld(const KyScript::PointInput& input) const;
  OdGePoint3d LastPoint() const;
  void SetLastPoint(const OdGePoint3d& point);
  template <class F> void Notify(F f);
  int PickLoop(const CKyString& prompt, CKySelectionSet* set, bool nested, OdGePoint3d& pickPoint,
               std::vector<CKyTracker*>* displayTrackers);
  int SecondPoint(const OdGePoint3d& base, OdGePoint3d& second, CKyEdInputTracker* tracker);
  bool SelectAtPoint(CKySelectionSet* set, const OdGePoint3d& point, bool single);

  CKyDocument* m_document;
  CKyConsole* m_console;
  OdGePoint3d m_lastPointNoDrawing;
  MenuHandler m_menuHandler;
  std::vector<OdGiRecordedPrimitive> m_highlightDrawn;
};
