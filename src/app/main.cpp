// plexwarp [-E] [DATA_FILE]: the desktop program. plexwarp --version | --help.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/startup.h"
#include "options/settings_store.h"
#include "services/help_window.h"
#include "services/qt_ui_hooks.h"

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  if (const QString answer = plexwarp::ImmediateAnswer(arguments, QStringLiteral(PLEXWARP_VERSION));
      !answer.isEmpty()) {
    std::fputs(qPrintable(answer), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  plexwarp::InitManual();
  plexwarp::PrepareApplication();
  plexwarp::InstallQtUiHooks();
  plexwarp::RegisterConsensusAndVarBEWindows();
  plexwarp::RegisterOrdinationWindows();

  const plexwarp::CommandLine line = plexwarp::ParseCommandLine(app.arguments().mid(1));
  if (!line.error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(line.error));
  plexwarp::SetPortableSettings(line.portable);

  plexwarp::MainWindow window(plexwarp::SettingsFileName(line.portable));
  window.show();
  // Loaded once the window is up, so that its report and any error box have a window to show on.
  if (!line.dataFile.isEmpty())
    QTimer::singleShot(0, &window, [&window, &line] { window.LoadDataFile(line.dataFile); });
  return app.exec();
}
