#pragma once
// Building a dimension's block: the effective variables read once into small groups, the plane the
// block is drawn in, and the pieces it is made of. The kinds' builders (DimBlockBuilder*.cpp) read
// their data and this context and add pieces; they write nothing else.
#include "DbDimension.h"
#include "DbMText.h"
#include "DimGeom.h"
#include "DimVars.h"
#include "Ge/GePoint2d.h"
#include "OdUnitsFormatter.h"
#include <vector>

enum class DimArrowKind { kClosedFilled, kClosed, kOpen, kOblique, kDot, kBox, kNone };

// The parts of a dimension, each drawn with its own colour, lineweight and linetype.
enum class DimPart { kDimLine, kExtLine1, kExtLine2, kText };

struct DimLineVars {
  double extension = 0.0;  // DIMDLE × DIMSCALE, past the extension lines when ticks are used
  bool suppress1 = false, suppress2 = false;
};

struct DimExtLineVars {
  double offset = 0.0;     // DIMEXO × DIMSCALE
  double extension = 0.0;  // DIMEXE × DIMSCALE
  bool suppress1 = false, suppress2 = false;
  bool fixed = false;      // DIMFXLON
  double fixedLength = 0.0;  // DIMFXL × DIMSCALE: from the dimension line towards the point
};

// What goes outside the extension lines when text and arrowheads do not both fit between them.
struct DimFitVars {
  OdInt16 fit = 3;         // DIMATFIT
  bool textInside = false;   // DIMTIX: the text stays between the extension lines
  bool suppressOutsideArrows = false;  // DIMSOXD: with DIMTIX, arrowheads that do not fit are left out
  bool lineInside = false;   // DIMTOFL: the dimension line between the extension lines, the text outside
  static constexpr OdInt16 kBothOut = 0, kArrowsFirst = 1, kTextFirst = 2, kBestFit = 3;
};

struct DimArrowVars {
  double size = 0.0;  // DIMASZ × DIMSCALE, or DIMTSZ × DIMSCALE for ticks
  DimArrowKind first = DimArrowKind::kClosedFilled, second = DimArrowKind::kClosedFilled;
};

struct DimTextVars {
  double height = 0.0;  // DIMTXT × DIMSCALE
  double gap = 0.0;     // |DIMGAP| × DIMSCALE
  OdInt16 vertical = 0;    // DIMTAD
  OdUInt16 horizontal = 0; // DIMJUST
  bool insideHorizontal = true, outsideHorizontal = true;  // DIMTIH, DIMTOH
  OdInt16 move = 0;        // DIMTMOVE
  OdDbObjectId style;      // DIMTXSTY
  OdInt16 arcSymbol = 0;   // DIMARCSYM: the arc-length symbol before the text (0), above it (1), none (2)
  double verticalPosition = 0.0;  // DIMTVP: with DIMTAD 0, the text's offset off its line in text heights
  bool framed = false;     // a negative DIMGAP: the basic dimension's frame around the text
  OdInt16 fill = 0;        // DIMTFILL: 0 none, 1 the drawing's background, 2 fillColor
  OdCmColor fillColor;     // DIMTFILLCLR
  double tolHeightFactor = 1.0;  // DIMTFAC
  bool rightToLeft = false;  // DIMTXTDIRECTION

  // The side DIMTAD puts a text on, seen from its line: -1 below (4), else 1.
  double side() const { return vertical == kTadBelow ? -1.0 : 1.0; }
  static constexpr OdInt16 kTadBelow = 4;
  // DIMTMOVE: what follows a text at a user position.
  static constexpr OdInt16 kMoveLine = 0, kMoveWithLeader = 1, kMoveFree = 2;
  static constexpr OdInt16 kArcSymbolAbove = 1;
  static constexpr OdInt16 kFillBackground = 1, kFillColor = 2;
  // DIMTVP lifts a text clear of its line from this size on; below it the line is broken.
  static constexpr double kClearOfLine = 0.7;
};

struct DimPartProps {
  OdCmColor color;
  OdDb::LineWeight weight = OdDb::kLnWtByBlock;
  OdDbObjectId linetype;
};

// Sub-units (DIMMZF, DIMMZS; DIMALTMZF, DIMALTMZS): a decimal value below one unit, with leading
// zeros suppressed, written times the factor and followed by the suffix.
struct DimSubUnitVars {
  double factor = 100.0;
  OdString suffix;  // empty: no sub-units
};

struct DimToleranceVars {
  enum class Method { kNone, kSymmetrical, kDeviation, kLimits };
  Method method = Method::kNone;
  double plus = 0.0, minus = 0.0;              // DIMTP, DIMTM
  int precision = 4, zeroSuppression = 0;      // DIMTDEC, DIMTZIN
  int altPrecision = 2, altZeroSuppression = 0;  // DIMALTTD, DIMALTTZ
  double heightFactor = 1.0;                   // DIMTFAC
  int justification = 1;                       // DIMTOLJ: 0 bottom, 1 middle, 2 top
};

