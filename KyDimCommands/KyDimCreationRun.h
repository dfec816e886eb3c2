#pragma once
// One run of a creation command's dialogue, the shape every creation command shares:
//
//   set-up         user input, document, database, UCS, active view
//   definition     the command's own points or picks (prompts, the Entity option, a curve pick)
//   dimension      the command's new dimension, given the drawing's defaults, the filter's set-up
//                  hook, the command's points and the layer for new dimensions
//   placement      the placement prompt with the command's preview (and rail), the options Angle /
//                  Note / Text / Mtext plus the command's own keywords, and the text when it is asked
//   finish         append, association, final message and the new id
//
// A command derives its run from this class and writes only what is its own: its definition, its
// dimension and preview, how it reads its point from the preview, its extra keywords, what follows
// the placement and its association records. Where the commands' dialogues really differ, the
// difference is a choice of the command's Shape. Everything a creation filter may take over goes
// through the run's channel.
#include "KyCommandAbstractDim.h"
#include "KyDimCreationChannel.h"
#include "KyDimPickOffer.h"
#include "KyDimRailTracker.h"
#include "KyInputResult.h"
#include "KyKeywordArray.h"
#include "DbDimension.h"
#include "Ge/GeMatrix3d.h"
#include <memory>
#include <vector>

class CKyElasticDimTracker;

class CKyDimCreationRun {
public:
  typedef CKyCommandAbstractDim::CAssocPointInfo CAssocPointInfo;
  typedef CKyCommandAbstractDim::CAssocPointInfoArray CAssocPointInfoArray;

  // The dialogue: the command's result code, 5100 when a dimension was made.
  int Go();

protected:
  // How a command's dialogue differs where the shared shape leaves it a choice.
  struct Shape {
    Shape(const char* context, int help, bool ask) : trContext(context), helpId(help), askForText(ask) {}

    const char* trContext;  // translation context of the command's prompts and messages
    int helpId;             // the note dialog's help topic
    bool askForText;        // ask "Specify dimension text" (classic DIM mode), no final message
    const char* placementPrompt = "Specify dimension position";
    const char* angleMessage = "Specify text angle";
    const char* finalMessage = "Dimension Text : %1";
    // The placement keywords are set and the prompt composed before every pass; or once, the whole
    // list then set at once or only before the first placement prompt.
    enum class Compose { kEachPass, kOnceThenWhole, kOnce } compose = Compose::kOnce;
    // The filter learns the new id before the final message, or after it.
    enum class Report { kIdThenMessage, kMessageThenId } report = Report::kMessageThenId;
    // The text of ask-for-text mode is asked once the dimension is placed, or before it is.
    enum class TextAsked { kAfterPlacement, kBeforePlacement } textAsked = TextAsked::kAfterPlacement;
    // When the dimension takes the preview's state: at the placement only; also when the placement
    // turns to an option or to the text; or after every placement prompt, whatever it returned.
    enum class Takes { kOnPlacement, kOnOption, kAfterEveryPrompt } takes = Takes::kOnPlacement;
    // A placement prompt that fails or gives nothing (-5001, 5000) is asked again, or ends the run.
    enum class FailedPrompt { kAskAgain, kEnds } failedPrompt = FailedPrompt::kAskAgain;
    // The Angle and Text prompts show the dimension unchanged, or no preview at all.
    enum class SubPrompts { kStillPreview, kNoPreview } subPrompts = SubPrompts::kStillPreview;
    // The measured text of the Text and Note options: the dimension's, or the placement preview's.
    enum class Measured { kDimension, kPreview } measured = Measured::kDimension;
    CKyCommandAbstractDim::MeasuredAnswer textEqualToMeasured = CKyCommandAbstractDim::MeasuredAnswer::kKeepsText;
    // The filter's set-up hook sees the dimension with the drawing's defaults, or with its points too.
    enum class FilterSees { kDefaults, kPoints } filterSees = FilterSees::kDefaults;
    bool pointOption = false;  // the placement prompt's option flag, handed to the host unchanged
  };
  // Where the placement loop stands; a step returns the next one.
  enum class Step {
    kPlace,   // ask for the placement
    kText,    // the dimension text is due, without a placement prompt
    kFinish,  // placed and nothing pending
    kEnd,     // the run ends with m_result, adding nothing
  };

  CKyDimCreationRun(CKyCommandAbstractDim& command, const Shape& shape, CKyCommandContext* context,
                    IKyDimensionCreationFilter* filter);
  virtual ~CKyDimCreationRun();
  CKyDimCreationRun(const CKyDimCreationRun&) = delete;
  CKyDimCreationRun& operator=(const CKyDimCreationRun&) = delete;

  // --- What the command writes ------------------------------------------------------------------

