// Feeds the landmark reader thousands of damaged files: every outcome must be a data set or the
// program's own error, never a crash, a hang or another kind of exception.
#include <gtest/gtest.h>

#include <random>

#include "core/exception.h"
#include "core/work_pump.h"
#include "io/lmk_reader.h"

namespace plexwarp {
namespace {

// Applies 1 to 6 random edits. Each one overwrites a byte, erases up to 20 characters, inserts a
// piece, truncates, or copies a slice of up to 39 characters elsewhere. The empty check keeps
// rng() % text.size() from dividing by zero.
std::string Mutate(std::string text, std::mt19937& rng) {
  // Pieces aimed at the parser: line breaks, separators, keywords, boundary and non-finite
  // numbers, and quotes.
  static const std::string pieces[] = {
      "\n",     "\r",    "=",       " ",         "-1",      "0",      "2147483647",
      "LM=",    "LM3=",  "CURVES=", "OUTLINES=", "POINTS=", "RADII=", "RADIIXY=",
      "CHAIN=", "1e999", "nan",     "\"",        "\t",      "ID="};
  const int edits = 1 + static_cast<int>(rng() % 6);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = rng() % text.size();
    switch (rng() % 5) {
    case 0:
      text[at] = static_cast<char>(rng() % 256);
      break;
    case 1:
      text.erase(at, 1 + rng() % 20);
      break;
    case 2:
      text.insert(at, pieces[rng() % std::size(pieces)]);
      break;
    case 3:
      text.resize(at);
      break;
    default:
      text.insert(at, text.substr(rng() % text.size(), rng() % 40));
      break;
    }
  }
  return text;
}

TEST(LmkReaderMutation, EveryOutcomeIsADataSetOrTheProgramsError) {
  std::string seeds[2];
  const char* names[2] = {"gorilla.lmk", "mouse-t2-outline.lmk"};
  // The two seeds are rejoined with LF and CR LF respectively, so both line-end styles are
  // mutated.
  for (int k = 0; k < 2; ++k) {
    TextFile file = TextFile::Open(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/" + names[k]);
    while (!file.Eof())
      seeds[k] += std::string(file.ReadLine()) + (k == 1 ? "\r\n" : "\n");
  }
  seeds[1].resize(6000); // a few specimens are enough
  // Appends outline, chain and radii blocks so those sections are mutated too.
  seeds[1] += "OUTLINES=2\r\nCHAIN=4\r\n1 2\r\n0123\r\nRADII=2\r\n1 2 3 4\r\n1 2\r\n";
  // A fixed seed makes every run, and any failure, replay identically.
  std::mt19937 rng(20261213);
  int succeeded = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Every tenth round is up to 299 random bytes instead of a mutated seed.
    if (round % 10 == 9) {
      text.resize(rng() % 300);
      for (char& c : text)
        c = static_cast<char>(rng() % 256);
    } else {
      text = Mutate(seeds[round % 2], rng);
    }
    TextFile file(text);
    TdataList data;
    try {
      // A false return or an ElmkException must leave the list empty; any other exception fails
      // the test.
      if (ReadLmkFile(file, data, WorkPump::None()))
        ++succeeded;
      else
        EXPECT_EQ(data.Count(), 0);
    } catch (const ElmkException&) {
      EXPECT_EQ(data.Count(), 0);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected " << e.what() << " for input:\n" << text.substr(0, 400);
    }
    // A fresh TextFile is needed because the first read consumed the text; a failed reference read
    // must leave no reference.
    TextFile again(text);
    std::unique_ptr<TSpecimen> reference;
    try {
      ReadLmkFile(again, reference, WorkPump::None());
    } catch (const ElmkException&) {
      EXPECT_FALSE(reference);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected " << e.what() << " (reference mode)";
    }
  }
  // At least one damaged file must still load, so the edits do not all fail at the first line.
  EXPECT_GT(succeeded, 0);
}

} // namespace
} // namespace plexwarp
