// The fuzzer's grammar covers every command registered, so a command added without its row fails
// here; and a script built from every row runs without an "Error:" line.
#include "KyFuzzGrammar.h"
#include "KyFuzzSession.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string programDir() {
  char buf[4096];
  // readlink writes no terminating zero, so the string is cut to the length it returns; a failed
  // call gives an empty path and so ".".
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::string path(buf, n > 0 ? static_cast<size_t>(n) : 0);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// One session serves both tests, built at the first call.
KyFuzzSession& session() {
  static KyFuzzSession s(programDir());
  return s;
}

}  // namespace

TEST(FuzzGrammar, EveryRegisteredCommandHasARow) {
  ASSERT_TRUE(session().ModuleLoaded()) << session().ModuleError();
  for (const std::string& name : session().CommandNames())
    EXPECT_NE(kyFuzzRow(name), nullptr) << name << " has no row in fuzz/KyFuzzGrammar.cpp";
  // The other direction: a row left behind after its command is renamed or removed fails here.
  for (const KyFuzzRow& row : kyFuzzGrammar()) {
    bool registered = false;
    for (const std::string& name : session().CommandNames()) registered = registered || name == row.command;
    EXPECT_TRUE(registered) << row.command << " has a row but is not registered";
  }
}

TEST(FuzzGrammar, EachRowWithItsAnswersRunsWithoutAnError) {
  // A line and a circle of radius 2 about 22,0 come first, so that rows answering 5,0 or 22,2 have
  // something there to pick; the empty answer ends LINE.
  QStringList script = {"LINE", "0,0", "10,0", "", "CIRCLE", "22,0", "2"};
  for (const KyFuzzRow& row : kyFuzzGrammar()) {
    script << QString::fromLatin1(row.command);
    // Answers may hold non-ASCII text, such as the symbols in the _TEXT row; command names are
    // plain ASCII.
    for (const char* input : row.inputs) script << QString::fromUtf8(input);
    script << "^C";
  }
  const KyFuzzSession::Run run = session().RunScript(script);
  for (const QString& line : run.transcript) EXPECT_FALSE(line.startsWith(QLatin1String("Error:"))) << line.toStdString();
  EXPECT_FALSE(run.dump.empty());
}