  // The command's definition (points, picks); false when the run ends with m_result.
  virtual bool DefinitionPoints() = 0;
  // The Entity option's points from what the pick offers; false refuses the entity.
  virtual bool TakeOffer(const CKyDimPickOffer& /*offer*/) { return false; }
  // The new dimension, of the command's class; it may hold its definition points already.
  virtual OdDbDimensionPtr NewDimension() = 0;
  // The command's points (and factor) on the dimension, after the drawing's defaults.
  virtual void PlacePoints() {}
  // The placement preview of this pass, built from the dimension as it now stands.
  virtual std::unique_ptr<CKyElasticDimTracker> MakePreview() = 0;
  // The placement rail shown with the preview; none by default.
  virtual std::unique_ptr<CKyDimRailTracker> MakeRail(CKyElasticDimTracker& /*preview*/) { return nullptr; }
  // The base point of the placement prompt's rubber band; none by default.
  virtual const OdGePoint3d* RubberBandBase() { return nullptr; }
  // The command's placement keywords beyond Angle, Note and Text.
  virtual void OwnKeywords(std::vector<CKyKeyword>& /*keywords*/) const {}
  // Whether the preview, put at the point a placement prompt accepted, placed a dimension that can
  // be made; a refused point is asked again.
  virtual bool Accepts(CKyElasticDimTracker& /*preview*/) { return true; }
  // After every placement prompt (with the accepted point placed): what the command reads of the
  // preview.
  virtual void AfterPrompt(CKyElasticDimTracker& /*preview*/, int /*result*/) {}
  // The dimension was placed at point: m_dim is the preview's copy.
  virtual void Placed(const OdGePoint3d& /*point*/) {}
  // Before a keyword of the placement prompt is acted on.
  virtual void BeforeKeyword(CKyElasticDimTracker& /*preview*/) {}
  // A keyword of the command's own: next is the step that follows; false when the keyword is not
  // the command's. keyword is its first word, empty for Enter.
  virtual bool OwnKeyword(const CKyString& /*keyword*/, Step& /*next*/) { return false; }
  // The Note option's view of the dimension: the placement preview's or the unchanged one, and
  // where the in-place editor sits.
  virtual OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged,
                                  OdGePoint3d& location) = 0;
  // What follows the placement before the dimension is appended: kFinish goes on, kEnd ends the run
  // with m_result.
  virtual Step AfterPlacement() { return Step::kFinish; }
  virtual void AfterAppend() {}
  // The association records, written with DIMASSOC 2; none: nothing is written.
  virtual CAssocPointInfoArray AssociationPoints() = 0;

  // --- Shared parts a command's steps call ------------------------------------------------------

  CKyString tr(const char* text) const;
  CKyString trOption(const char* text) const;
  // True for 5100; otherwise the run ends with the result.
  bool Going(int result);
  // A point prompt of a point dialogue before anything is made: a point goes on, a cancel or a
  // failure ends the run with it, and Enter or no input end it normally with nothing made.
  bool DialoguePoint(int result);
  bool Ends(int result) {
    m_result = result;
    return false;
  }
  Step End(int result) {
    m_result = result;
    return Step::kEnd;
  }
  // The dimension is placed: the text follows when it is still due.
  Step PlacedNow();
  bool TextDue() const { return m_shape.askForText && !m_textEntered; }
  // The first point prompt, whose Enter (its default) and Entity keyword choose the Entity option.
  int AskFirstPoint(const CKyString& defaultText, const CKyString& invalidInput);
  // The second point prompt with the first point as base; links the two records on 5100.
  int AskSecondPoint(const CKyString& invalidInput);
  // The Entity option: the pick of one entity of the classes until one offers its points (each pass
  // starts afresh, a refused pick shows the refusal), or the pick's result code.
  int EntityOption(const std::vector<OdRxClass*>& classes);
  // The linear factor of two definition points, or, for points in different spaces that are not
  // associated, no factor and no geometry left in their records.
  void PointsFactor();
  // The rail of two definition points: it follows the entities they were taken from.
  std::unique_ptr<CKyDimRailTracker> PointsRail(CKyElasticDimTracker& preview) const;
  // The two definition points' records, when either names an entity.
  CAssocPointInfoArray PointsAssociation() const;
  static OdDbDimensionPtr CopyOf(const CKyElasticDimTracker& preview);

  CKyCommandAbstractDim& m_cmd;
  const Shape m_shape;
  CKyCommandContext* m_context;
  std::unique_ptr<CKyDimCreationChannel> m_channel;

  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  OdSmartPtr<CKyDatabase> m_db;
  OdGeMatrix3d m_worldToUcs, m_ucsToWorld;
  CAssocPointInfo m_first, m_second;
  double m_factor = 0.0;
  OdDbDimensionPtr m_dim;

private:
  int SetUp();
  void MakeDimension();
  Step Pass(Step step);
  void Compose();
  Step PlacementStep(CKyElasticDimTracker& preview);
  Step TextPass(CKyElasticDimTracker& preview);
  Step KeywordStep(CKyElasticDimTracker& preview);
  Step NoteStep(CKyElasticDimTracker& preview, CKyElasticDimTracker* still);
  Step AngleStep(CKyElasticDimTracker* still);
  Step TextStep(CKyElasticDimTracker& preview, CKyElasticDimTracker* still);
  std::unique_ptr<CKyElasticDimTracker> StillPreview() const;
  // The dimension whose value the Text and Note options offer (Shape::Measured).
  OdDbDimensionPtr MeasuredDimension(const CKyElasticDimTracker& preview) const;
  int Finish();

  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  bool m_placed = false;
  bool m_textEntered = false;
  int m_result = kResultNormal;
};
