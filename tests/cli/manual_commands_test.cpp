// Every command that the README, the manual and the man pages show is run as printed on the
// sample data shipped in examples/, and every figure that the manual quotes from a run is checked
// against that run's output. The commands and figures are read from the pages themselves:
//
// - README.md: the lines of its indented code blocks that call build/plexwarp-cli (with the
//   lines they continue onto). Building, packaging and test commands are not run here: they are
//   what runs this test.
// - docs/manual/*.html: every <pre class="command"> block, run as a shell script. A <pre> that
//   starts with a program name must be marked "command" or "synopsis". A <pre class="rscript">
//   block is an R script, run with Rscript when R is installed.
// - packaging/*.1.in: every .EX/.EE block of the man pages.
// - Figures: a <samp> holds words of one line of the report (standard output) of a command: the
//   one its data-command attribute names by id, else the nearest command above it on the page.
//   <samp class="slope"> holds the slope of ln variance on ln bending energy, to the decimals
//   shown, computed from the ln_* files of that command's --out folder.
//
// The commands of one page run in order in a fresh folder holding a copy of examples/, with
// build/plexwarp-cli and plexwarp-cli (on PATH) standing for the program under test, and the
// installed sample folder /usr/share/doc/plexwarp/examples standing for examples/.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace plexwarp::clitest {
namespace {

const fs::path kSource = PLEXWARP_SOURCE_DIR;
const std::string kInstalledSamples = "/usr/share/doc/plexwarp/examples";

enum class StepKind { Shell, RScript };

struct Step {
  StepKind kind = StepKind::Shell;
  std::string text;
  std::string id; // the <pre> element's id, if any
};

struct Figure {
  std::string text; // words of one report line, or the slope as printed
  bool slope = false;
  int step = -1;     // index of the command whose output it quotes
  std::string named; // the id of that command, when the figure names it
};

struct Page {
  std::string name;
  std::vector<Step> steps;
  std::vector<Figure> figures;
};

std::string Collapsed(const std::string& text) {
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

std::string DecodeEntities(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"},    {"&gt;", ">"},    {"&quot;", "\""}, {"&#39;", "'"},
      {"&minus;", "-"}, {"&rarr;", "->"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities)
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string(entity).size(), plain);
  return text;
}

std::string Attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern("\\b" + name + "=\"([^\"]*)\"");
  std::smatch match;
  return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

Page ReadHtmlPage(const fs::path& file) {
  Page page{file.filename().string(), {}, {}};
  const std::string html = ReadWholeFile(file.string());
  const std::regex element("<(pre|samp)\\b([^>]*)>([\\s\\S]*?)</\\1>");
  std::map<std::string, int> stepOfId;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), element);
       it != std::sregex_iterator(); ++it) {
    const std::string tag = (*it)[2], body = DecodeEntities((*it)[3]);
    const std::string cls = Attribute(tag, "class");
    if ((*it)[1] == "pre") {
      if (cls == "command" || cls == "rscript") {
        page.steps.push_back(
            {cls == "command" ? StepKind::Shell : StepKind::RScript, body, Attribute(tag, "id")});
        if (!page.steps.back().id.empty())
          stepOfId[page.steps.back().id] = static_cast<int>(page.steps.size()) - 1;
      } else {
        EXPECT_TRUE(cls == "synopsis" || body.rfind("plexwarp", 0) != 0)
            << page.name << ": a <pre> that shows a command is marked neither command nor "
            << "synopsis: " << body;
      }
      continue;
    }
    Figure figure{Collapsed(body), cls == "slope", -1, Attribute(tag, "data-command")};
    for (int k = static_cast<int>(page.steps.size()) - 1; k >= 0 && figure.named.empty(); --k)
      if (page.steps[static_cast<size_t>(k)].kind == StepKind::Shell) {
        figure.step = k;
        break;
      }
    page.figures.push_back(figure);
  }
  // A figure may name a command further down the page.
  for (Figure& figure : page.figures)
    if (!figure.named.empty()) {
      const auto named = stepOfId.find(figure.named);
      figure.step = named == stepOfId.end() ? -1 : named->second;
    }
  return page;
}

