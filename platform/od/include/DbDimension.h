#pragma once
// Dimensions: the common base of every kind. The anatomy of a linear one, as the code names it:
//
//              text
//   |<-----------1.25----------->|   <- dimension line, with an arrowhead at each end
//   |                            |
//   |  <- extension line 1       |   <- extension line 2 (extends DIMEXE past the dimension line)
//                                    <- gap DIMEXO between a definition point and its extension line
//   x xLine1Point                x xLine2Point
//
// A dimension holds its definition points, its text settings and its dimension style with its own
// overrides of the style's variables. recomputeDimBlock builds its graphics (the dimension block) from
// those; measurement() is computed from the definition points alone.
#include "DbCurve.h"
#include "DbDimStyledEntity.h"
#include "DbDimensionData.h"
#include "DbMText.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3dArray.h"
#include <vector>

class OdDbBlockTableRecord;
class OdDbDimension;
struct OdDbDimBuildContext;
struct OdDbDimGraphics;
struct DimFormatVars;
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

enum class OdDbDimTextKind { kLinear, kAngular, kRadius, kDiameter, kArcLength, kOrdinate };

class ODA_EXPORT OdDbDimension : public OdDbDimStyledEntity {
  ODRX_DECLARE_MEMBERS(OdDbDimension);
  OdDbDimension();
  ~OdDbDimension() override;

  // Plane and horizontal direction. setNormal throws OdError(eInvalidInput) for a zero vector.
  OdGeVector3d normal() const { return m_dim.normal; }
  void setNormal(const OdGeVector3d& normal);
  double elevation() const { return m_dim.elevation; }
  void setElevation(double elevation);
  double horizontalRotation() const { return m_dim.horizontalRotation; }
  void setHorizontalRotation(double angle);
  // The dimension's plane: through its first definition point (assocPoint(0)), with its normal;
  // always planar.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;

  // Text. An empty text shows the measurement; "<>" in it stands for the measurement.
  OdString dimensionText() const { return m_dim.text; }
  void setDimensionText(const OdString& text);
  // The user position when one is in use, else where the last recompute put the text.
  OdGePoint3d textPosition() const;
  // Sets the user position (used once useSetTextPosition is on). A user position that carries the
  // dimension line (DIMTMOVE 0) takes the line's point with it, in both setters.
  void setTextPosition(const OdGePoint3d& position);
  void useSetTextPosition();
  void useDefaultTextPosition();
  bool isUsingDefaultTextPosition() const { return !m_dim.useUserTextPosition; }
  // 0 gives the default direction; any other angle is the text's direction in the plane.
  double textRotation() const { return m_dim.textRotation; }
  void setTextRotation(double angle);
  // How a note made from the text is attached; throws OdError(eInvalidInput) outside 1..9.
  OdDbMText::AttachmentPoint textAttachment() const;
  void setTextAttachment(OdDbMText::AttachmentPoint attachment);
  // 0.25 to 4; throws OdError(eInvalidInput) outside.
  double textLineSpacingFactor() const { return m_dim.textLineSpacingFactor; }
  void setTextLineSpacingFactor(double factor);

  bool isConstraintDynamic() const { return m_dim.constraintDynamic; }
  void setConstraintDynamic(bool dynamic);
  bool isAnnotative() const { return m_dim.annotative; }
  void setAnnotative(bool annotative);

  // The raw geometric value: a length or an angle (radians). DIMLFAC is not applied (it scales the text).
  virtual double measurement() const = 0;
  // The text for a measurement, formatted from the effective variables, with DIMPOST (DIMAPOST for
  // angles) and dimensionText applied ("<>" stands for the value).
  void formatMeasurement(OdString& formatted, double measurement, const OdString& dimensionText) const;
  // The value as this dimension shows it where its text holds "<>": the kind's symbol ("R", "%%c",
  // the arc symbol) and the measurement in its own units, precision, zero suppression and rounding,
  // times DIMLFAC (a negative one in layouts only), without what its style writes around it
  // (DIMPOST, tolerances, limits, alternate units). MText, as the text is: what editors offer.
  OdString shownMeasurement() const;
  // shownMeasurement as plain text, as a draughtsman types it on a command line: its fractions
  // written inline ("2'-6 1/2\"", "30 1/2") where DIMFRAC stacks them in the dimension's text, its
  // symbols as the text holds them. What prompts offer and messages report.
  OdString plainShownMeasurement() const;
  // The dimension's text as a text editor offers it: its dimension text with shownMeasurement in
  // the place of the first "<>", shownMeasurement alone for an empty text.
  OdString editableText() const;
  // Builds the dimension block from the definition points and the effective variables. Without
  // forceUpdate nothing is done while the block is current.
  void recomputeDimBlock(bool forceUpdate = true);
  // The anonymous block of a dimension in the drawing; null until its first recompute there, and for a
  // dimension outside the drawing, whose block is held in memory.
  OdDbObjectId dimBlockId() const { return m_blockId; }
  OdDbBlockTableRecordPtr dimBlock(OdDb::OpenMode mode = OdDb::kForRead) const;
  // Block coordinates to world coordinates: the block is built in world coordinates, so the identity.
  OdGeMatrix3d dimBlockTransform() const;

  // Association: the definition points that an association record's point slots (0 to 3) follow.
  // Unused slots throw OdError_InvalidIndex.
  enum { kMaxAssocPoints = 4 };
  virtual int assocPointCount() const = 0;
  virtual OdGePoint3d assocPoint(int slot) const = 0;
  virtual void setAssocPoint(int slot, const OdGePoint3d& point) = 0;
  // What an association record does when its geometry moved: moves the points of the slots given
  // (slots[i] to points[i], higher slots first), then the dependent points (dimension line, arc point,
  // leader end, jog, user text position): by the displacement when every point of the dimension moved
  // by one, else as the kind keeps them when only some of its points move; then recomputes the
  // block. eInvalidInput (and nothing changed) for mismatched or unknown slots.
  OdResult followAssocPoints(const OdIntArray& slots, const OdGePoint3dArray& points);

