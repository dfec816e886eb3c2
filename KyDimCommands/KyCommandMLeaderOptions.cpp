// The Options prompt of "_MULTILEADER": a loop around the option prompt, one step for each of its
// sub-prompts. Each answer goes where its setting lives: the working copy of the remembered
// settings (written back to the history when the user leaves with eXit or Enter), the command's own
// settings the drawing orders read, and the multileader being drawn.
#include "KyCommandMLeader.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyUserIO.h"
#include "DbMLeaderStyle.h"
#include "OdError.h"
#include <QCoreApplication>
#include <iterator>

namespace {

const char* const kContext = "CKyCommandMLeader";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const double kPi = 3.141592653589793;
// An angle is accepted within this of one of the listed steps.
const double kAngleTolerance = 1e-10;
const double kAcceptedAngles[] = {0.0, 15.0, 30.0, 45.0, 60.0, 90.0, 180.0};
// The vertex limits the integer prompt takes.
const int kVertexRange[2] = {2, 32767};

CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyKeyword keyword(const char* global, const char* display) {
  return CKyKeyword{CKyString(global), QCoreApplication::translate(kContext, display, kOptionComment)};
}

// A keyword's first word, as the host reports one of several words; with its underscore or without.
QString firstWord(const char* global) {
  const QString g = QString::fromLatin1(global);
  const int blank = g.indexOf(QLatin1Char(' '));
  return blank < 0 ? g : g.left(blank);
}
bool answersKeyword(const CKyString& answer, const char* global) {
  const QString word = firstWord(global);
  return answer.equalNoCase(CKyString(word)) || answer.equalNoCase(CKyString(word.mid(1)));
}

// One choice of a sub-prompt: the code it selects, its global form and its display form.
template <typename Code>
struct Choice {
  Code code;
  const char* global;
  const char* display;
};

const Choice<OdDbMLeaderStyle::LeaderType> kLeaderTypes[] = {
    {OdDbMLeaderStyle::kStraightLeader, "_Straight", "Straight"},
    {OdDbMLeaderStyle::kSplineLeader, "_sPline", "sPline"},
    {OdDbMLeaderStyle::kInVisibleLeader, "_None", "None"}};
const Choice<bool> kLandings[] = {{true, "_Yes", "Yes"}, {false, "_No", "No"}};
const Choice<OdDbMLeaderStyle::ContentType> kContents[] = {
    {OdDbMLeaderStyle::kBlockContent, "_Block", "Block"},
    {OdDbMLeaderStyle::kMTextContent, "_nOte", "nOte"},
    {OdDbMLeaderStyle::kToleranceContent, "_Tolerance", "Tolerance"},
    {OdDbMLeaderStyle::kNoneContent, "_None", "None"}};
const Choice<CKyCommandMLeader::ToleranceAttachment> kToleranceAttachments[] = {
    {CKyCommandMLeader::kToleranceBottom, "_Bottom", "Bottom"},
    {CKyCommandMLeader::kToleranceMiddle, "_Middle", "Middle"},
    {CKyCommandMLeader::kToleranceTop, "_Top", "Top"}};

// The steps of the option prompt, in the order of its keywords; "_Maxpoints" is taken without being
// shown.
enum class Step { kLeaderType, kLanding, kContent, kVertexPoints, kFirstAngle, kSecondAngle, kExit, kNone };
const struct {
  Step step;
  const char* global;
  const char* display;
} kOptions[] = {{Step::kLeaderType, "_Leader type", "Leader type"},
                {Step::kLanding, "_lAnding line", "lAnding line"},
                {Step::kContent, "_Content", "Content"},
                {Step::kVertexPoints, "_Vertex points", "Vertex points"},
                {Step::kFirstAngle, "_First angle", "First angle"},
                {Step::kSecondAngle, "_Second angle", "Second angle"},
                {Step::kExit, "_eXit", "eXit"},
                {Step::kVertexPoints, "_Maxpoints", "Maxpoints"}};
const size_t kShownOptions = 7;

}  // namespace

// One call of the Options prompt.
class CKyCommandMLeader::OptionsRun {
public:
  OptionsRun(CKyCommandMLeader& command, CKyUserIO* io, CKyDatabase* db, OdSmartPtr<OdDbMLeader> mleader)
      : m_cmd(command), m_io(io), m_db(db), m_mleader(mleader), m_work(command.m_settings) {
    if (CKyHistory* history = db->GetHistory())
      if (CKyHistoryItem* item = history->FindItem(CKyDatabase::kMLeaderSettingsHistory))
        if (CKyMLeaderCmdSettings* top = item->TopValue<CKyMLeaderCmdSettings>()) {
          CKyMLeaderCmdSettings copy = *top;
          InitializeSettingsFromHistory(copy, m_work);
        }
  }

