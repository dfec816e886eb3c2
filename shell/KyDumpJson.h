#pragma once
// The dump's JSON before it is written, for the whole dump and the changes dump alike. Handles in it
// are marked (values and member names), so that the writer can tell them from texts.
#include "KyCommandLine.h"
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>

class OdDbDatabase;

// The drawing with marked handles: "header", "objects", "namedObjects", "tables" and, when given,
// "commands".
nlohmann::ordered_json kyDrawingJson(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands);
bool kyIsMarkedHandle(const std::string& s);
// A copy with every marked handle replaced by name(hexadecimal handle).
nlohmann::ordered_json kyRenameHandles(const nlohmann::ordered_json& j,
                                       const std::function<std::string(const std::string&)>& name);
// Objects one member a line, arrays of plain values on one line, the command list one command a line.
std::string kyWriteDump(const nlohmann::ordered_json& j);
