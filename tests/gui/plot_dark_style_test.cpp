// The plots and their option dialogs under the window styles, the dark "Carbon" above all: the
// captions of the colour buttons read alike on every swatch, the surround of the plots follows
// the palette, and the consensus plot has no light band around it.
#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "app/window_styles.h"
#include "drawing/plot_render.h"
#include "drawing/plot_surround.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "options/var_be_plot_options.h"
#include "plot_window_fixture.h"
#include "windows/consensus_plot_window.h"
#include "windows/var_be_options_dialog.h"

namespace plexwarp {
namespace {

// Applies a style for the test and the one in effect before at the end.
class StyleScope {
public:
  explicit StyleScope(const QString& name) : saved_(ActiveWindowStyle()) {
    EXPECT_TRUE(ApplyWindowStyle(name));
  }
  ~StyleScope() { ApplyWindowStyle(saved_.isEmpty() ? kDefaultWindowStyle : saved_); }
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

private:
  QString saved_;
};

// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of the image within a small distance of the colour.
int PixelsNear(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      count += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                   std::abs(p.blue() - colour.blue()) <
               60;
    }
  return count;
}

// Every colour button of the variance plot's dialog (it has the most) on a black, a white and a
// red swatch: the caption keeps the style's text colour on the style's button face, which differ
// clearly, and is drawn in it; the swatch beside shows the colour.
TEST(PlotDarkStyle, ColourButtonCaptionsReadOnEverySwatch) {
  const test::ScratchSettings scratch;
  for (const QString& style : {QStringLiteral("Carbon"), QStringLiteral("Iceberg Classico")}) {
    SCOPED_TRACE(style.toStdString());
    const StyleScope applied(style);
    VarBEPlotOptions options(QStringLiteral("PlotBEVarOp"));
    VarBEOptionsDialog dialog(options, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QList<ColorButton*> buttons = dialog.findChildren<ColorButton*>();
    ASSERT_GE(buttons.size(), 5);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (const QColor& swatch : {QColor(Qt::black), QColor(Qt::white), QColor(Qt::red)})
      for (ColorButton* button : buttons) {
        if (!button->isVisible()) continue; // the hidden size group
        SCOPED_TRACE(button->objectName().toStdString());
        button->setColor(swatch);
        const QPalette palette = button->button()->palette();
        const QColor caption = palette.color(QPalette::ButtonText);
        EXPECT_EQ(palette.color(QPalette::Button), face);
        EXPECT_GT(Contrast(caption, palette.color(QPalette::Button)), 4.5);
        EXPECT_GT(PixelsNear(button->button()->grab().toImage(), caption), 10)
            << "the caption is drawn in its colour";
        const QImage shown = button->swatch()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), swatch);
      }
    dialog.close();
  }
}

// The surround is the palette's window face whatever style is chosen after it was set, and the
// consensus plot, in the middle of its window, shows its own background around it, not a band
// of either.
TEST(PlotDarkStyle, SurroundFollowsThePaletteAndTheConsensusHasNoBand) {
  const test::ScratchSettings scratch;
  SetPlotSurroundToWindowFace();
  {
    const StyleScope light(QStringLiteral("Iceberg Classico"));
    EXPECT_EQ(ToQColor(PlotSurroundColor()), QApplication::palette().color(QPalette::Window));
  }
  const StyleScope carbon(QStringLiteral("Carbon"));
  const QColor dark = QApplication::palette().color(QPalette::Window);
  EXPECT_LT(dark.lightness(), 80);
  EXPECT_EQ(ToQColor(PlotSurroundColor()), dark);

  AnalysisState state{AddProc{}};
  state.Reference = test::Configuration({{0, 0}, {2, 0}, {0, 1}});
  state.AlignedData = test::Specimens({{{0, 0}, {2, 0}, {0, 1}}, {{0, 0}, {2, 0}, {0, 1}}});
  ConsensusPlotOptions options(QStringLiteral("PlotConsensusOp"));
  options.setXMargin(20);
  options.setYMargin(20);
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(window.plot_consen());
  // Wide area: the data (2 x 1) take 160 x 80 of 360 x 80 inside the margins.
  const QImage image = RenderPlotImage(window, 400, 120, false);
  const QColor background = options.BackgroundColor();
  for (const int x : {0, 50, 99, 300, 399})
    for (const int y : {0, 60, 119})
      EXPECT_EQ(image.pixelColor(x, y), background) << x << "," << y;
  EXPECT_EQ(*DataToPixel(window.plot().scale(), 0, 1), QPoint(120, 20));
}

} // namespace
} // namespace plexwarp
