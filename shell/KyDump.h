#pragma once
// The drawing as JSON: the header (current dimension style and variables) and every entity of the
// drawing's spaces and named blocks in handle order, with its properties named after their getters.
#include <string>

class OdDbDatabase;

std::string kyDumpDrawing(OdDbDatabase* db);