struct DimAltVars {
  bool on = false;              // DIMALT
  double factor = 25.4;         // DIMALTF
  OdUnits::LinearFormat linear; // DIMALTU, DIMALTD, DIMALTZ, DIMALTRND; DIMAPOST as its post
  DimSubUnitVars subUnits;
};

struct DimFormatVars {
  OdUnits::LinearFormat linear;
  OdUnits::AngularFormat angular;
  double lfac = 1.0;      // the factor the lengths are shown with (appliedLinearFactor)
  OdInt16 arcSymbol = 0;  // DIMARCSYM
  DimSubUnitVars subUnits;
  DimToleranceVars tolerance;
  DimAltVars alt;
};

// Everything a builder reads besides its kind's data.
struct OdDbDimBuildContext {
  const OdDbDimensionData* common = nullptr;
  OdString text;  // the formatted text; empty when none is shown
  DimLineVars dimLine;
  DimExtLineVars extLines;
  DimArrowVars arrows;
  DimTextVars textVars;
  DimFitVars fit;
  DimPartProps props[4];  // by DimPart
  double scale = 1.0;     // DIMSCALE (0 taken as 1)
  double centerMark = 0.0;  // DIMCEN × DIMSCALE: > 0 a mark, < 0 a mark and centre lines, 0 none
};

// Which line of the dimension a piece draws, as breaks name them: the extension lines 0 and 1, the
// dimension line (or arc, or leader) 3; arrowheads and text are never broken.
enum class DimBreakLine : OdInt32 { kNone = -2, kExtLine1 = 0, kExtLine2 = 1, kDimLine = 3 };

// The block's pieces in block order, and where the text went.
struct OdDbDimGraphics {
  OdArray<OdDbEntityPtr> pieces;
  std::vector<DimBreakLine> lines;  // parallel to pieces
  bool hasText = false;
  OdGePoint3d textPosition;
};

namespace OdDbDimBuild {
// The arrowhead an arrow block stands for (DIMBLK, DIMLDRBLK…): by the block's name, closed filled for
// a null id.
DimArrowKind arrowKindOf(const OdDbObjectId& block);
// Reads the groups of ctx from the effective variables.
void readVars(const OdDbDimVarsImpl::Snapshot& vars, OdDbDimBuildContext& ctx);
// The format of a dimension's text; inLayout: the dimension is shown in a layout (DIMLFAC's sign).
DimFormatVars readFormat(const OdDbDimVarsImpl::Snapshot& vars, bool inLayout);
// The text shown for a value: prefix, units, tolerance or limits, DIMPOST, alternate units, then the
// dimension text rule. Tolerances are written as MText groups (\H height factor, \A justification,
// \S upper^lower stack), alternate units after the primary text in brackets, or below it after the
// "\X" that DIMPOST holds.
OdString formatText(const DimFormatVars& format, OdDbDimTextKind kind, double value, const OdString& dimText);
// The text as an editor offers it: the dimension text rule with "<>" standing for the kind's symbol
// and the value alone, without what the style writes around them (DIMPOST, tolerances, limits,
// alternate units).
OdString formatValue(const DimFormatVars& format, OdDbDimTextKind kind, double value, const OdString& dimText);
// The value of formatValue as plain text, as it is typed on a command line: fractions written
// inline as DIMFRAC 2 writes them rather than stacked, the one MText code the value can hold.
OdString formatPlainValue(const DimFormatVars& format, OdDbDimTextKind kind, double value);
// The factor a dimension's lengths are shown with: DIMLFAC, a negative one in layouts only (its
// size there, none in model space).
double appliedLinearFactor(double lfac, bool inLayout);

// Pieces. Points are 2D in the plane.
void addLine(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& a,
             const OdGePoint2d& b, DimPart part);
// A cubic spline through the points (at least three).
void addSpline(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
               const OdArray<OdGePoint2d>& points, DimPart part);
// The arc from startAngle turning counter-clockwise to endAngle (angles in the plane).
void addArc(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
            double radius, double startAngle, double endAngle, DimPart part);
// An arrowhead with its tip at tip, pointing along dir (unit).
void addArrow(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& tip,
              const OdGeVector2d& dir, DimArrowKind kind);

// Room an arrowhead takes on its line; ticks and dots take none.
double arrowRoom(const OdDbDimBuildContext& ctx, DimArrowKind kind);

// One text of a dimension's text and where it stands: the offset of its middle from the middle of
// the whole, across the text's reading direction (x along it, y up).
struct DimTextPiece {
  OdDbMTextPtr text;
  OdGeVector2d offset;
};

// The text of the dimension, measured before it is placed: one text, or the primary text with its
// tolerances and alternate units beside or below it, each a text of its own.
struct DimTextBox {
  OdDbMTextPtr text;  // the first (primary) text; null when no text is shown
  OdGeVector2d offset;  // of the first text
  std::vector<DimTextPiece> more;
  double width = 0.0, height = 0.0;
  // Two rows, the primary above and the alternate units below, with the dimension line between
  // them: the middle is the middle of the gap, and the line is not broken.
  bool splitByLine = false;
  // The basic dimension's frame around the primary row: its middle and half sizes (DIMGAP included).
  bool framed = false;
  OdGeVector2d frameCenter;
  double frameHalfWidth = 0.0, frameHalfHeight = 0.0;
};
DimTextBox makeText(const OdDbDimBuildContext& ctx);
// Places the text with its middle at center, reading along dir (unit), and adds it with its frame.
void placeText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, DimTextBox& box,
               const OdGePoint2d& center, const OdGeVector2d& dir);

