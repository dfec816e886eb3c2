#pragma once
// One run of "_SMARTDIMENSION": its state (user input, document, drawing, UCS, the creation
// channels, the count of dimensions made), the main loop with its commit, and the placements.
//
//   first pick        point           -> DoDimPoint     -> point, line or circle to that point
//                     line            -> DoDimLine      -> the line's own, or point / line / circle
//                     circle or arc   -> DoDimCircular  -> its own kinds, or point / line / circle
//
// Every pick, first or second, is told apart once (Pick): the flows only say what each kind of
// pick leads to. A placement hands back a dimension that is in no drawing, with 5100 its
// association points; the main loop commits it. The creation filter of a builder run only appends,
// gives the association mode and accepts (its channel); the placements set their dimensions up
// through the channel of no filter, and the association record is the command's own.
#include "KyHVCommandSmartDim.h"
#include "KyDimCreationChannel.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyKeywordArray.h"
#include "CKyString.h"
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"
#include <memory>
#include <vector>

class CKyElasticDimTracker;
class CKyHVElasticDimTracker;

class CKyHVCommandSmartDim::Run {
public:
  Run(CKyHVCommandSmartDim& command, CKyCommandContext* context, IKyDimensionCreationFilter* filter);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The main loop: a cycle of first pick, placement and commit after another, until Esc, or Enter
  // while Undo is offered.
  int Go();

private:
  typedef CKyHVElasticSmartDimTracker Switching;
  typedef Switching::DimType DimType;

  // --- picks --------------------------------------------------------------------------------------

  // What one answer of an entity-or-point prompt is.
  struct Pick {
    enum class Kind {
      kCancel,    // Esc
      kKeyword,   // a keyword, or Enter (an empty keyword)
      kEnded,     // the prompt failed or ended without a pick (-5001, 5000, ...)
      kNothing,   // a click on nothing at all
      kNotTaken,  // a click on nothing but objects the pick does not take (a text, a dimension)
      kUnusable,  // nothing usable: a viewport without an object, a container that is no block
                  // reference, an entity that does not open
      kSame,      // the first pick's entity or piece again, or a point not to be repeated
      kPoint,     // a snapped point, a point entity, or an xline's or ray's base point (info.point)
      kLine,      // piece: a line or a polyline's line segment
      kCircular,  // piece: a circle, an arc or a polyline's arc segment
      kOther,     // an entity of any other kind, which cannot be dimensioned
    };
    Kind kind = Kind::kEnded;
    int result = kResultError;
    CKyString keyword;
    CAssocPointInfo info;     // the record, carried onto the sheet for a pick through a viewport
    OdGePoint3d point;        // the pick point (on the sheet)
    OdDbEntityPtr piece;      // what a line or circular pick measures, in world coordinates
    double factor = 0.0;      // the linear factor once this pick is taken (the caller's by default)
    bool accepted = false;    // the host's dimension widget accepts the preview shown at the pick
    bool clicked = false;     // a point was picked (5100 or a click on nothing)
    OdDbObjectId object() const { return leafId(info); }
  };
  // What a second pick must not repeat: the first pick's piece, and points.
  struct Against {
    OdDbEntityPtr piece;
    const CAssocPointInfo* pick = nullptr;
    std::vector<OdGePoint3d> points;
  };
  // Asks an entity-or-point prompt (the keywords are set before) and tells its answer apart.
  Pick PickAt(const CKyString& prompt, const CKyKeywordArray& keywords, const OdGePoint3d* basePoint,
              const OdGePoint3d& start, double factor, CKyHVElasticDimTracker* preview,
              std::vector<CKyTracker*>* trackers, const Against& against);

  // --- placement prompts ----------------------------------------------------------------------------

