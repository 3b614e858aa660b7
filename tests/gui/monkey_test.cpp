// The monkey in the windows (monkey_walk.h): random walks over the whole desktop program with
// its invariants checked after every step, and the walks that once found a fault, shortened to
// the steps that showed it.
//
// The walks are chosen by the environment (scripts/monkey.sh sets them):
//   PLEXWARP_MONKEY_SEED     seed of the first walk (default 1; the next walks take the next seeds)
//   PLEXWARP_MONKEY_WALKS    number of walks (default 3)
//   PLEXWARP_MONKEY_ACTIONS  steps per walk (default 150)
//   PLEXWARP_MONKEY_SECONDS  when set: walks go on, seed after seed, until this time has passed
//   PLEXWARP_MONKEY_REPLAY   a file of steps (one a line) to run instead of random walks
//   PLEXWARP_MONKEY_MINIMIZE when set, a failing walk is also shortened to the fewest steps
//   PLEXWARP_MONKEY_LOG      when set, every step is printed as it is done
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

#include "monkey_walk.h"

namespace plexwarp::monkey {
namespace {

long long EnvNumber(const char* name, long long fallback) {
  bool ok = false;
  const long long value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : fallback;
}

void Report(unsigned seed, const Outcome& outcome) {
  std::cout << "monkey: seed " << seed << " failed at step " << outcome.failedStep + 1 << ":\n"
            << outcome.violation.toStdString() << "\nThe steps (replay them with "
            << "PLEXWARP_MONKEY_SEED=" << seed
            << ", or from a file with PLEXWARP_MONKEY_REPLAY):\n";
  for (const QString& step : outcome.steps)
    std::cout << "  " << step.toStdString() << "\n";
  if (qEnvironmentVariableIsSet("PLEXWARP_MONKEY_MINIMIZE")) {
    std::cout << "The fewest steps that still fail:\n";
    for (const QString& step : Minimize(outcome.steps, outcome.violation, seed))
      std::cout << "  " << step.toStdString() << "\n";
  }
  std::cout.flush();
}

TEST(Monkey, RandomWalksKeepEveryInvariant) {
  const auto started = std::chrono::steady_clock::now();
  const auto log = [](const QString& step) {
    if (qEnvironmentVariableIsSet("PLEXWARP_MONKEY_LOG")) std::cout << step.toStdString() << "\n";
  };
  if (qEnvironmentVariableIsSet("PLEXWARP_MONKEY_REPLAY")) {
    QFile file(qEnvironmentVariable("PLEXWARP_MONKEY_REPLAY"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList steps;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.trimmed().isEmpty()) steps << QString::fromUtf8(line.trimmed());
    MonkeyWalk walk(0);
    walk.onStep = log;
    const Outcome outcome = walk.Replay(steps);
    if (!outcome.ok) Report(0, outcome);
    EXPECT_TRUE(outcome.ok) << outcome.violation.toStdString();
    return;
  }
  const unsigned firstSeed = unsigned(EnvNumber("PLEXWARP_MONKEY_SEED", 1));
  const int actions = int(EnvNumber("PLEXWARP_MONKEY_ACTIONS", 150));
  const long long seconds = EnvNumber("PLEXWARP_MONKEY_SECONDS", 0);
  const int walks = seconds > 0 ? INT_MAX : int(EnvNumber("PLEXWARP_MONKEY_WALKS", 3));
  const auto deadline = seconds > 0 ? started + std::chrono::seconds(seconds)
                                    : std::chrono::steady_clock::time_point::max();
  int walksRun = 0;
  long long stepsRun = 0;
  for (int k = 0; k < walks && std::chrono::steady_clock::now() < deadline; ++k) {
    const unsigned seed = firstSeed + unsigned(k);
    // Before the walk starts: a sanitizer's abort ends the process before the report below.
    std::cerr << "monkey: walk " << k + 1 << ", seed " << seed << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    MonkeyWalk walk(seed);
    walk.onStep = log;
    const Outcome outcome = walk.RunRandom(actions, deadline);
    ++walksRun;
    stepsRun += outcome.steps.size();
    if (!outcome.ok) {
      Report(seed, outcome);
      ADD_FAILURE() << "seed " << seed << ": " << outcome.violation.toStdString();
      break;
    }
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "monkey: " << walksRun << " walks, " << stepsRun << " steps in " << took
            << " s (seeds from " << firstSeed << ")\n";
}

// The faults the monkey found, each as the fewest steps that showed it (Minimize), replayed.
struct FoundFault {
  const char* what;
  std::vector<const char*> steps;
};

const FoundFault kFoundFaults[] = {
    {"the Cancel button came with the gauge: a report line before the gauge could pump while "
     "the command ran without a Cancel to press",
     {"click PlexwarpF/DataBtn | open=sample:gorilla.lmk", "menu PlexwarpF/Actions/Consensus",
      "click PlexwarpF/PartialWarpsBtn", "click PlexwarpF/RelativeWarpsBtn",
      "click PlexwarpF/ln_Var_vs_BE_btn", "click PlexwarpF/DataBtn | open=sample:gorilla.lmk",
      "click PlexwarpF/ConsensusBtn", "click PlexwarpF/DataBtn | open=sample:digit3.tbl",
      "click PlexwarpF/ConsensusBtn @cancel:1"}},
    {"the Regression dialog could be deleted under its own OK while its regression pumped "
     "(closed meanwhile, its deferred deletion ran at the next pump): its regression cancelled "
     "and interrupted by closing the main window",
     {"click PlexwarpF/DataBtn | open=sample:gorilla.lmk", "click PlexwarpF/ConsensusBtn",
      "menu PlexwarpF/Options/Regression_...", "spin RegressionF/RegressionPermutationsSpin 999",
      "click RegressionF/OKBtn @cancel:8", "menu PlexwarpF/Options/Regression_...",
      "click RegressionF/OKBtn @close:3"}},
    {"a group-pair dialog opened by an earlier step was answered from the pumps of the relative "
     "warps, as a question of their step, and its refusal counted as the step's",
     {"menu PlexwarpF/Options/Slide_Boas_size_option/CS_before_sliding @cancel:2",
      "menu PlexwarpF/Options/PCA_align_reference",
      "menu PlexwarpF/Options/Slide_max_iters_=/1",
      "menu PlexwarpF/Options/Slide_Boas_size_option/CS_before_sliding",
      "menu PlexwarpF/Options/Slide_max_iters_=/1",
      "menu PlexwarpF/Options/Slide_Boas_size_option/CS_of_fixed_LMs",
      "click PlexwarpF/DataBtn @cancel:4 | open=sample:gorilla.lmk",
      "click PlexwarpF/DataBtn | open=underfile:x.lmk",
      "menu PlexwarpF/Options/Projection/Orthogonal",
      "menu PlexwarpF/Options/Slide_max_iters_=/40 @escape:5",
      "click PlexwarpF/DataBtn | open=sample:mouse-t2-outline.lmk",
      "click PlexwarpF/ConsensusBtn",
      "menu PlexwarpF/Options/PCA_align_reference",
      "click PlexwarpF/DataBtn | open=sample:mouse-t2-outline.lmk",
      "click PlexwarpF/ConsensusBtn",
      "menu PlexwarpF/Options/Flip_180",
      "click PlexwarpF/DataBtn | open=sample:mouse-t2-outline.lmk",
      "click PlexwarpF/ConsensusBtn",
      "menu PlexwarpF/File/Open_data_file... | open=sample:windows-1252.lmk",
      "click PlexwarpF/DataBtn | open=cancel",
      "click PlexwarpF/ConsensusBtn",
      "menu PlexwarpF/Options/PCA_align_reference @cancel:6",
      "menu PlexwarpF/Options/Uniform_component/Bookstein96",
      "click PlexwarpF/PartialWarpsBtn",
      "click PlexwarpF/PlotConsensusBtn",
      "menu PlexwarpF/Options/Groups_...",
      "click GroupsF/OKBtn",
      "click PlexwarpF/PlotConsensusBtn",
      "menu ConsensusF/File/Save_plot... | save=cancel",
      "click PlexwarpF/ln_Var_vs_BE_btn",
      "menu PlexwarpF/Options/Slide_max_iters_=/10",
      "menu ConsensusF/Help/About...",
      "menu PlotVarBEF/Options/Options_...",
      "menu PlexwarpF/Options/Windows_style_... | modal=combo AvailableStylesF/StyleList 2 & "
      "reject",
      "menu PlotVarBEF/File/Print_plot... | printer=yes | print=new:print844.pdf",
      "menu ConsensusF/Options/Defaults",
      "click PlexwarpF/PlotPartialWarpsBtn",
      "menu PlotVarBEF/Edit/Copy_metafile",
      "menu PartialWarpOrdF/Options/Difference_of_means...",
      "click lmkPlotVarBEOptions/LabelPointsCheck",
      "close ConsensusF",
      "menu PlotVarBEF/Options/Defaults",
      "click lmkPlotVarBEOptions/QPushButton#3 | colour=cancel",
      "click PlexwarpF/RelativeWarpsBtn @cancel:8 | modal=combo GroupPairF/FromGroupCombo 1 & "
      "accept"}},
};

TEST(Monkey, FaultsFoundOnceStayFixed) {
  for (const FoundFault& fault : kFoundFaults) {
    SCOPED_TRACE(fault.what);
    QStringList steps;
    for (const char* step : fault.steps)
      steps << QString::fromUtf8(step);
    MonkeyWalk walk(0);
    const Outcome outcome = walk.Replay(steps);
    EXPECT_TRUE(outcome.ok) << "step " << outcome.failedStep + 1 << ": "
                            << outcome.violation.toStdString();
  }
}

} // namespace
} // namespace plexwarp::monkey
