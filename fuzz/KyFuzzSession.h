#pragma once
// kyshell in-process, for the fuzzer and the grammar test: the host's commands on the command
// stack, the module loaded once, and scripts run one after another, each in a new document.
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class KyFuzzSession {
public:
  // Starts Qt (offscreen) and the command stack and loads the module from programDir or ../lib;
  // moduleError says why it did not load.
  explicit KyFuzzSession(const std::string& programDir);
  ~KyFuzzSession();
  bool ModuleLoaded() const;
  const std::string& ModuleError() const { return m_moduleError; }
  // The global names of every command on the command stack.
  std::vector<std::string> CommandNames() const;

  struct Run {
    QStringList transcript;  // what the command line printed
    std::string dump;        // the drawing at the end, as `kyshell --json` writes it
  };
  // Runs the script in a new document, the host settings put back as they were at the start.
  Run RunScript(const QStringList& lines);

private:
  struct State;
  std::unique_ptr<State> m_state;
  std::string m_moduleError;
};
