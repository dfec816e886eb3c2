#pragma once
// The style editor's conversions between stored dimension variables and control states: combo
// indexes, zero-suppression boxes, prefix and suffix texts, unit formats, the tolerance method and
// spin-box precisions. Pure functions, so each rule is pinned on its own.
#include <QString>

class CKyDimStyleEditorValues {
public:
  // Justification and vertical text position: combo index to variable and back; out of range 0.
  static int index2dimjust(int index);
  static int dimjust2index(int value);
  static int dimtad2index(int value);
  static int index2dimtad(int index);

  // The fraction format: "Diagonal" 1, "Horizontal" 0, "Not Stacked" 2, each way; a value the
  // combo does not list shows as "Diagonal".
  static int index2dimfrac(int index);
  static int dimfrac2index(int value);
  // The decimal separator: "',' (Comma)", "'.' (Period)", "' ' (Space)".
  static int index2dimdsep(int index);
  static int dimdsep2index(int value);

  // The flag form of a zero-suppression value: the two low numbers 1 and 3 exchanged, so that bit 0
  // set shows zero inches and bit 1 zero feet; bits 2 (leading) and 3 (trailing) as stored. Its own
  // inverse.
  static int getZeroSuppressionFlagFromSystemValue(int value);
  static int getSystemValueFromZeroSuppressionFlag(int flags);

  enum ZeroBox { kLeading, kTrailing, kFeet, kInches };
  // Whether the box shows checked for a stored length value (DIMZIN, DIMALTZ, DIMTZIN, DIMALTTZ).
  static bool zeroBoxChecked(int value, ZeroBox box);
  // The stored value after the box changed to the check state (0 or 2); -1 for state 1 (no write).
  static int zeroBoxWrite(int value, ZeroBox box, int state);
  // DIMAZIN, kept as stored: leading bit 1, trailing bit 2.
  static bool angularZeroBoxChecked(int value, ZeroBox box);
  static int angularZeroBoxWrite(int value, ZeroBox box, int state);

  // DIMPOST and DIMAPOST: "<>" stands for the measurement. A text without it is a suffix alone.
  struct PrefixSuffix {
    QString prefix;
    QString suffix;
  };
  // What the two boxes show: the text before and after the first "<>" (for DIMAPOST only up to
  // the second), or the whole text as the suffix when there is no "<>".
  static PrefixSuffix splitPost(const QString& stored, bool alternate);
  // The stored text after one box changed: the other half kept; a text that had no "<>" and keeps
  // no prefix stays a bare suffix.
  static QString postWithPrefix(const QString& stored, const QString& prefix, bool alternate);
  static QString postWithSuffix(const QString& stored, const QString& suffix, bool alternate);
  // DIMPOST with the alternate units' placement marker "\X" removed everywhere and, when below,
  // put back once at the end.
  static QString postWithPlacement(const QString& stored, bool below);

  // Unit formats (the format combos' flags 1..128) and the variables.
  static int dimlunit2type(int value);
  static int type2dimlunit(int type);
  static int dimaltu2type(int value);
  static int type2dimaltu(int type);

  // The tolerance method: 0 "Basic", 1 "Deviation", 2 "Limits", 3 "None", 4 "Symmetrical".
  enum Method { kBasic = 0, kDeviation = 1, kLimits = 2, kNone = 3, kSymmetrical = 4 };
  // The method a style shows, -1 for DIMTOL and DIMLIM both on (the combo keeps its item); lower
  // is the lower value to show.
  static int methodOf(bool tol, bool lim, double gap, double tm, double tp, double* lower = nullptr);
  // What choosing a method stores. The text frame is the sign of DIMGAP: "Basic" frames the text,
  // every other method unframes it, and a framed text without tolerance reads back as "Basic".
  struct ToleranceValues {
    bool tol, lim;
    double gap, tm, tp;
  };
  static bool applyMethod(int method, ToleranceValues& v);

  // Spin-box precision: 5 / 10^max(a, b); the decimals a formatted value needs (the text written
  // with eight decimals).
  static double getSingleStepSize(int a, int b);
  static int lowerPrecisionOfText(const QString& formatted);
};
