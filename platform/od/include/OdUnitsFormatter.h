#pragma once
// Lengths and angles as the drawing writes them: the measurement text of a dimension and the values
// the host shows on its command line. Pure functions of their arguments, no database needed.
//
// Codes are taken as the dimension variables store them (DIMLUNIT, DIMDEC, DIMZIN, DIMAUNIT, ...);
// an out-of-range code never throws: unknown units format as decimal (lengths) or decimal degrees
// (angles), precision is clamped to 0..8, negative zero-suppression flags suppress nothing.
#include "OdString.h"

namespace OdUnits {

// DIMLUNIT / LUNITS.
enum class Linear { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5,
                    kWindowsDesktop = 6 };
// DIMAUNIT / AUNITS.
enum class Angular { kDecimalDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };
// DIMFRAC. Stacked fractions come out as MText stack codes (\S1/2; and \S1#2;).
enum class Fraction { kHorizontal = 0, kDiagonal = 1, kNotStacked = 2 };

// DIMZIN bits. The two low bits form one number (feet and inches of engineering and architectural
// units): 0 hides zero feet and zero inches, 1 shows both, 2 shows zero feet, 3 shows zero inches.
constexpr int kZinFeetInchesMask = 3;
constexpr int kZinLeading = 4;
constexpr int kZinTrailing = 8;
// DIMAZIN bits.
constexpr int kAzinLeading = 1;
constexpr int kAzinTrailing = 2;

constexpr int kMaxPrecision = 8;

Linear linearFromCode(int code);
Angular angularFromCode(int code);
Fraction fractionFromCode(int code);

struct LinearFormat {
  Linear units = Linear::kDecimal;      // DIMLUNIT
  int precision = 4;                    // DIMDEC: decimals, or 1/2^precision for fractions
  int zeroSuppression = 0;              // DIMZIN as stored
  double roundOff = 0.0;                // DIMRND; 0 or less rounds to the precision only
  OdChar decimalSeparator = L'.';       // DIMDSEP; 0 stands for '.'
  Fraction fraction = Fraction::kNotStacked;  // DIMFRAC; the default gives plain text
  OdString post;                        // DIMPOST, see applyPost
};

struct AngularFormat {
  Angular units = Angular::kDecimalDegrees;  // DIMAUNIT
  int precision = 0;                         // DIMADEC
  int zeroSuppression = 0;                   // DIMAZIN
};

// The length in drawing units (the caller applies DIMLFAC). Engineering and architectural units
// take the value in inches. A value that is not finite gives an empty text.
OdString formatLinear(double value, const LinearFormat& format);

// The angle in radians. Surveyor's units write it as the bearing of that direction, measured
// counter-clockwise from east. A value that is not finite gives an empty text.
OdString formatAngle(double radians, const AngularFormat& format);

// An angle typed in units, in radians: a number alone is read in those units (degrees for decimal
// degrees, degrees/minutes/seconds and surveyor's units), and a marked one in any: degrees with "d"
// or the degree sign followed by minutes "'" and seconds "\"" (45d30'15"), grads "g", radians "r",
// and a surveyor's bearing (N 45d E, or N, S, E, W alone) as the direction formatAngle writes it.
// Blanks and letter case do not matter; false (radians untouched) for any other text.
bool parseAngle(const OdString& text, Angular units, double& radians);

// DIMPOST: "<>" in post stands for text ("prefix<>suffix"); a post without "<>" is a suffix.
OdString applyPost(const OdString& text, const OdString& post);

}  // namespace OdUnits
