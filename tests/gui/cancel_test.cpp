// Long commands stop at the Cancel button beside the gauge (and at Escape): on large generated
// data every step - the load, the consensus, sliding, the partial and the relative warps - is
// cancelled at a random one of its pumps; the state is then exactly what it was before the
// command, no error box came up, and the same command run again gives the results of an
// uninterrupted run. With PLEXWARP_CANCEL_TIMES set, the response times are printed (for
// docs/performance.md): the time from the click to the command's return, and the longest
// stretch between two pumps of an uninterrupted run, which bounds the response.
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

#include "app/main_window.h"
#include "core/ui_hooks.h"
#include "gui_test_support.h"
#include "services/qt_ui_hooks.h"
#include "support/state_snapshot.h"

namespace plexwarp {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// n jittered polygons of p landmarks as an LMK file.
void WritePolygons(const QString& path, int n, int p) {
  QByteArray text;
  for (int i = 0; i < n; ++i) {
    text += "LM=" + QByteArray::number(p) + '\n';
    for (int k = 0; k < p; ++k) {
      const double angle = 2 * M_PI * k / p + (i % 17) * 0.003;
      text += QByteArray::number(100 * std::cos(angle) + (i * 7 + k) % 11 * 0.05, 'f', 3) + ' ' +
              QByteArray::number(100 * std::sin(angle) - (i * 3 + k) % 13 * 0.05, 'f', 3) + '\n';
    }
    text += "ID=s" + QByteArray::number(i + 1) + '\n';
  }
  test::WriteBytes(path, text);
}

// Sliders for a polygon of p landmarks: every landmark between two fixed ones slides, at most
// `count` of them.
void WriteSliders(const QString& path, int p, int count) {
  QByteArray rows;
  int n = 0;
  for (int k = 2; k < p && n < count; k += 2, ++n)
    rows += QByteArray::number(k - 1) + ' ' + QByteArray::number(k) + ' ' +
            QByteArray::number(k + 1) + '\n';
  test::WriteBytes(path, "\" sliders\n1 " + QByteArray::number(n) + " 3 0\n" + rows);
}

// Counts the pumps of the running command and times the stretches between them; `atPump` is
// called before each pump does its work.
class PumpWatch {
public:
  PumpWatch() {
    previous_ = InstallMessagePump([this] {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, now - last_);
      last_ = now;
      ++pumps;
      if (atPump) atPump(pumps);
      if (previous_) previous_();
    });
  }
  ~PumpWatch() { InstallMessagePump(std::move(previous_)); }
  PumpWatch(const PumpWatch&) = delete;
  PumpWatch& operator=(const PumpWatch&) = delete;

  void Start() {
    pumps = 0;
    longest = {};
    last_ = Clock::now();
  }
  // The stretch from the last pump to the end counts too.
  void Stop() { longest = std::max(longest, Clock::now() - last_); }

  int pumps = 0;
  Clock::duration longest{};
  std::function<void(int)> atPump;

private:
  MessagePump previous_;
  Clock::time_point last_;
};

struct Step {
  const char* name;
  std::function<void(MainWindow&)> run;
};

// The steps of a data set, in order, and what each leaves (uninterrupted).
struct Timing {
  int pumps = 0;
  double seconds = 0, longestGap = 0;
  std::uint64_t after = 0;
};

