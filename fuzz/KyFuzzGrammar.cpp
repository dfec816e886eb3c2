/*
 * Holds the text the script fuzzer types: a table of commands with ordinary and extreme answers, a
 * pool of answers for any prompt, and a pool of lines to put between commands. The mutator in
 * FuzzScripts.cpp picks a row at random and draws up to seven answers from that row or the common
 * pool, while the grammar test feeds it the rows in table order with their answers as written.
 * Macros keep the points, snaps and option words that many rows share. The tables are constants
 * filled at start-up and handed out by reference, and a lookup by name tells the test which
 * commands have no row.
 */
#include "KyFuzzGrammar.h"

namespace {

// Points near the geometry the other rows draw (a line 0,0 to 10,0, a circle at 20,0), so snaps and
// picks find something.
#define KY_POINTS "0,0", "10,0", "5,3", "5,-3", "20,0", "22,0", "0,10", "@5,0", "@3<45", "10,10,2"
// Each entry is one answer: a snap word and a point on or slightly off the geometry. "end 9.9,0"
// lies 0.1 from the line's end at 10,0, and "mid 5,0.1" lies 0.1 above its middle. The macro
// expands to a bare list, so the row writes the comma after it. Its twelve entries also weigh on
// the random choice: _CIRCLE has five answers of its own, so 12 of 17 picks from that row are
// snaps.
#define KY_SNAPS "end 0.1,0", "end 9.9,0", "mid 5,0.1", "cen 22,0", "qua 22,0", "int 10,0", "per 5,1", \
                 "tan 21,2", "nea 5,0.1", "nod 0,0", "ins 0,0", "app 10,0"
// The options the dimension commands share at their dimension line prompt, whole and abbreviated.
#define KY_DIM_OPTIONS "Angle", "A", "Horizontal", "H", "Vertical", "V", "Rotated", "R", "Text", "T", "Note", "N", \
                       "Mtext", "M", "Entity", "E", "30", "-90", "<>", "Text <> mm"
// Answers for the _DIM and _DIM1 rows. Besides whole names there are shortened ones, some in lower
// case or with an underscore, and variable names with and without their DIM prefix ("DIMTXT",
// "txt"). "A" and "T" each begin several of the listed names, and "xyz" begins none, so ambiguous
// and unknown words get typed too. The list is long enough that about four in five picks from the
// _DIM1 row are sub-commands rather than points or snaps.
#define KY_DIM_SUBCOMMANDS "EXIT", "E", "_EXIT", "_e", "LINEAR", "lin", "_LINEAR", "ALIGNED", "AL", "ANGULAR", "AN", \
    "ARC", "AR", "BASELINE", "B", "CENTER", "cen", "CONTINUE", "CO", "DIAMETER", "DIA", "HOMETEXT", "HOM", "HORIZONTAL", \
    "HOR", "LEADER", "LE", "NEWTEXT", "N", "OBLIQUE", "OB", "ORDINATE", "OR", "OVERRIDE", "OV", "RADIUS", "RA", \
    "RESTORE", "RES", "ROTATED", "RO", "SAVE", "SA", "GETSTATUS", "G", "TEDIT", "TED", "TROTATE", "TR", "UPDATE", "UP", \
    "VARIABLES", "VA", "VERTICAL", "VE", "DIMENSIONSTYLE", "DIM", "JOG", "J", "ZOOM", "Z", "SETVAR", "SETVARI", \
    "SETV", "REDRAW", "RED", "TEXTSTYLE", "TEX", "U", "UN", "UNDO", "A", "T", "xyz", "DIMTXT", "txt", "asz", "DIMCEN", \
    "jogang", "_ADEC", "dimaltmzs"

// One row per command: its name, then its answers. The name needs its leading underscore, because
// the mutator drops the first character in one of three blocks to type the plain name. For the
// fuzzer the answers are a pool, so a repeated one is likelier: "0,0" fills 3 of the 17 places in
// the _ARC row. For the test they are a sequence, and rows share one drawing, so _BLOCK with "B1"
// stands before _INSERT. An answer must hold no newline, which would split it into two lines, and
// stay within 200 bytes, or the fuzz target rejects the whole script. An empty list is allowed.
const std::vector<KyFuzzRow> kRows = {
    // Drawing.
    {"_LINE", {KY_POINTS, KY_SNAPS, "Undo", "U", "Close", "C"}},
    {"_CIRCLE", {"20,0", "2", "0", "-1", "@2,0", KY_SNAPS}},
    {"_ARC", {"0,0", "5,5", "10,0", "0,0", "0,0", KY_SNAPS}},
    {"_PLINE", {KY_POINTS, "Arc", "A", "Bulge", "B", "0.5", "-2", "Line", "L", "Close", "C", "Undo", "U"}},
    {"_POINT", {KY_POINTS}},
    {"_TEXT", {"0,0", "Hello", "45", "", "π ∅ ±", "%%c10"}},
    {"_MTEXT", {"0,0", "Two\\Plines", "{\\H2;big}", ""}},
    {"_XLINE", {"0,0", "10,5", "0,0"}},
    {"_RAY", {"0,0", "10,5", "0,0"}},
    // Editing and set-up.
    {"_BLOCK", {"B1", "B 2", "*bad", "0,0", "5,0", "22,0", "ALL", ""}},
    {"_INSERT", {"B1", "Nope", "30,30", "2", "0", "1e12", "45"}},
    {"_LAYER", {"Make", "M", "New", "N", "Set", "S", "L1", "0", "Defpoints", ""}},
    {"_UCS", {"World", "W", "Z", "30", "1e308", "5,5", "@1e308,0"}},
    {"_ERASE", {"5,0", "22,0", "ALL", ""}},
    {"_MOVE", {"5,0", "5,3", "22,0", "ALL", "", "0,0", "@7,-3", "1e300,0"}},
    {"_SELECT", {"5,0", "5,3", "ALL", ""}},
    {"_SETVAR", {"DIMASSOC", "0", "1", "2", "DIMTXT", "0", "-1", "DIMSCALE", "OSMODE", "16384", "ANGBASE", "90",
                 "DIMPREVIEW", "DIMLAYER", ".", "L1", "NOSUCH", "EXPERT", "5"}},
    {"_SETVARIABLE", {"DIMTXT", "0.25", "ANGDIR", "1", "LUPREC", "9"}},
    {"_U", {}},
    {"_UNDO", {"2", "All", "A", "0", "-1"}},
    {"_ZOOM", {"10", "0", "1e-300", "1e300"}},
    {"_REFRESH", {}},
    {"_REDRAW", {}},
    {"_DUMP", {}},
    {"_PIECES", {"5,3", "5,-3", "0,0"}},
    {"_TEXTPIECES", {"5,3", "5,-3", "0,0"}},
    {"_NEWDIMSTYLE", {"S2", "Standard", "Copy of Standard", "", "Yes", "Y", "No"}},
    {"_DIMBUILDER", {"Horizontal", "Vertical", "Linear", "Aligned", "L", KY_POINTS, KY_SNAPS, "30"}},
    // The module's linear family.
    {"_LINEARDIMENSION", {KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_HORIZONTALDIMENSION", {KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_VERTICALDIMENSION", {KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_ROTATEDDIMENSION", {"0", "30", "1e308", KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_PARALLELDIMENSION", {KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS, "1e200,0"}},
    {"_ELLIPSE", {"30,0", "35,0", "2", "0", "@5<30", KY_SNAPS}},
    {"_SPLINE", {KY_POINTS, "Undo", "U", ""}},
    {"_IMAGE", {"40,0", "10", "5", "0", "-1"}},
    {"_ROTATE", {"5,0", "5,3", "ALL", "", "0,0", "90", "Copy", "C", "1e308", "@5<30"}},
    {"_SCALE", {"5,0", "5,3", "ALL", "", "0,0", "2", "0", "-1", "Copy", "C", "1e300"}},
    {"_MIRROR", {"5,0", "5,3", "ALL", "", "0,0", "0,10", "Yes", "Y", "No", "N"}},
    {"_LAYOUT", {"Layout1", "Sheet 2", ""}},
    {"_MODEL", {}},
    {"_MVIEW", {"1,1", "9,7", "5,0", "0.5", "0", "-1"}},
    {"_MSPACE", {}},
    {"_PSPACE", {}},
    {"_VIEW", {"Top", "T", "1,1,1", "0,0,0", "0,0,1"}},
    {"_GRIP", {"19", "1A", "0", "1", "2", "99", "ZZ", "More", ""}},
    {"_PNGOUT", {"/dev/null", "/dev/null 10 10", "/nonexistent/x.png"}},
    {"_ATTDEF", {"TAG", "tag", "Prompt?", "default", "0,0", "2.5", "0", ""}},
    {"_XREF", {"X1", "x 2", "30,30", ""}},
    // The module's editing and association commands.
    {"_EDITDIMENSION", {"Home", "H", "New", "N", "Rotate", "R", "Oblique", "O", "30", "5,-3", "5,3", "ALL", "",
                        "<> mm"}},
    {"_EDITDIMENSIONTEXT", {"5,-3", "Left", "L", "Right", "R", "Center", "C", "Home", "H", "Angle", "A", "45",
                            "7,-5"}},
    {"_OBLIQUEDIMENSION", {"5,-3", "ALL", "", "30", "90", "-1e308"}},
    {"_MOVEDIMENSIONTEXT", {"5,-3", "", "7,-6", "@2,2"}},
    {"_ROTATEDIMENSIONTEXT", {"5,-3", "", "45", "1e308"}},
    {"_RESETDIMENSIONTEXT", {"5,-3", "", "ALL"}},
    {"_REPLACEDIMENSIONTEXT", {"5,-3", "", "new <>", "<>"}},
    {"_RELATEDIMENSION", {"5,-3", "", "Select", "S", "end 0.1,0", "end 9.9,0", "5,0", KY_SNAPS}},
    {"_UNRELATEDIMENSION", {"5,-3", "ALL", ""}},
    {"_VERIFYDIMENSIONS", {"5,-3", "ALL", ""}},
    {"_CUTLINKS", {"5,-3", "ALL", ""}},
    {"_LEADER", {"0,0", "5,5", "10,5", "", "Annotation", "A", "Format", "F", "Spline", "S", "Arrow", "None",
                 "Undo", "U", "Mtext", "M", "Tolerance", "T", "Block", "B", "Note text", "Settings", "Editor", "Note"}},
    {"_SMARTDIMENSION", {"5,0", "22,0", "22,2", "24,0", "+5,0", "+~5,3", "", "Lock", "Unlock", "Diameter", "D",
                         "Radius", "LInear", "LI", "ANgular", "AN", "ARc length", "AR", "Undo", "!menu",
                         "Display as Radial", "Display as Linear", "Lock", "_end 9.9,0", "end 50,50", "!widget accept",
                         "!widget refuse", "!widget none", KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_MULTILEADER", {"2,0", "6,3", "~7,4", "Note", "", "arrowHead first", "Landing line first", "Content first",
                      "Settings", "Options", "Leader type", "Straight", "sPline", "None", "lAnding line", "Yes", "No",
                      "0.5", "Content", "Block", "B1", "nOte", "Tolerance", "Top", "Middle", "Bottom", "Vertex points",
                      "Maxpoints", "3", "1", "First angle", "Second angle", "45", "30", "eXit", "%%v0.05%%vA", KY_SNAPS}},
    {"_MLSTYLE", {"Standard", "S2", "Type", "Content", "Text", "Note", ".", "Height", "Vertices", "First", "Second", "0",
                  "3", "6", "Landing", "Length", "Gap", "Arrow", "Direction", "Horizontal", "Vertical", "Attachment",
                  "Block", "B1", "Tolattach", "Scale", "Annotative", "Yes", "No", "Current", "eXit", "", "-1", "1e308"}},
    {"_EDITMULTILEADER", {"6,3", "2,0", "Add leader", "Remove leader", "eXit", "1,5", "3,6", "", "6.2,3",
                          "2.1,0.1", KY_SNAPS}},
    // Angular and arc length.
    {"_ANGLEDIMENSION", {"5,0", "22,0", "0,10", "", "Vertex", "V", "Quadrant", "Q", "4", KY_POINTS, KY_SNAPS,
                         KY_DIM_OPTIONS}},
    {"_3POINTANGLEDIMENSION", {"0,0", "10,0", "0,10", "5,5", KY_SNAPS, KY_DIM_OPTIONS}},
    {"_4POINTANGLEDIMENSION", {"0,0", "10,0", "0,0", "0,10", "5,5", KY_SNAPS, KY_DIM_OPTIONS}},
    {"_RADIUSDIMENSION", {"22,2", "24,0", "5,0", "", KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_DIAMETERDIMENSION", {"22,2", "24,0", "5,0", "", KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_CENTERMARK", {"22,2", "24,0", "5,0", "", KY_POINTS}},
    {"_JOGGEDDIMENSION", {"22,2", "24,0", "30,5", "~26,3", "", "26,3", "27,4", KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_ORDINATEDIMENSION", {"10,5", "10,12", "18,6", "Xdatum", "X", "Ydatum", "Y", "SetZero", "Z", "UseRef", "R", "",
                            KY_POINTS, KY_SNAPS, KY_DIM_OPTIONS}},
    {"_SMARTLEADER", {"0,0", "5,5", "10,5", "0,0", "", "Settings", "S", "@rbTypeCopy", "@rbTypeTolerance",
                      "@rbTypeBlockRef", "@rbTypeNone", "@rbReuseNext", "@cBoxPointLimit=1", "@spinPointLimit=2",
                      "@cbACFirst=#2", "Note text", "2", "Editor", "%%v0.05%%vA", "TAG", "^C"}},
    {"_BASELINEDIMENSION", {"5,3", "20,0", "30,0", "~25,2", "Base dimension", "B", "Select", "S", "Undo", "U", "",
                            KY_POINTS, KY_SNAPS}},
    {"_CONTINUEDIMENSION", {"5,3", "20,0", "30,0", "~25,2", "Select dimension", "S", "Undo", "U", "", KY_POINTS,
                            KY_SNAPS}},
    {"_GRIPBASELINEDIMENSION", {"10,0", "20,0", "Base dimension", "Select", "Undo", "", KY_POINTS}},
    {"_GRIPCONTINUEDIMENSION", {"10,0", "20,0", "Select dimension", "Undo", "", KY_POINTS}},
    {"_TOLERANCE", {"%%v0.05%%vA", "", "10,5", "^C"}},
    {"_EDITTOLERANCE", {"10,5", "5,0", "%%v0.1%%vB", ""}},
    {"_-DIMENSIONSTYLE", {"ANnotative", "AN", "Apply", "A", "Restore", "R", "Save", "S", "?", "*", "Status", "ST",
                          "Variables", "V", "Standard", "S2", "~Standard", "~", "Standard ", "AP", "Yes", "No", "5,-3",
                          "ALL", ""}},
    {"_REBUILDDIMENSION", {"5,-3", "ALL", "", "22,2"}},
    {"_SPLITDIMENSION", {"5,3", "5,-3", "Multiple", "M", "ALL", "", "Auto", "A", "Default gap", "D", "Specify gap",
                         "S", "Join", "J", "eXit", "X", "3,1", "7,1", "3,-1"}},
    {"_OVERRIDEDIMENSIONSTYLE", {"DIMTXT", "txt", "0.5", "-1", "1e308", "DIMZIN", "300", "200", "DIMBLK", "Nope", "DOT",
                                 "DIMCLRD", "BYBLOCK", "1", "DIMSE1", "On", "", "Clear", "C", "CL", "DIMPOST", ".",
                                 "DIMJOGANG", "30", "DIMGAP", "-1e99", "5,-3", "ALL", ""}},
    {"_OLDDIMENSIONSTYLE", {"@newButton", "@styleNameLE=F1", "@styleNameLE=F$2", "@continueButton",
                            "@useForCB=Linear Dimensions", "@startWithCB=#1", "@styleTreeWidget=Standard",
                            "@styleTreeWidget=F1", "@styleTreeWidget=Linear", "@setCurrentButton", "@styleTreeWidget",
                            "@Activate", "@Rename", "@Delete", "@Save to active style", "@itemEditor=R1",
                            "@itemEditor=Standard", "@compareButton", "@cbCompareWith=#0", "@copyButton",
                            "@cBoxXRef=0", "@styleCombobox=Styles in Use", "@modifyButton", "@overrideButton",
                            "@Discard", "@Cancel", "@?", "", "!cmdactive 4"}},
    {"_ARCLENGTHDIMENSION", {"22,2", "22,0", "5,0", "Partial", "P", "Leader", "L", "No leader", KY_POINTS, KY_SNAPS,
                             KY_DIM_OPTIONS}},
    // Classic DIM mode: sub-command names whole, abbreviated and global, variables, and what the
    // sub-commands ask.
    {"_DIM", {KY_DIM_SUBCOMMANDS, KY_POINTS, KY_SNAPS, "30", "<>", "new"}},
    {"_DIM1", {KY_DIM_SUBCOMMANDS, KY_POINTS, KY_SNAPS}},
};

// Answers thrown at a prompt whatever the command: one in four of a block's answers on average,
// all of them when the row has none, and also the replacement for a random script line. Many sit
// at the edge of a number type: 1e308 overflows a double when doubled, 1e-320 is below the
// smallest normal double, 32768 is one above the 16-bit signed range and -2147483649 one below the
// 32-bit one. The empty answer is listed twice to double its odds. Keep at least one entry, as
// pick() has no case for an empty list.
const std::vector<const char*> kCommon = {
    "", "", "^C", "!error", "!none", "!menu", "!cmdactive 4", "!frob", "~3,3", "+5,5", "+~1,1",
    "0", "-1", "1e308", "-1e308", "5.7e307", "1e-320", "nan", "inf", "1,5", "abc", "@", "@1e308,0",
    "@1e308<1e308", "1e308,1e308", "32768", "-2147483649", "end 500,500", "tan 0,0", KY_POINTS,
};

// One of these follows a command block one time in four, and the mutator also inserts them at
// random places, so they can land in the middle of a command and be read as an answer. That is why
// each is a single line with its argument included, such as "UNDO 1". This list must not become
// empty either, for the same reason as the common one.
const std::vector<const char*> kBetween = {"_U", "U", "UNDO 1", "_UNDO 3", "^C", "", "DIMASSOC 1", "DIMASSOC 2",
                                           "OSMODE 1", "DIMPREVIEW 0", "DIMTXT 0"};

}  // namespace

// The reference stays valid for the whole run, so a caller may keep a row by reference, as
// commandBlock does. Call it only once main has started: the table is filled during static
// initialization, whose order between source files is not fixed.
const std::vector<KyFuzzRow>& kyFuzzGrammar() { return kRows; }
// The element type has to match that of a row's inputs, since commandBlock chooses between the two
// lists in a single conditional expression.
const std::vector<const char*>& kyFuzzCommonInputs() { return kCommon; }
// Used both for the line that may end a block and for single insertions into a script.
const std::vector<const char*>& kyFuzzBetweenCommands() { return kBetween; }

// Finds a row by exact, case-sensitive name, underscore included: "_LINE" has a row, "LINE" gives
// null. The scan is linear and returns the first match, so a second row of the same name would
// never be found here, though the fuzzer could still pick it.
const KyFuzzRow* kyFuzzRow(const std::string& globalName) {
  // Iterating by reference matters: the address returned must be that of the element in the table,
  // not of a loop copy that dies on return.
  for (const KyFuzzRow& row : kRows)
    if (globalName == row.command) return &row;
  // Null is an ordinary result, which the grammar test reports as a command without a row.
  return nullptr;
}