  // One answer of a placement point prompt.
  struct Answer {
    enum class Kind {
      kPoint,    // a point: the preview is placed at it
      kShown,    // Enter, and the widget accepts the preview as shown
      kKeyword,  // a keyword
      kAgain,    // Enter without the widget's acceptance: "Point required." is said, ask again
      kEnd,      // any other result, which ends the placement
    };
    Kind kind = Kind::kEnd;
    int result = kResultError;
    OdGePoint3d point;
    CKyString keyword;
  };
  // State 0 and mode 0 for the bounding-box service, then the prompt (its keywords set before) with
  // the preview.
  Answer AskPlacement(const CKyString& prompt, CKyElasticDimTracker* preview, std::vector<CKyTracker*>* trackers);
  // Enter at a placement prompt: placed as shown when the widget accepts, else "Point required.".
  Answer::Kind EnterAnswer(bool accepted);
  // The preview's copy as placed, and the bounding-box service's state 3.
  OdDbDimensionPtr Accepted(const OdDbDimensionPtr& shown);

  // The aligned and rotated candidates of a linear dimension between two points, and the kind Lock
  // holds of them.
  struct TwoPoints {
    OdDbAlignedDimensionPtr aligned;
    OdDbRotatedDimensionPtr rotated;
    DimType lock = Switching::kNone;
  };
  TwoPoints Candidates(const OdGePoint3d& p1, const OdGePoint3d& p2, IKyDimensionCreationFilter* filter);
  // The prompts that finish a placement, each with its preview and, for the linear ones, the
  // preview's rails: 5100 puts the copy placed into result, any other result ends the placement.
  // Between two points with the switching preview (horizontal and vertical first), Lock and Unlock,
  // another keyword asking again or ending with -5005; between two entities with the linear
  // preview, whose lines' ends follow the cursor; and an angle, where only a cancel or a failure ends
  // the placement unless anyResultEnds.
  int PlaceSwitching(TwoPoints& two, double factor, const OdDbObjectId& object, bool keywordEnds,
                     OdDbDimensionPtr& result);
  int PlaceBetweenEntities(const OdDbRotatedDimensionPtr& dimension, const OdDbEntityPtr& first,
                           const OdDbEntityPtr& second, double factor, const OdDbObjectId& object,
                           OdDbDimensionPtr& result);
  int PlaceAngular(const OdDbDimensionPtr& angular, bool anyResultEnds, bool updateBoxes, OdDbDimensionPtr& result);

  // --- placements -----------------------------------------------------------------------------------