void CheckCancellingEachStep(const QString& data, const QString& sliders, std::mt19937& rng) {
  const auto click = [](MainWindow& w, const char* name) {
    w.findChild<QPushButton*>(QLatin1String(name))->click();
  };
  std::vector<Step> steps = {{"load", [&](MainWindow& w) { w.LoadDataFile(data); }}};
  if (!sliders.isEmpty())
    steps.push_back({"sliders", [&](MainWindow& w) {
                       // Not cancellable (it is quick); it sets up the sliding consensus.
                       test::ErrorBoxes().clear();
                       w.state().LoadSliders(sliders.toStdString(), DesktopPump());
                       w.UpdateControls();
                     }});
  steps.push_back({sliders.isEmpty() ? "consensus" : "sliding consensus",
                   [&](MainWindow& w) { click(w, "ConsensusBtn"); }});
  steps.push_back({"partial warps", [&](MainWindow& w) { click(w, "PartialWarpsBtn"); }});
  steps.push_back({"relative warps", [&](MainWindow& w) { click(w, "RelativeWarpsBtn"); }});

  QTemporaryDir dir;
  std::vector<Timing> timings;
  {
    MainWindow uninterrupted(dir.path() + QStringLiteral("/A.INI"));
    PumpWatch watch;
    for (const Step& step : steps) {
      watch.Start();
      const Clock::time_point start = Clock::now();
      step.run(uninterrupted);
      watch.Stop();
      Timing t;
      t.seconds = Seconds(Clock::now() - start);
      t.pumps = watch.pumps;
      t.longestGap = Seconds(watch.longest);
      t.after = test::Fingerprint(uninterrupted.state());
      timings.push_back(t);
      ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
    }
  }

  MainWindow window(dir.path() + QStringLiteral("/B.INI"));
  window.show();
  bool cancelled = false;
  QObject::connect(&window, &MainWindow::commandCancelled, [&cancelled] { cancelled = true; });
  auto* cancel = window.findChild<QPushButton*>(QStringLiteral("GaugeCancelBtn"));
  ASSERT_NE(cancel, nullptr);
  PumpWatch watch;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(step.name);
    if (timings[i].pumps > 0) {
      // A random pump of the first half of the command (besides the pumps at fixed counts some
      // come after a time, so a run may have fewer than the uninterrupted one had); the click (or
      // Escape, every other step) comes through the window system's queue while it pumps.
      const int at = std::uniform_int_distribution<int>(1, (timings[i].pumps + 1) / 2)(rng);
      const bool escape = i % 2 == 1;
      Clock::time_point clicked{};
      watch.atPump = [&](int pump) {
        if (pump != at) return;
        QTimer::singleShot(0, [&] {
          clicked = Clock::now();
          EXPECT_TRUE(cancel->isVisible());
          if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
          else
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
      };
      const std::uint64_t before = test::Fingerprint(window.state());
      cancelled = false;
      test::ErrorBoxes().clear();
      watch.Start();
      step.run(window);
      const Clock::time_point returned = Clock::now();
      watch.atPump = nullptr;
      EXPECT_TRUE(cancelled) << "cancelled at pump " << at << " of " << timings[i].pumps;
      EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
      EXPECT_EQ(test::Fingerprint(window.state()), before);
      EXPECT_FALSE(cancel->isVisible());
      const double response = Seconds(returned - clicked);
      EXPECT_LT(response, 0.2);
      if (qEnvironmentVariableIsSet("PLEXWARP_CANCEL_TIMES"))
        std::cout << step.name << ": " << timings[i].seconds * 1000 << " ms, " << timings[i].pumps
                  << " pumps, longest stretch " << timings[i].longestGap * 1000
                  << " ms; cancelled at pump " << at << (escape ? " (Escape)" : " (Cancel)")
                  << ", returned after " << response * 1000 << " ms\n";
    }
    // The program goes on as if nothing had happened.
    step.run(window);
    EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
    EXPECT_EQ(test::Fingerprint(window.state()), timings[i].after);
  }
}

// n specimens of p landmarks, with that many sliders (0: none), cancelled at pumps drawn from
// the seed.
void CheckDataSet(int n, int p, int sliders, unsigned seed) {
  QTemporaryDir dir;
  const QString data = dir.path() + QStringLiteral("/polygons.lmk");
  WritePolygons(data, n, p);
  QString slidersFile;
  if (sliders > 0) {
    slidersFile = dir.path() + QStringLiteral("/sliders.tbl");
    WriteSliders(slidersFile, p, sliders);
  }
  std::mt19937 rng(seed);
  CheckCancellingEachStep(data, slidersFile, rng);
}

TEST(Cancel, EveryStepOfTwoHundredSpecimensOfFourHundredLandmarks) {
  CheckDataSet(200, 400, 0, 20261214);
}

TEST(Cancel, SlidingOfTwoHundredSpecimensOfFourHundredLandmarks) {
  CheckDataSet(200, 400, 150, 7);
}

TEST(Cancel, EveryStepOfTwentyThousandSpecimensOfThirtyLandmarks) {
  CheckDataSet(20000, 30, 0, 20000);
}

} // namespace
} // namespace plexwarp
