// One repaint of a deformation window (grid and vectors) into a 600 x 500 picture for 200
// specimens of 400 landmarks, and one step of dragging the point in the relative warp plot:
// the configuration of the point, its spline coefficients and the repaint. A fluid drag needs
// each step below 16 ms (one frame at 60 Hz).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "analysis/analysis_state.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "drawing/deformation_plot.h"
#include "options/grid_plot_options.h"

namespace plexwarp {
namespace {

constexpr int kSpecimens = 200;
constexpr int kLandmarks = 400;
constexpr int kWidth = 600;
constexpr int kHeight = 500;

// An LMK file of specimens around a wobbly outline, each smoothly deformed, from a fixed seed.
void WriteSample(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) throw std::runtime_error("no file");
  QTextStream out(&file);
  unsigned seed = 11;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  };
  for (int s = 1; s <= kSpecimens; ++s) {
    const double a = 0.05 * next(), b = 0.05 * next(), c = 0.03 * next(), d = 0.03 * next();
    out << "LM=" << kLandmarks << "\n";
    for (int i = 1; i <= kLandmarks; ++i) {
      const double t = 2 * std::numbers::pi * i / kLandmarks;
      const double r = 1 + 0.2 * std::sin(5 * t) + 0.05 * std::cos(11 * t);
      const double x = 100 * r * std::cos(t), y = 70 * r * std::sin(t);
      out << QString::number(x + a * y + 100 * c * std::sin(3 * y / 100) + 0.2 * next(), 'f', 4)
          << ' '
          << QString::number(y + b * x + 100 * d * std::cos(2 * x / 100) + 0.2 * next(), 'f', 4)
          << "\n";
    }
    out << "ID=s" << s << "\n";
  }
}

struct Sample {
  AnalysisState state{AddProc{}};
  GridPlotOptions options{QStringLiteral("PlotRelativeWarpVisualizationOp")};
  std::unique_ptr<TSpecimen> shape;
  std::unique_ptr<Txy> coefficients;

  Sample() {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/sample.lmk");
    WriteSample(file);
    state.LoadData(file.toStdString(), WorkPump::None());
    if (!state.Consensus(WorkPump::None()) || !state.PartialWarps(WorkPump::None()) ||
        !state.RelativeWarps(WorkPump::None()))
      throw std::runtime_error("the analysis failed");
  }

  // The configuration of point (x, y) in the plane of relative warps 1 and 2, and its spline.
  void Pick(double x, double y) {
    const Tmatrix& right = *state.RWRightVectors;
    TVect v(right.nRows());
    for (int r = 1; r <= right.nRows(); ++r)
      v.Puti(r, x * right.Getij(r, 1) + y * right.Getij(r, 2));
    ShapeFromWarpScores(*state.Reference, v, *state.PrincipalWarps, state.UniformMatrix.get(),
                        *state.BendingEnergies, state.options.Alpha, shape);
    SplineCoefficients(*shape->xy(), *state.LInverse, coefficients);
  }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

// As the window paints: antialiased.
void Repaint(DeformationPlot& plot, QImage& image) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  plot.PlotProc(painter, kWidth, kHeight, false);
}

std::unique_ptr<DeformationPlot> PlotOf(Sample& sample, DeformationKind kind, bool vectors) {
  auto plot = std::make_unique<DeformationPlot>(kind, sample.options);
  plot->reference = sample.state.Reference.get();
  plot->coefficients = sample.coefficients.get();
  plot->vectors = vectors;
  plot->paintBox = QSize(kWidth, kHeight);
  return plot;
}

// A repaint of the shown configuration (resize, expose, option change).
void BM_Repaint(benchmark::State& state) {
  Sample& sample = TheSample();
  sample.Pick(0.02, 0.01);
  const auto plot = PlotOf(sample, static_cast<DeformationKind>(state.range(0)), state.range(1));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  Repaint(*plot, image);
  for (auto _ : state)
    Repaint(*plot, image);
}

// A repaint of a configuration not drawn before (an animation frame): the grid is mapped anew.
void BM_RepaintNewConfiguration(benchmark::State& state) {
  Sample& sample = TheSample();
  const auto plot = PlotOf(sample, static_cast<DeformationKind>(state.range(0)), state.range(1));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  double x = 0.01;
  for (auto _ : state) {
    state.PauseTiming();
    sample.Pick(x, -x);
    plot->coefficients = sample.coefficients.get();
    x = -x * 1.01;
    state.ResumeTiming();
    Repaint(*plot, image);
  }
}

// One step of a drag: the point's configuration, its coefficients and the repaint. Argument:
// 0 grid, 1 vectors with the Procrustes fit, 2 vectors with the resistant fit.
void BM_DragStep(benchmark::State& state) {
  Sample& sample = TheSample();
  const auto plot = PlotOf(sample, DeformationKind::RelativeWarp, state.range(0) > 0);
  if (state.range(0) == 2) plot->superimposition = Superimposition::Resistant;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  double x = 0.0, y = 0.0;
  for (auto _ : state) {
    x += 0.0005;
    y -= 0.0003;
    sample.Pick(x, y);
    plot->coefficients = sample.coefficients.get();
    Repaint(*plot, image);
  }
}

// Arguments: kind (0 partial, 1 relative), vectors (0 grid, 1 vectors).
BENCHMARK(BM_Repaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"kind", "vectors"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintNewConfiguration)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"kind", "vectors"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->DenseRange(0, 2)->ArgName("display")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
