#pragma once
// The drawing as JSON: the header (current dimension style and variables) and every entity of the
// drawing's spaces and named blocks in handle order, with its properties named after their getters,
// and the commands run with their result codes.
#include "KyCommandLine.h"
#include <string>
#include <vector>

class OdDbDatabase;

// commands: the commands run from the command prompt, listed as "commands" (left out when null).
std::string kyDumpDrawing(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands = nullptr);