  int DoDimPoint(CAssocPointInfo& first, CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                 const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  int DoDimPointPoint(CAssocPointInfo& first, CAssocPointInfo& second, CAssocPointInfoArray& list,
                      OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                      IKyDimensionCreationFilter* filter);
  int DoDimPointPointPoint(CAssocPointInfo& vertex, CAssocPointInfo& first, CAssocPointInfo& second,
                           CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                           const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  int DoDimPointLine(CAssocPointInfo& point, OdDbEntityPtr line, CAssocPointInfo& linePick,
                     CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                     IKyDimensionCreationFilter* filter);
  int DoDimPointCircular(CAssocPointInfo& point, OdDbEntityPtr circular, CAssocPointInfo& circlePick,
                         CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                         const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  int DoDimLine(OdDbEntityPtr line, CAssocPointInfo& pick, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                double factor, const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // Two lines: the distance of parallel lines, the angle of others.
  int DoDimLineLine(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second, CAssocPointInfo& secondPick,
                    CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                    IKyDimensionCreationFilter* filter);
  // A line and a circle or arc: the distance of the centre from the line.
  int DoDimLineCircular(OdDbEntityPtr line, CAssocPointInfo& linePick, OdDbEntityPtr circular,
                        CAssocPointInfo& circlePick, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                        double factor, const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // A circle or arc first: its diameter, radius, linear, angular or arc-length dimension, or a
  // second pick handing over to the point, line and circle placements.
  int DoDimCircular(OdDbEntityPtr circular, CAssocPointInfo& pick, CAssocPointInfoArray& list,
                    OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                    IKyDimensionCreationFilter* filter);
  // Two circles or arcs: their centre distance, aligned, horizontal or vertical, with Lock.
  int DoDimCircularCircular(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                            CAssocPointInfo& secondPick, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                            double factor, const OdDbObjectId& object, IKyDimensionCreationFilter* filter);

  // One side of a dimension between two picks: a point, a line or a circle or arc.
  struct Side {
    Pick::Kind kind;
    OdDbEntityPtr piece;
    CAssocPointInfo* info;
  };
  // The placement of the pair, a point or a line first whichever was picked first: point to point,
  // point to line, point to circle, line to line, line to circle, circle to circle. Only a
  // placement from a point is handed the filter.
  int Between(const Side& a, const Side& b, CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
              const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // What the second pick of a placement that shows its own dimension meanwhile (line first, circle
  // first) leads to: another go, placing the preview at the pick or as shown, the placement's own
  // keyword, the end with the pick's result, or a dimension made by the placement handed over to.
  enum class Next { kAgain, kPlaceAtPick, kPlaceShown, kKeyword, kEnd, kHandedOver };
  Next SecondPick(Pick& second, const Side& first, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                  double factor, IKyDimensionCreationFilter* filter);

  // --- circle or arc first ----------------------------------------------------------------------------

  struct Circular;
  struct CircularPass;
  enum class CircularKind { kDiameter, kRadius, kLinear, kAngular, kArcLength };
  struct CircularKindRow;
  static const CircularKindRow kCircularKinds[];
  static const CircularKindRow& RowOf(CircularKind kind);
  void RadialPreview(const Circular& circle, CircularPass& pass);
  void LinearPreview(const Circular& circle, CircularPass& pass);
  void AngularPreview(const Circular& circle, CircularPass& pass);
  void ArcLengthPreview(const Circular& circle, CircularPass& pass);
  CKyKeywordArray CircularKeywords(const Circular& circle, CircularKind kind, DimType lock,
                                   IKyDimensionCreationFilter* filter) const;
  void TakeCircularKeyword(const CKyString& keyword, const Circular& circle, IKyDimensionCreationFilter* filter,
                           const CircularPass& pass, CircularKind& kind, DimType& lock) const;

  // --- the commit ---------------------------------------------------------------------------------------

  // Appends the dimension with an undo record of its own and associates it; false when the
  // filter refuses it, which erases it.
  bool Commit(const OdDbDimensionPtr& dimension, const CAssocPointInfoArray& list);
  void Undo();

  // --- shared pieces ------------------------------------------------------------------------------------

  // A new dimension with the drawing's defaults in the UCS and the set-up of the placement's
  // channel (the channel of no filter, unless the placement was given the run's filter).
  void SetUp(OdDbDimension* dimension, IKyDimensionCreationFilter* filter);
  template <class Dimension>
  OdSmartPtr<Dimension> NewDimension(IKyDimensionCreationFilter* filter) {
    OdSmartPtr<Dimension> dimension = Dimension::createObject();
    SetUp(dimension.get(), filter);
    return dimension;
  }
  // An aligned or rotated dimension between two points, its dimension line through dimLine.
  template <class Dimension>
  OdSmartPtr<Dimension> NewTwoPointDimension(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine,
                                             IKyDimensionCreationFilter* filter) {
    OdSmartPtr<Dimension> dimension = NewDimension<Dimension>(filter);
    dimension->setXLine1Point(p1);
    dimension->setXLine2Point(p2);
    dimension->setDimLinePoint(dimLine);
    return dimension;
  }
  // A rotated dimension from p1 to p2 whose dimension line runs square to the line.
  OdDbRotatedDimensionPtr SquareToLine(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdDbEntityPtr& line,
                                       IKyDimensionCreationFilter* filter);
  CKyString Prompt(const char* text) const;

  CKyHVCommandSmartDim& m_cmd;
  CKyCommandContext* m_context;
  IKyDimensionCreationFilter* m_filter;
  std::unique_ptr<CKyDimCreationChannel> m_channel;  // the run's: the filter's, or the command's own
  std::unique_ptr<CKyDimCreationChannel> m_own;      // the command's own steps
  CKyUserIO* m_io = nullptr;
  CKyDocument* m_document = nullptr;
  CKyDatabase* m_database = nullptr;
  // UCS to world of the run: every new dimension is set up in the UCS plane.
  OdGeMatrix3d m_ucsMatrix;
  std::vector<OdRxClass*> m_classes;  // what every smart pick admits
  int m_count = 0;                    // dimensions appended in this run, for Undo
};
