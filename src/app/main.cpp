// The report window on its own; the desktop program's start-up replaces this file.
#include <QApplication>

#include "app/report_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  plexwarp::TlmkLstF report;
  report.Setup(QStringLiteral("Plexwarp"), QStringLiteral("1.75"), QStringLiteral("2021"), 7);
  report.Initialize();
  report.Reallyexit = true;
  report.show();
  return application.exec();
}
