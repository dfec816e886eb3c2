// libFuzzer target: command scripts through the host and the module in-process. Inputs are script
// text; the custom mutator inserts command blocks and answers from the grammar (KyFuzzGrammar.cpp)
// besides libFuzzer's own byte mutations. A crash, a sanitizer report, an "Error:" line or a dump
// that does not parse ends the run with the script that did it.
#include "KyFuzzGrammar.h"
#include "KyFuzzSession.h"
#include <nlohmann/json.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Longer scripts only slow the search down: what they reach, shorter ones reach too.
constexpr int kMaxLines = 200;
constexpr int kMaxLineLength = 200;

KyFuzzSession* session = nullptr;

std::string programDir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::vector<std::string> splitLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

[[noreturn]] void fail(const char* why, const std::string& detail, const QStringList& script) {
  std::fprintf(stderr, "fuzz: %s: %s\n--- script\n%s\n---\n", why, detail.c_str(),
               script.join(QLatin1Char('\n')).toUtf8().constData());
  std::abort();
}

template <class T> const T& pick(const std::vector<T>& v, std::minstd_rand& rng) {
  return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
}

// A command from the grammar with a few answers, mostly its own, sometimes any prompt's.
std::vector<std::string> commandBlock(std::minstd_rand& rng) {
  const KyFuzzRow& row = pick(kyFuzzGrammar(), rng);
  std::vector<std::string> block;
  std::string command = row.command;
  if (rng() % 3 == 0) command = command.substr(1);  // typed without the underscore
  block.push_back(command);
  const int answers = static_cast<int>(rng() % 8);
  for (int i = 0; i < answers; ++i)
    block.push_back(!row.inputs.empty() && rng() % 4 != 0 ? pick(row.inputs, rng) : pick(kyFuzzCommonInputs(), rng));
  if (rng() % 4 == 0) block.push_back(pick(kyFuzzBetweenCommands(), rng));
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = new KyFuzzSession(programDir());
  if (!session->ModuleLoaded()) {
    std::fprintf(stderr, "fuzz: the module did not load: %s\n", session->ModuleError().c_str());
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> raw = splitLines(data, size);
  if (static_cast<int>(raw.size()) > kMaxLines) return -1;
  QStringList script;
  for (const std::string& line : raw) {
    if (static_cast<int>(line.size()) > kMaxLineLength) return -1;
    script << QString::fromUtf8(line.data(), static_cast<int>(line.size()));
  }
  const KyFuzzSession::Run run = session->RunScript(script);
  for (const QString& line : run.transcript)
    if (line.startsWith(QLatin1String("Error:"))) fail("a command failed", line.toStdString(), script);
  try {
    (void)nlohmann::json::parse(run.dump);
  } catch (const std::exception& e) {
    fail("the dump does not parse", e.what(), script);
  }
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::string> lines = splitLines(data, size);
  const size_t at = std::uniform_int_distribution<size_t>(0, lines.size())(rng);
  switch (rng() % 5) {
    case 0:
    case 1: {
      const std::vector<std::string> block = commandBlock(rng);
      lines.insert(lines.begin() + static_cast<long>(at), block.begin(), block.end());
      break;
    }
    case 2:
      if (at < lines.size()) lines[at] = pick(kyFuzzCommonInputs(), rng);
      else lines.push_back(pick(kyFuzzCommonInputs(), rng));
      break;
    case 3:
      lines.insert(lines.begin() + static_cast<long>(at), pick(kyFuzzBetweenCommands(), rng));
      break;
    default:
      if (at < lines.size()) lines.erase(lines.begin() + static_cast<long>(at));
      break;
  }
  std::string out;
  for (const std::string& line : lines) {
    if (out.size() + line.size() + 1 > maxSize) break;
    out += line;
    out += '\n';
  }
  std::copy(out.begin(), out.end(), data);
  return out.size();
}