Page ReadReadme(const fs::path& file) {
  Page page{file.filename().string(), {}, {}};
  std::istringstream in(ReadWholeFile(file.string()));
  bool blank = true, inBlock = false, continued = false;
  for (std::string line; std::getline(in, line);) {
    const bool indented = line.rfind("    ", 0) == 0;
    inBlock = indented && (inBlock || blank);
    blank = line.find_first_not_of(' ') == std::string::npos;
    if (!inBlock) {
      continued = false;
      continue;
    }
    const std::string code = line.substr(4);
    if (continued)
      page.steps.back().text += "\n" + code;
    else if (code.rfind("build/plexwarp-cli ", 0) == 0)
      page.steps.push_back({StepKind::Shell, code, ""});
    else
      continue;
    continued = !code.empty() && code.back() == '\\';
  }
  return page;
}

Page ReadManPage(const fs::path& file) {
  Page page{file.filename().string(), {}, {}};
  const std::string text = ReadWholeFile(file.string());
  const std::regex example("\\n\\.EX\\n([\\s\\S]*?)\\n\\.EE\\n");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), example);
       it != std::sregex_iterator(); ++it) {
    std::string block = (*it)[1];
    for (const auto& [escape, plain] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\\-", "-"}, {"\\e", "\\"}, {"\\&", ""}})
      for (size_t at; (at = block.find(escape)) != std::string::npos;)
        block.replace(at, escape.size(), plain);
    page.steps.push_back({StepKind::Shell, block, ""});
  }
  return page;
}

bool HaveRscript() {
  return std::system("command -v Rscript >/dev/null 2>&1") == 0;
}

struct StepResult {
  int status = -1;
  std::string out, err;
};

// A folder laid out as the source tree's top: examples/ and build/plexwarp-cli.
class Workspace {
public:
  Workspace() {
    fs::copy(kSource / "examples", fs::path(dir_.str()) / "examples", fs::copy_options::recursive);
    fs::create_directories(dir_ / "build");
    fs::create_directories(dir_ / "bin");
    fs::create_symlink(fs::absolute(PLEXWARP_CLI), dir_ / "build/plexwarp-cli");
    fs::create_symlink(fs::absolute(PLEXWARP_CLI), dir_ / "bin/plexwarp-cli");
  }

  StepResult Run(const Step& step, int number) {
    std::string text = step.text;
    for (size_t at; (at = text.find(kInstalledSamples)) != std::string::npos;)
      text.replace(at, kInstalledSamples.size(), (kSource / "examples").string());
    const std::string name = "step-" + std::to_string(number);
    const std::string script = dir_ / (name + (step.kind == StepKind::Shell ? ".sh" : ".R"));
    std::ofstream(script, std::ios::binary) << text << "\n";
    const std::string runner = step.kind == StepKind::Shell ? "sh -e " : "Rscript ";
    const std::string command = "cd " + dir_.str() + " && PATH=" + (dir_ / "bin") + ":\"$PATH\" " +
                                runner + script + " >" + name + ".out 2>" + name + ".err";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(dir_ / (name + ".out")),
            ReadWholeFile(dir_ / (name + ".err"))};
  }

  std::string path(const std::string& relative) const { return dir_ / relative; }

private:
  TempDir dir_;
};

// The values of a vector written as TBL: the header line "1 n 1 0", then n numbers.
std::vector<double> ReadVectorTbl(const std::string& file) {
  std::istringstream in(ReadWholeFile(file));
  std::vector<double> values;
  std::string word;
  for (int header = 0; header < 4 && in >> word; ++header) {
  }
  for (double v; in >> v;)
    values.push_back(v);
  return values;
}

std::string SlopeText(const Workspace& space, const Step& step, const std::string& shown) {
  std::smatch match;
  if (!std::regex_search(step.text, match, std::regex("--out[ =](\\S+)")))
    return "(no --out folder)";
  const std::string folder = space.path(match[1]);
  const std::vector<double> x = ReadVectorTbl(folder + "/ln_bending_energy.tbl");
  const std::vector<double> y = ReadVectorTbl(folder + "/ln_variance.tbl");
  if (x.size() < 2 || x.size() != y.size()) return "(no ln_* files)";
  double mx = 0, my = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    mx += x[k] / x.size();
    my += y[k] / y.size();
  }
  double sxy = 0, sxx = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    sxy += (x[k] - mx) * (y[k] - my);
    sxx += (x[k] - mx) * (x[k] - mx);
  }
  const size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, sxy / sxx);
  return text;
}

