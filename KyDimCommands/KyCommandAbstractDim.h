#pragma once
// The mix-in of every dimension, leader and multileader command: the command's second base, right
// after the host command base. It asks associated points and entity picks, sets new dimensions up
// with the child style of their kind, appends them (or their exploded pieces), formats their
// measurement, and writes the association ("ACAD_DIMASSOC") and break ("ACAD_BREAKDATA") records
// that tie them to the geometry they measure.
//
// It has no data. Commands are created and destroyed through their host command base, never through
// this class, so the destructor is protected and not virtual.
#include "CKyString.h"
#include "KyDimensionCalculator.h"
#include "KyKeywordArray.h"
#include "DbObjectId.h"
#include "OdArray.h"
#include "RxObject.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include <map>
#include <vector>

class CKyCommandContext;
class CKyDatabase;
class CKyDocument;
class CKyEdInputTracker;
class CKyHVElasticDimTracker;
class CKyTracker;
class CKyUserIO;
class IKyDimensionCreationFilter;
class OdDbBreakData;
class OdDbDimension;
class OdDbEntity;
class OdDbLeader;
class OdDbMLeader;
class OdDbObject;
class OdRxClass;

class CKyCommandAbstractDim {
public:
  typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;
  typedef CKyDimensionCalculator::CAssocPointInfo CAssocPointInfo;
  typedef std::vector<CAssocPointInfo> CAssocPointInfoArray;

  // SelectCurve's results besides the host's: nothing usable was picked.
  static constexpr int kPickNothing = 0;
  static constexpr int kPickViewportWithoutObject = 1;
  static constexpr int kPickContainerNotBlockReference = 2;
  static bool isNothingPicked(int result) {
    return result == kPickNothing || result == kPickViewportWithoutObject || result == kPickContainerNotBlockReference;
  }
  // A linear factor of at most this size counts as none: the dimension keeps its own DIMLFAC.
  static constexpr double kNoFactor = 1.0e-10;

  CKyCommandAbstractDim() = default;

  // DIMASSOC: new dimensions go in as exploded pieces, whole but not associated, or associated.
  enum DimAssocSetting { kDimAssocExploded = 0, kDimAssocNotAssociated = 1, kDimAssocAssociative = 2 };
  // The value of getFormattedMeasurement that stands for the dimension's own measurement.
  static constexpr double kOwnMeasurement = -1.0;

  // The host's annotation-scale box for the current dimension style, shown as a command run by name
  // starts. False, and nothing shown, when the context has no drawing.
  static bool showAnnotationScaleBox(CKyCommandContext* context);

  // --- Set-up and text of a new dimension ---------------------------------------------------------