  // 5100 after eXit or Enter (the working copy in the history), or the result that ended a prompt.
  int run() {
    for (;;) {
      Step step = Step::kNone;
      int rc = askOption(step);
      if (rc != kResultNormal) return rc;
      switch (step) {
        case Step::kExit:
          m_cmd.SaveSettingsInHistory(m_work);
          return kResultNormal;
        case Step::kLeaderType: rc = leaderType(); break;
        case Step::kLanding: rc = landing(); break;
        case Step::kContent: rc = content(); break;
        case Step::kVertexPoints: rc = vertexLimit(); break;
        case Step::kFirstAngle: rc = angle(tr("Specify first angle"), m_work.leaderStartAngle, m_cmd.m_settings.leaderStartAngle); break;
        case Step::kSecondAngle: rc = angle(tr("Specify second angle"), m_work.leaderEndAngle, m_cmd.m_settings.leaderEndAngle); break;
        case Step::kNone: break;
      }
      if (rc != kResultNormal) return rc;
    }
  }

private:
  // --- the option prompt and the choices ----------------------------------------------------------------

  int askOption(Step& step) {
    CKyKeywordArray keywords;
    for (size_t i = 0; i < kShownOptions; ++i) keywords.push_back(keyword(kOptions[i].global, kOptions[i].display));
    m_io->SetKeywords(0, CKyKeywordArray());
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = m_io->BuildPrompt(tr("Specify option"));
    for (size_t i = kShownOptions; i < std::size(kOptions); ++i) keywords.push_back(keyword(kOptions[i].global, kOptions[i].display));
    m_io->SetKeywords(0, keywords);
    CKyString answer;
    const int rc = m_io->GetKeyword(prompt, CKyString(), answer);
    if (rc != kResultNormal && rc != kResultKeyword) return rc;
    step = answer.isEmpty() ? Step::kExit : Step::kNone;
    for (const auto& option : kOptions)
      if (step == Step::kNone && answersKeyword(answer, option.global)) step = option.step;
    return kResultNormal;
  }

  // A sub-prompt's choices with the current code's display form as default. chosen: the choice
  // answered, null for an answer that selects none; globalOnly: only the global forms select.
  // 5100 for an answer, whatever it selects; any other result is the one the Options end with.
  template <typename Code, size_t N>
  int ask(const CKyString& message, const Choice<Code> (&choices)[N], Code current, bool globalOnly,
          const Choice<Code>*& chosen) {
    CKyKeywordArray keywords;
    CKyString shown;
    for (const Choice<Code>& c : choices) {
      keywords.push_back(keyword(c.global, c.display));
      if (c.code == current) shown = keywords.GetLocal(keywords.size() - 1);
    }
    m_io->SetKeywords(0, CKyKeywordArray());
    m_io->SetKeywords(0, keywords);
    CKyString answer;
    const int rc = m_io->GetKeyword(m_io->BuildPromptText(message, shown), shown, answer);
    if (rc != kResultNormal && rc != kResultKeyword) return rc;
    chosen = nullptr;
    for (int i = 0; i < keywords.size() && !chosen; ++i)
      if (answer.equalNoCase(keywords.GetGlobal(i)) || (!globalOnly && answer.equalNoCase(CKyString(choices[i].display))))
        chosen = &choices[i];
    return kResultNormal;
  }

  // --- the steps --------------------------------------------------------------------------------------

  int leaderType() {
    const Choice<OdDbMLeaderStyle::LeaderType>* type = nullptr;
    const int rc = ask(tr("Specify option"), kLeaderTypes, m_work.leaderLineType, false, type);
    if (rc != kResultNormal) return rc;
    m_cmd.m_changedSettings |= kChangedLeaderType;
    if (!type) return kResultNormal;
    m_work.leaderLineType = type->code;
    m_mleader->setLeaderLineType(type->code);
    return kResultNormal;
  }

  int landing() {
    const Choice<bool>* on = nullptr;
    const int rc = ask(tr("Enable landing line"), kLandings, m_work.enableLandingLine, false, on);
    if (rc != kResultNormal) return rc;
    m_cmd.m_changedSettings |= kChangedLanding;
    if (!on) return kResultNormal;
    m_work.enableLandingLine = on->code;
    m_mleader->setEnableDogleg(on->code);
    return on->code ? landingLength() : kResultNormal;
  }