// Whole words of one line: "1 0.5" is in "  1  0.5  7" but not in "11 0.5".
std::string Padded(const std::string& text) {
  std::string padded(1, ' ');
  padded += text;
  padded += ' ';
  return padded;
}

bool ReportHasWords(const std::string& report, const std::string& words) {
  std::istringstream in(report);
  const std::string wanted = Padded(words);
  for (std::string line; std::getline(in, line);)
    if (Padded(Collapsed(line)).find(wanted) != std::string::npos) return true;
  return false;
}

// A command shown on several pages (build/plexwarp-cli in the README, plexwarp-cli elsewhere)
// runs once, unless the page needs its output.
std::map<std::string, StepResult>& RunBefore() {
  static std::map<std::string, StepResult> results;
  return results;
}

std::string SameCommand(std::string text) {
  for (size_t at; (at = text.find("build/plexwarp-cli")) != std::string::npos;)
    text.erase(at, 6);
  return Collapsed(text);
}

void RunPage(const Page& page, bool rscript) {
  SCOPED_TRACE(page.name);
  ASSERT_FALSE(page.steps.empty()) << "no command found";
  Workspace space;
  std::vector<StepResult> results;
  for (size_t k = 0; k < page.steps.size(); ++k) {
    const Step& step = page.steps[k];
    if (step.kind == StepKind::RScript && !rscript) {
      std::printf("%s: R is not installed, its R script is not run\n", page.name.c_str());
      results.emplace_back();
      continue;
    }
#ifndef PLEXWARP_CLI_PLOT_PLUGIN
    // A build without the desktop program refuses --plots (its own test checks that).
    if (step.kind == StepKind::Shell && step.text.find("--plots") != std::string::npos) {
      std::printf("%s: no plot plugin in this build, not run: %s\n", page.name.c_str(),
                  step.text.c_str());
      results.emplace_back();
      continue;
    }
#endif
    // Its output must be there when a figure quotes it or a script after it reads its files.
    bool needed = false;
    for (const Figure& figure : page.figures)
      needed = needed || figure.step == static_cast<int>(k);
    for (size_t later = k + 1; later < page.steps.size(); ++later)
      needed = needed || page.steps[later].kind == StepKind::RScript;
    const auto before = RunBefore().find(SameCommand(step.text));
    if (!needed && step.kind == StepKind::Shell && before != RunBefore().end()) {
      results.push_back(before->second);
      continue;
    }
    results.push_back(space.Run(step, static_cast<int>(k) + 1));
    if (step.kind == StepKind::Shell) RunBefore()[SameCommand(step.text)] = results.back();
    EXPECT_EQ(results.back().status, 0) << step.text << "\nstandard error:\n" << results.back().err;
  }
  for (const Figure& figure : page.figures) {
    ASSERT_GE(figure.step, 0) << "no command for the figure \"" << figure.text << "\"";
    const Step& step = page.steps[static_cast<size_t>(figure.step)];
    if (figure.slope)
      EXPECT_EQ(SlopeText(space, step, figure.text), figure.text) << step.text;
    else
      EXPECT_TRUE(ReportHasWords(results[static_cast<size_t>(figure.step)].out, figure.text))
          << "\"" << figure.text << "\" is not in the report of\n"
          << step.text;
  }
}

TEST(ManualCommands, TheReadmesCommandsRun) {
  RunPage(ReadReadme(kSource / "README.md"), false);
}

TEST(ManualCommands, TheManPagesCommandsRun) {
  const Page page = ReadManPage(kSource / "packaging/plexwarp-cli.1.in");
  RunPage(page, false);
  EXPECT_TRUE(ReadManPage(kSource / "packaging/plexwarp.1.in").steps.empty())
      << "plexwarp.1 shows commands that this test does not run";
}

TEST(ManualCommands, TheManualsCommandsRunAndItsFiguresAreThePrograms) {
  const bool rscript = HaveRscript();
  int pagesWithCommands = 0;
  for (const auto& entry : fs::directory_iterator(kSource / "docs/manual")) {
    if (entry.path().extension() != ".html") continue;
    const Page page = ReadHtmlPage(entry.path());
    if (page.steps.empty()) {
      EXPECT_TRUE(page.figures.empty()) << page.name << " quotes figures of no command";
      continue;
    }
    ++pagesWithCommands;
    RunPage(page, rscript);
  }
  EXPECT_GE(pagesWithCommands, 6);
}

} // namespace
} // namespace plexwarp::clitest