  // Entity behaviour: geometry is that of the block. The referenced ids are the style and the ids among
  // the own values; not the block, which a copy builds for itself.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                         OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                      OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  // A dimension of the drawing whose data or style changed since its block was built gets its block
  // rebuilt.
  void subClose() override;

  const OdDbDimensionData& dimensionData() const { return m_dim; }

protected:
  // Every setter of a kind's data calls it: checks write access and marks the block stale.
  void dataChanged();
  void styleChanging() override { dataChanged(); }
  // Its style's values changed: its block is stale, built anew when it is next drawn (kept, not
  // written to the block record) or closed after a write (written).
  bool subDimStyleChanged(const OdDbObjectId& style) override;
  // Kind hooks: the kind's share of transformBy and of followAssocPoints.
  virtual void transformPoints(const OdGeMatrix3d& xform) = 0;
  // The points that are no slot (dimension line point, arc point, leader end, jog, override centre),
  // moved by offset: every point of the dimension moved by it.
  virtual void translateDependentPoints(const OdGeVector3d& offset) = 0;
  // What the kind keeps when only some of its points moved: the points that are no slot, a slot's
  // point carried by another (a radius's chord point by its centre) unless it was set itself, and
  // the user text position (text, null while the text stands at its default place) carried once the
  // slots in slotsSet are set; before holds every slot's point as it was.
  virtual void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) = 0;
  // How the measurement reads: as a length, an angle, a radius ("R"), a diameter, an arc length.
  virtual OdDbDimTextKind textKind() const = 0;
  // The kind's graphics from its data and the resolved variables (see DimBlockBuilder.h).
  virtual void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const = 0;
  // A text at a user position that carries the dimension line (DIMTMOVE 0): the kind moves its
  // line's point (dimension line point, arc point) onto the line or arc the text carries, so that
  // what reads that point (a baseline, Home) finds the line where it is drawn. Nothing by default:
  // the other kinds' text carries no line.
  virtual void carryLineToText(const OdDbDimBuildContext& /*ctx*/) {}
  // An angle of the plane mapped by xform into the transformed plane (for transformPoints).
  double transformAngle(double angle, const OdGeMatrix3d& xform) const;
  // How far a text at a user position stands off a dimension line that follows it (DIMTMOVE 0),
  // from the line to the text's middle; zero for the kinds whose line does not follow their text.
  virtual OdGeVector3d userTextLift(const OdDbDimBuildContext& ctx) const;

private:
  void carryLineWithText();

  OdDbDimensionData m_dim;
  OdDbObjectId m_blockId;               // not copied: a block belongs to one dimension
  // What the dimension draws: built by the last recompute, or, for a dimension of the drawing, when it
  // was drawn (read) while stale; the pieces never change once built.
  mutable OdArray<OdDbEntityPtr> m_pieces;
  mutable std::vector<bool> m_extensionPieces;  // parallel to m_pieces: the piece draws an extension line
  mutable OdGePoint3d m_layoutTextPosition;  // where the pieces put the text
  mutable bool m_blockStale = true;          // the pieces are not what the data and style draw
  mutable bool m_recordBehind = false;       // the block record does not hold the pieces yet
  // The drawing's count of foreign block edits (OdDbDatabaseImpl::dimBlockEdits) when the last
  // rebuild wrote the block, and the digest of what it wrote: while the count stays, the block holds
  // pieces of that digest. kBlockNotWritten when the pieces could not be digested.
  static constexpr OdUInt64 kBlockNotWritten = ~OdUInt64(0);
  OdUInt64 m_blockEditsAtSync = kBlockNotWritten;
  OdUInt64 m_blockDigest[2] = {0, 0};

  void buildGraphicsFresh(OdDbDimGraphics& graphics) const;
  // Whether the dimension is shown in a layout, which only a negative DIMLFAC asks (false for any
  // other factor, without looking): the space that owns it, or for one outside the drawing (a
  // preview, a dimension not yet appended) the space its drawing works in.
  bool isShownInLayout(double lfac) const;
  // The format its text is written in, from the effective variables and the space that shows it.
  DimFormatVars textFormat() const;
  // Every point of the dimension is among the slots and moves by the one displacement offset.
  bool movedTogether(const OdIntArray& slots, const OdGePoint3dArray& points, OdGeVector3d& offset) const;
  // The variables and the text the block is built from, read into ctx.
  void readContext(OdDbDimBuildContext& ctx) const;
  OdGeVector3d userTextLift() const;
  // Whether the block holds pieces of this digest already, so that a rebuild need not touch it.
  bool blockHolds(const OdUInt64 (&digest)[2]) const;
  // The gap a break cuts (DIMBREAK x DIMSCALE).
  static double breakSize(const OdDbDatabase* db, double dimScale);
  // The pieces of a stale dimension of the drawing built and kept, the block record left behind;
  // false when the pieces stay stale (a dimension outside the drawing).
  bool refreshPieces() const;
  // The block's pieces: those kept while current, else built afresh (not kept); with extension,
  // which of them draw an extension line.
  OdArray<OdDbEntityPtr> currentPieces(std::vector<bool>* extension = nullptr) const;
  static std::vector<bool> extensionPiecesOf(const OdDbDimGraphics& graphics);
  void syncBlockRecord();
};