  int landingLength() {
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      const CKyString shown =
          QCoreApplication::translate(kContext, "%1").arg(m_work.landingLineDist, 0, 'g', -1, QLatin1Char(' '));
      double length = m_work.landingLineDist;
      const int rc = m_io->GetDistance(m_io->BuildPromptText(tr("Specify length"), shown), &length, nullptr, length);
      if (rc == kResultKeyword) return kResultNormal;
      if (rc != kResultNormal) return rc;
      try {
        m_mleader->setDoglegLength(length);
      } catch (const OdError&) {
        // A length the multileader cannot hold (a negative one) is refused and asked again.
        m_io->ShowMessage(tr("Invalid input."));
        continue;
      }
      m_cmd.m_changedSettings |= kChangedLandingLength;
      m_work.landingLineDist = length;
      return kResultNormal;
    }
  }

  int content() {
    const Choice<OdDbMLeaderStyle::ContentType>* type = nullptr;
    const int rc = ask(tr("Specify content option"), kContents, m_work.leaderContentType, false, type);
    if (rc != kResultNormal) return rc;
    m_cmd.m_changedSettings |= kChangedContent;
    if (!type) return kResultNormal;
    m_work.leaderContentType = type->code;
    m_mleader->setContentType(type->code);
    if (type->code == OdDbMLeaderStyle::kBlockContent) return blockName();
    if (type->code == OdDbMLeaderStyle::kToleranceContent) return toleranceAttachment();
    return kResultNormal;
  }

  int blockName() {
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      CKyString name;
      const int rc = m_io->GetString(1, m_io->BuildPromptText(tr("Specify block name"), m_work.leaderBlockName),
                                     m_work.leaderBlockName, name);
      // Enter is an empty name; a prompt that fails ends the Options with its failure instead of
      // asking for ever.
      if (rc != kResultNormal && rc != kResultKeyword) return rc;
      name.trim();
      if (rc == kResultKeyword || name.isEmpty()) {
        m_io->ShowMessage(tr("Invalid Block name."));
      } else if (findBlock(m_db, name).isNull()) {
        m_io->ShowMessage(tr("Invalid input."));
      } else {
        m_work.leaderBlockName = m_cmd.m_settings.leaderBlockName = name;
        return kResultNormal;
      }
    }
  }

  // The default is the command's attachment, not the working copy's.
  int toleranceAttachment() {
    const Choice<ToleranceAttachment>* place = nullptr;
    const int rc = ask(tr("Specify tolerance option"), kToleranceAttachments, m_cmd.m_settings.toleranceAttachment, true, place);
    if (rc != kResultNormal) return rc;
    if (place) m_work.toleranceAttachment = m_cmd.m_settings.toleranceAttachment = place->code;
    return kResultNormal;
  }

  int vertexLimit() {
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      int count = m_work.leaderNumVerts;
      const int rc = m_io->GetInteger(m_io->BuildPromptInteger(tr("Specify number of vertices in leader line"), &count),
                                      &count, count, kVertexRange);
      if (rc == kResultNormal) {
        m_work.leaderNumVerts = m_cmd.m_settings.leaderNumVerts = count;
        return kResultNormal;
      }
      if (rc != kResultKeyword) return rc;
      m_io->ShowMessage(tr("Invalid input."));
    }
  }

  // An angle step of one segment, in radians as entered, once it is one of the accepted steps.
  int angle(const CKyString& message, double& work, double& command) {
    for (;;) {
      m_io->SetKeywords(0, CKyKeywordArray());
      double value = work;
      const int rc = m_io->GetAngle(m_io->BuildPromptAngle(message, &value), &value, nullptr, value);
      if (rc != kResultNormal && rc != kResultKeyword) return rc;
      if (rc == kResultNormal && isAcceptedStep(value)) {
        work = command = value;
        return kResultNormal;
      }
      m_io->ShowMessage(tr("Invalid input. Please specify an angle from 0, 15, 30, 45, 60, 90 or 180"));
    }
  }

  static bool isAcceptedStep(double radians) {
    const double degrees = radians / kPi * 180;
    for (double step : kAcceptedAngles)
      if (degrees - step >= -kAngleTolerance && degrees - step <= kAngleTolerance) return true;
    return false;
  }

  CKyCommandMLeader& m_cmd;
  CKyUserIO* m_io;
  CKyDatabase* m_db;
  OdSmartPtr<OdDbMLeader> m_mleader;
  MLeaderSettings m_work;
};

int CKyCommandMLeader::settingUI(CKyCommandContext* context, OdSmartPtr<OdDbMLeader> mleader) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  return OptionsRun(*this, io, context->GetDocument()->GetDatabase(), mleader).run();
}
