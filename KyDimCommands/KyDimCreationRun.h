#pragma once
// One run of a creation command's dialogue, the shape every creation command shares:
//
//   set-up         user input, document, database, UCS, active view
//   points         the command's own definition points (prompts, or the Entity option's pick)
//   dimension      the command's new dimension, given the drawing's defaults, the filter's set-up
//                  hook, the linear factor and the layer for new dimensions
//   placement      "Specify dimension line position" with the command's preview and the rail, and
//                  the options Angle / Note / Text / Mtext plus the command's own keywords
//   text           "Specify dimension text" once the dimension line is placed (ask-for-text)
//   finish         append, association, final message and the new id
//
// A command derives its run from this class and writes only what is its own: its definition points,
// the points a picked entity gives, its dimension and preview, and its extra keywords. Everything a
// creation filter may take over goes through the run's channel.
#include "KyCommandAbstractDim.h"
#include "KyDimCreationChannel.h"
#include "KyDimPickOffer.h"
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

  // The dialogue: the command's result code, 5100 when a dimension was made.
  int Go();

protected:
  // How a command's dialogue differs where the shared shape leaves it a choice.
  struct Shape {
    const char* trContext;  // translation context of the command's prompts and messages
    int helpId;             // the note dialog's help topic
    bool askForText;        // ask "Specify dimension text" after the placement, no final message
    // The placement keywords are set and the prompt composed before every pass (the list follows
    // the command's orientation), or once, with the whole list set at once.
    enum class Compose { kEachPass, kOnce } compose;
    // The filter learns the new id before the final message, or after it.
    enum class Report { kIdThenMessage, kMessageThenId } report;
  };
  // Where the placement loop stands; a step returns the next one.
  enum class Step {
    kPlace,   // ask for the dimension line
    kText,    // placed; the dimension text is still to ask
    kFinish,  // placed and nothing pending
    kEnd,     // the run ends with m_result, adding nothing
  };

  CKyDimCreationRun(CKyCommandAbstractDim& command, const Shape& shape, CKyCommandContext* context,
                    IKyDimensionCreationFilter* filter);
  virtual ~CKyDimCreationRun();
  CKyDimCreationRun(const CKyDimCreationRun&) = delete;
  CKyDimCreationRun& operator=(const CKyDimCreationRun&) = delete;

  // --- What the command writes ------------------------------------------------------------------

  // The first and second point records (and m_factor); 5100 goes on, any other code ends the run.
  virtual int DefinitionPoints() = 0;
  // The Entity option's points from what the pick offers; false refuses the entity.
  virtual bool TakeOffer(const CKyDimPickOffer& offer) = 0;
  // A new dimension of the command's class, not yet set up.
  virtual OdDbDimensionPtr NewDimension() = 0;
  // The definition points (and orientation) on the set-up dimension.
  virtual void PlacePoints() = 0;
  // The placement preview of this pass, built from the dimension as it now stands.
  virtual std::unique_ptr<CKyElasticDimTracker> MakePreview() = 0;
  // The command's placement keywords beyond Angle, Note and Text.
  virtual void OwnKeywords(std::vector<CKyKeyword>& /*keywords*/) const {}
  // After every placement prompt and after a placement with previews off.
  virtual void AfterPrompt(CKyElasticDimTracker& /*preview*/) {}
  // The dimension line was placed: m_dim is the preview's copy.
  virtual void Placed() {}
  // Before a keyword is acted on.
  virtual void BeforeKeyword() {}
  // A keyword of the command's own: kPlace or kEnd; false when the keyword is not the command's.
  virtual bool OwnKeyword(const CKyString& /*keyword*/, Step& /*next*/) { return false; }
  // The Note option's view of the dimension: the placement preview's or the unchanged one, and
  // where the in-place editor sits.
  virtual OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged,
                                  OdGePoint3d& location) = 0;
  // --- Shared parts a command's steps call ------------------------------------------------------

  CKyString tr(const char* text) const;
  CKyString trOption(const char* text) const;
  // The first point prompt, whose Enter (its default) and Entity keyword choose the Entity option.
  int AskFirstPoint(const CKyString& defaultText, const CKyString& invalidInput);
  // The second point prompt with the first point as base; links the two records on 5100.
  int AskSecondPoint(const CKyString& invalidInput);
  // The Entity option: the pick of one entity of the classes until one offers its points (each pass
  // starts afresh, a refused pick shows the refusal), or the pick's result code.
  int EntityOption(const std::vector<OdRxClass*>& classes);
  Step End(int result) {
    m_result = result;
    return Step::kEnd;
  }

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
  Step PlacementStep();
  Step KeywordStep(CKyElasticDimTracker& placement);
  Step AngleStep(CKyElasticDimTracker& shown);
  Step TextStep(CKyElasticDimTracker& shown, Step next);
  int Finish();
  CKyString Measurement();

  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  // What follows the placement: the text prompt, until a text has been accepted.
  Step m_afterPlacement = Step::kFinish;
  int m_result = kResultNormal;
};
