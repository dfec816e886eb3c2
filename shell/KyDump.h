#pragma once
// The drawing as JSON: the header (current dimension style and variables) and every entity of the
// drawing's spaces and named blocks in handle order, with its properties named after their getters,
// and the commands run with their result codes.
#include "KyCommandLine.h"
#include <nlohmann/json.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OdDbDatabase;

// commands: the commands run from the command prompt, listed as "commands" (left out when null).
std::string kyDumpDrawing(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands = nullptr);

// A drawing as a script found it, for the changes dump: what a script changed, without the set-up
// that every new drawing holds. While one lives, kyDumpForScript writes its changes for its drawing.
class CKyDumpBaseline {
public:
  explicit CKyDumpBaseline(OdDbDatabase* db);
  ~CKyDumpBaseline();
  CKyDumpBaseline(const CKyDumpBaseline&) = delete;
  CKyDumpBaseline& operator=(const CKyDumpBaseline&) = delete;

  // The header members and variables that differ from the baseline's; the objects, table records
  // and named objects the script added (whole) or changed (their handle and the members that
  // changed), and those it erased ("erased": true); then the commands. The script's objects are
  // numbered "#1", "#2", ... in the order they were made, among those the dump shows. The set-up
  // objects are named by where the dump shows them ("blocks/*Model_Space", "dimensionStyles/Standard",
  // "namedObjects/ACAD_LAYOUT/Model").
  //   kKept: the numbers a transcript shows. An object keeps the number an earlier such dump gave
  //     it, and one shown for the first time takes the next, so every dump of a script names an
  //     object alike.
  //   kOwn: this dump's own numbers, kept nowhere: a snapshot ("!keep", "!same") of a drawing as it
  //     was reads alike whatever was dumped in between, and takes no number a transcript shows.
  enum class Numbers { kKept, kOwn };
  std::string Changes(const std::vector<CKyCommandLine::CommandRun>* commands, Numbers numbers = Numbers::kKept) const;
  OdDbDatabase* Database() const { return m_db; }

private:
  std::string Name(const std::string& hex, const std::map<std::uint64_t, int>& numbers) const;

  OdDbDatabase* m_db;
  nlohmann::ordered_json m_drawing;
  std::uint64_t m_firstMade;                  // the first handle the script's objects take
  std::map<std::uint64_t, std::string> m_tags;  // the set-up objects' names
  mutable std::map<std::uint64_t, int> m_numbers;  // the numbers the printed dumps gave
};

// What DUMP, "!keep" / "!same" and kyshell's closing dump write: the changes while a baseline of the
// drawing lives (kyshell --changes), the whole drawing otherwise.
std::string kyDumpForScript(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands,
                            CKyDumpBaseline::Numbers numbers = CKyDumpBaseline::Numbers::kKept);