// Where a text that reads along its line stands off it, as DIMTAD and DIMTVP say: the offset of its
// middle across the line (along the text's up direction), and whether the line is broken around it.
struct DimTextLift {
  double offset = 0.0;
  bool breaksLine = true;
};
// halfHeight is half the text's height across the line; a text split by its line stays on it.
DimTextLift liftOffLine(const OdDbDimBuildContext& ctx, double halfHeight, bool splitByLine);

// Where text and arrowheads go for a line (or arc) of length len between its extension lines: the
// text's extent along it, and the room of the larger arrowhead.
struct DimFitResult {
  bool textInside = true, arrowsInside = true;
  bool arrowsShown = true;  // false where DIMSOXD leaves out arrowheads that do not fit
};
DimFitResult fitBetween(const OdDbDimBuildContext& ctx, double len, double textExtent, double room);

// The block of geometry that defines nothing to measure: the text alone, at the user position or at.
void addTextOnly(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& at);

// Direction of the text for a line direction: the line's, turned to read left to right (or upwards)
// against the horizontal direction; the horizontal direction itself when horizontal is set; the
// dimension's text rotation when it has one.
OdGeVector2d textDirection(const OdDbDimBuildContext& ctx, const OdGeVector2d& lineDir, bool horizontal);
OdGeVector2d horizontalDirection(const OdDbDimBuildContext& ctx);
// Extent of a text box along a direction, for a text reading along textDir.
double extentAlong(const DimTextBox& box, const OdGeVector2d& textDir, const OdGeVector2d& along);

// The linear pattern shared by rotated, aligned and diametric dimensions: a dimension line from
// foot1 to foot2 with arrowheads at the feet, and the text at its default or user position.
struct LinearLayout {
  OdGePoint2d foot1, foot2;
  bool arrow1 = true, arrow2 = true;
  // Unit directions of the extension lines, from their points towards the feet (rotated and aligned).
  bool hasExtDirs = false;
  OdGeVector2d ext1Dir, ext2Dir;
};
void buildLinear(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const LinearLayout& layout);
// How far a text at a user position stands off the dimension line (along dir) that follows it
// (DIMTMOVE 0): along the text's up direction as DIMTAD or DIMTVP lift it when it reads along the
// line, else zero.
OdGeVector2d liftOverFollowingLine(const OdDbDimBuildContext& ctx, const OdGeVector2d& dir);
// An extension line from a definition point to the foot on the dimension line, DIMEXO short of the
// point and DIMEXE past the foot.
void addExtensionLine(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                      const OdGePoint2d& from, const OdGePoint2d& foot, const OdGeVector2d& fallbackDir, DimPart part);
// The extension arc of a radius or diameter dimension: from the nearer end of the measured arc
// (startAngle to endAngle about center) to the chord point, when the chord point lies off the arc.
void addExtensionArc(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                     const OdGePoint2d& center, const OdGePoint2d& chord, double startAngle, double endAngle);
// The centre mark of a radius or diameter dimension whose line stays outside the circle, by
// ctx.centerMark: a cross of arms |DIMCEN| long along the horizontal direction and its normal; when
// negative also centre lines from |DIMCEN| past the cross to |DIMCEN| beyond the circle.
void addCenterMark(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                   const OdGePoint2d& center, double radius);

// Cuts the gaps of the dimension's breaks ("ACAD_BREAKDATA") into the lines of g: a gap of size
// (DIMBREAK x DIMSCALE) centred on each crossing of a breaking object, and the stretch between the
// two points of a two-point break on the line it names.
void applyBreaks(OdDbDimGraphics& g, const OdDbDimension& dimension, double size);
// The same for any object's lines and arcs (a multileader's leader lines), lines parallel to pieces.
void cutBreaks(OdArray<OdDbEntityPtr>& pieces, std::vector<DimBreakLine>& lines, const OdDbObject& object,
               double size);

// A text at a user position that carries its line (DIMTMOVE 0): whether the dimension's text is one,
// the point a dimension line along dir then runs through (the text's place, less the lift of a text
// that reads along the line), the radius of a dimension arc about center (its distance from the
// text; radius itself for a text on the centre), and the arc point on that radius in its own
// direction from the centre.
bool textCarriesLine(const OdDbDimBuildContext& ctx);
OdGePoint2d lineThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGeVector2d& dir);
double arcRadiusThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
                                double radius);
OdGePoint2d arcPointThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
                                    const OdGePoint2d& arcPoint);

// The arc pattern of the angular and arc-length kinds: a dimension arc about center from startAngle
// counter-clockwise to endAngle, arrowheads at its ends, the text at its middle (beside an end with
// DIMJUST 1 or 2: firstAtStart tells whether the first extension line ends at startAngle) or the
// user position.
void buildAngular(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                  const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                  bool firstAtStart = true);
}  // namespace OdDbDimBuild