  // The value as text. kOwnMeasurement: the dimension's measurement as the dimension shows it (its
  // kind's symbol, its own style's units, DIMLFAC, rounding: what its text shows for "<>"), as plain
  // text, its fractions inline as they are typed, which every command offers at the Text option and
  // reports in its message (the note, an MText, holds the text's own form). Any other value:
  // formatted as a length with the drawing's current DIMLUNIT, DIMDEC and DIMZIN (architectural and
  // fractional units always suppress zero feet). Angular commands override this.
  virtual CKyString getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                            double value);
  // The text with the first occurrence of the measurement replaced by "<>"; unchanged when the
  // measurement does not occur in it.
  CKyString replaceMeasurement(CKyString measurement, CKyString text);

  // Database defaults, normal, elevation and horizontal rotation of the UCS (ucsToWorld maps UCS to
  // world coordinates) and the child style. For a new dimension that is not in the drawing yet.
  static void initDimensionBasic(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                 const OdGeMatrix3d& ucsToWorld);
  // Gives a dimension, leader or tolerance frame the child of the current dimension style that fits
  // its kind ("<current>$<n>", exact name), when there is one.
  static void setSpecificDimStyle(OdSmartPtr<OdDbEntity> entity, OdSmartPtr<CKyDatabase> database);
  // Child-style number by class, in the order the child style is chosen in.
  static std::multimap<int, OdRxClass*> getClassMap();
  // Appends to the active block and returns the new id; with DIMASSOC 0 appends the exploded pieces
  // instead and returns the null id (the dimension stays the caller's, outside the drawing).
  static OdDbObjectId AppendDimension(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database);
  // Puts a new dimension on the layer the drawing names for new dimensions, when it names a valid
  // one. Done before appending, so that exploded pieces are on that layer too.
  static void setDimensionLayer(OdDbDimension* dimension, CKyDatabase* database);

  // --- Input ---------------------------------------------------------------------------------------

  // A point prompt that records what the object snap fastened the point to. info.point receives the
  // point; on 5100 the rest of info is filled from the snap. Returns the prompt's result code.
  int GetPoint_Associative(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
                           const CKyString& invalidInputMessage, CAssocPointInfo& info,
                           std::vector<CKyTracker*>* displayTrackers, CKyEdInputTracker* inputTracker, bool flag);

  // A nested pick of one entity of the given classes (null or classCount <= 0: any entity), also
  // through a paper-space viewport. 5100: pickPoint (in model space), entity and viewportId are set;
  // 0 nothing picked or a viewport pick refused; 1 a viewport reported a pick but no object was
  // found; 2 the entity lies in a container that is no block reference; any other host result (cancel,
  // keyword) unchanged. A caller that passes basePoint passes a tracker list.
  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                  const CKyKeywordArray& keywords, const CKyString& prompt, const OdGePoint3d* basePoint,
                  OdGePoint3d& pickPoint, CAssocEntityInfo& entity, OdDbObjectId& viewportId,
                  CKyHVElasticDimTracker* preselection, std::vector<CKyTracker*>* trackers);

  // The entity a point record names: the last id of its main-entity path, or the null id.
  static OdDbObjectId leafId(const CAssocPointInfo& info);

  // --- Association records ("ACAD_DIMASSOC") --------------------------------------------------------

  // Writes or updates the dimension's record from at most four point records, one per slot. A record
  // without an entity leaves its slot as it was. False (nothing changed) when no record has an entity.
  static bool writeDimAssoc(OdSmartPtr<OdDbDimension> dimension, CAssocPointInfoArray points);
  // The leader's record from the first point record. False when it has no entity.
  static bool writeDimAssocPL(OdSmartPtr<OdDbLeader> leader, CAssocPointInfoArray points);
  // Adds the first point record's reference, with the flag bit of the last leader line, to the
  // multileader's record. False when it has no entity or the last leader-line index is 4.
  static bool writeDimAssocML(OdSmartPtr<OdDbMLeader> multileader, CAssocPointInfoArray points);

  // --- Break records ("ACAD_BREAKDATA") ------------------------------------------------------------

  // Finds or creates the object's break record, open for write; true when recordId is not null.
  static bool getDimBreakDict(OdSmartPtr<OdDbObject> object, OdSmartPtr<OdDbBreakData>& record,
                              OdDbObjectId& recordId);
  // One break reference per breaker that may break the object. count grows by one and the object's
  // id enters touched (once) when a reference was added. Always true.
  static bool writeDimBreakAuto(OdSmartPtr<OdDbObject> object, OdDbObjectIdArray breakers, int& count,
                                OdDbObjectIdArray& touched);
  // One break between the points of the first two point records; count grows by one. Always true.
  static bool writeDimBreakManual(OdSmartPtr<OdDbObject> object, CAssocPointInfoArray points, int& count);

protected:
  friend class CKyDimCreationRun;
  // --- Steps of the creation dialogue (CKyDimCreationRun) -------------------------------------------

  // Points in one space, or associated across spaces, give the dimension the linear factor; otherwise
  // both records lose their geometry (their transforms stay), so that no association is written.
  static void setFactorOrForget(OdDbDimension* dimension, CAssocPointInfo& first, CAssocPointInfo& second,
                                double factor);
  // After the second point prompt: the second point's outermost container gives the linear factor
  // when the first point's gave none, and the second point's association takes the first point's
  // reference as its last point.
  static void linkSecondPoint(CAssocPointInfo& first, CAssocPointInfo& second, double& factor);
  // The Note option: a note holding the measured text (shownMeasurement, the MText form) goes to the
  // note editor (the old dialog, or the in-place editor at location with the text and look of shown,
  // the dimension as the preview shows it). An accepted note becomes the dimension's text, the value
  // the editor offered in it as "<>". The note never enters the drawing.
  void editNote(CKyCommandContext* context, int helpId, OdDbDimension* dimension, OdDbDimension* shown,
                const OdGePoint3d& location, const CKyString& measured);
  // The Angle option: the angle asked at message becomes the dimension's text rotation. 5100 while
  // the placement goes on (an angle, or Enter, which keeps the rotation); any other result is the one
  // the command ends with.
  static int askTextAngle(CKyUserIO* io, const CKyString& message, const CKyString& invalidInput,
                          CKyEdInputTracker* preview, OdDbDimension* dimension);
  // What the Text option makes of an answer equal to the measured text but for letter case.
  enum class MeasuredAnswer {
    kKeepsText,    // the dimension text stays as it is, so that a text an earlier option set survives
    kPlaceholder,  // the dimension text becomes "<>"
  };
  // The Text option: the text asked at message, measured as its default, becomes the dimension text
  // as typed. 5100 when a text was entered; any other result is the one the command ends with.
  static int askDimensionText(CKyUserIO* io, const CKyString& message, const CKyString& measured,
                              CKyEdInputTracker* preview, MeasuredAnswer equal, OdDbDimension* dimension);

  ~CKyCommandAbstractDim() = default;
  CKyCommandAbstractDim(const CKyCommandAbstractDim&) = default;
  CKyCommandAbstractDim& operator=(const CKyCommandAbstractDim&) = default;
};
