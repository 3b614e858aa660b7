// The batch command starts without Qt: the libraries the dynamic loader maps for runs without
// --plots, and the loading of the plot plugin with its failures.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/plot_plugin.h"

namespace plexwarp::cli {
namespace {

using clitest::ReadWholeFile;
using clitest::TempDir;

const std::string kGorilla = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk";

// What the dynamic loader reports (LD_DEBUG=libs) for a run of the command with the arguments.
std::string LoadedLibraries(const std::string& cli, const std::string& arguments,
                            const TempDir& scratch) {
  const std::string log = scratch / "ld";
  const std::string command =
      "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + log + " '" + cli + "' " + arguments + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.str()))
    if (entry.path().filename().string().rfind("ld.", 0) == 0) all += ReadWholeFile(entry.path());
  return all;
}

TEST(PlotPlugin, RunsWithoutPlotsLoadNoQtLibrary) {
  for (const std::string& arguments :
       {std::string("--version"), kGorilla, kGorilla + " --until consensus"}) {
    SCOPED_TRACE(arguments);
    const TempDir scratch;
    const std::string libraries = LoadedLibraries(PLEXWARP_CLI, arguments, scratch);
    // The loader's report is there (it names the C++ library) and names no Qt library.
    EXPECT_NE(libraries.find("libstdc++"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find(kPlotPluginFile), std::string::npos) << libraries;
  }
}

TEST(PlotPlugin, CandidatesBesideTheProgramThenInstalledPlaces) {
  EXPECT_EQ(PlotPluginCandidates("/opt/pw/bin", "../lib/plexwarp", "/usr/lib/plexwarp"),
            (std::vector<std::string>{"/opt/pw/bin/plexwarp-cli-plots.so",
                                      "/opt/pw/lib/plexwarp/plexwarp-cli-plots.so",
                                      "/usr/lib/plexwarp/plexwarp-cli-plots.so"}));
  // The same place twice is looked at once; without the program's folder only the prefix is.
  EXPECT_EQ(PlotPluginCandidates("/usr/bin", "../lib/plexwarp", "/usr/lib/plexwarp"),
            (std::vector<std::string>{"/usr/bin/plexwarp-cli-plots.so",
                                      "/usr/lib/plexwarp/plexwarp-cli-plots.so"}));
  EXPECT_EQ(PlotPluginCandidates("", "../lib/plexwarp", "/usr/lib/plexwarp"),
            (std::vector<std::string>{"/usr/lib/plexwarp/plexwarp-cli-plots.so"}));
}

// The path of a shared library this process has loaded (the C library).
std::string LibraryOf(const void* symbol) {
  Dl_info info{};
  EXPECT_NE(dladdr(symbol, &info), 0);
  return info.dli_fname ? info.dli_fname : "";
}

TEST(PlotPlugin, LoadFailuresSayWhy) {
  const TempDir scratch;
  std::string why;
  const std::vector<std::string> missing = {scratch / "a/plexwarp-cli-plots.so",
                                            scratch / "b/plexwarp-cli-plots.so"};
  EXPECT_FALSE(LoadPlotPlugin(missing, "1.75", why));
  EXPECT_EQ(why, "the plotting part plexwarp-cli-plots.so is not installed (looked for " +
                     missing[0] + ", " + missing[1] + ")");

  std::ofstream(scratch / "plexwarp-cli-plots.so") << "not a library";
  EXPECT_FALSE(LoadPlotPlugin({scratch / "plexwarp-cli-plots.so"}, "1.75", why));
  EXPECT_EQ(
      why.rfind("cannot load the plotting part " + (scratch / "plexwarp-cli-plots.so") + ": ", 0),
      0u)
      << why;

  const std::string libm = LibraryOf(reinterpret_cast<const void*>(&::cbrt));
  ASSERT_FALSE(libm.empty());
  EXPECT_FALSE(LoadPlotPlugin({libm}, "1.75", why));
  EXPECT_EQ(why, "the plotting part " + libm + " is not a plexwarp-cli plot plugin");
}

#ifdef PLEXWARP_CLI_PLOT_PLUGIN
// A copy of the command without its plugin: --plots is refused before the analysis (status 2,
// no report) with the reason; the other runs do not notice.
TEST(PlotPlugin, CommandWithABrokenPluginRefusesPlots) {
  const TempDir scratch;
  const std::string cli = scratch / "plexwarp-cli";
  std::filesystem::copy_file(PLEXWARP_CLI, cli);
  std::ofstream(scratch / kPlotPluginFile) << "broken";
  const std::string command = "'" + cli + "' " + kGorilla + " --plots " + (scratch / "plots") +
                              " >" + (scratch / "out") + " 2>" + (scratch / "err");
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(ReadWholeFile(scratch / "out"), "");
  const std::string err = ReadWholeFile(scratch / "err");
  EXPECT_EQ(err.rfind("plexwarp-cli: --plots is not available: cannot load the plotting part " +
                          (scratch / kPlotPluginFile) + ": ",
                      0),
            0u)
      << err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "plots"));
  const std::string ok = "'" + cli + "' " + kGorilla + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(ok.c_str()), 0);
}
#endif

} // namespace
} // namespace plexwarp::cli
