// The main window's progress gauge follows the loading of a large file and every step of the
// analysis: shown from 0, moved forward, hidden at the end.
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "core/progress_gauge.h"
#include "gui_test_support.h"

namespace plexwarp {
namespace {

// What the gauge showed during one command: each value it was set to, and whether it was on
// screen whenever it moved forward.
struct GaugeTrace {
  std::vector<int> values;
  bool alwaysVisible = true;
};

TEST(ProgressGauge, LoadingAndEveryStepMoveTheWindowsGauge) {
  QTemporaryDir dir;
  // 20 000 jittered octagons: large enough for the gauge to move through the whole file.
  const QString data = dir.path() + QStringLiteral("/many.lmk");
  {
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text;
    for (int i = 0; i < 20000; ++i) {
      text += "LM=8\n";
      for (int k = 0; k < 8; ++k) {
        const double angle = k * std::acos(-1.0) / 4 + (i % 13) * 0.01;
        text += QByteArray::number(100 * std::cos(angle) + i % 5, 'f', 3) + ' ' +
                QByteArray::number(100 * std::sin(angle) - i % 7, 'f', 3) + '\n';
      }
    }
    file.write(text);
  }
  MainWindow window(dir.path() + QStringLiteral("/Plexwarp.INI"));
  auto* gauge = window.findChild<QProgressBar*>(QStringLiteral("Gauge"));
  ASSERT_NE(gauge, nullptr);
  GaugeTrace trace;
  QObject::connect(gauge, &QProgressBar::valueChanged, [&trace, gauge](int value) {
    trace.values.push_back(value);
    // The gauge is set to 0 just before it is shown; every later value is shown.
    if (value > 0) trace.alwaysVisible = trace.alwaysVisible && gauge->isVisibleTo(gauge->window());
  });
  const auto run = [&](const char* step, const std::function<void()>& command) {
    SCOPED_TRACE(step);
    trace = GaugeTrace();
    gauge->reset(); // a new command's first value is a change even when it equals the last
    command();
    EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
    ASSERT_FALSE(trace.values.empty());
    EXPECT_EQ(trace.values.front(), 0);
    EXPECT_TRUE(std::is_sorted(trace.values.begin(), trace.values.end()));
    EXPECT_GT(trace.values.back(), 0);
    EXPECT_TRUE(trace.alwaysVisible);
    EXPECT_FALSE(gauge->isVisibleTo(&window));
  };
  test::ErrorBoxes().clear();
  run("Loading", [&] {
    window.LoadDataFile(data); // as "Data" loads the file it is given
  });
  ASSERT_FALSE(trace.values.empty());
  EXPECT_EQ(trace.values.back(), 100);
  EXPECT_GE(trace.values.size(), 50u);
  EXPECT_EQ(window.state().nSpecimens, 20000);
  for (const char* step : {"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
    run(step, [&] { window.findChild<QPushButton*>(QLatin1String(step))->click(); });
}

} // namespace
} // namespace plexwarp
