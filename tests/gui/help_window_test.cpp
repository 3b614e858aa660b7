#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/help_window.h"

namespace plexwarp {
namespace {

QString PageText(const QString& address) {
  QFile page(QLatin1Char(':') + QUrl(address).path());
  return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

bool HasAnchor(const QString& html, const QString& anchor) {
  return html.contains(QStringLiteral("id=\"%1\"").arg(anchor)) ||
         html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

TEST(HelpWindow, EveryHelpContextHasItsPageAndAnchor) {
  for (int context : KnownHelpContexts()) {
    SCOPED_TRACE(context);
    const QString address = HelpPageForContext(context);
    const QString html = PageText(address);
    ASSERT_FALSE(html.isEmpty()) << address.toStdString();
    const QString anchor = QUrl(address).fragment();
    if (!anchor.isEmpty()) {
      EXPECT_TRUE(HasAnchor(html, anchor)) << anchor.toStdString();
    }
  }
  EXPECT_EQ(HelpPageForContext(12345), HelpPageForContext(kHelpContents));
  for (int context : {kHelpContents, kHelpReport, kHelpAlphaDialog, kHelpReportWindow})
    EXPECT_TRUE(KnownHelpContexts().contains(context));
}

TEST(HelpWindow, EveryLinkOfTheManualLeadsToAPageAndAnchorThatExist) {
  const QStringList pages = QDir(QStringLiteral(":/manual")).entryList({"*.html"});
  ASSERT_GE(pages.size(), 8);
  const QRegularExpression link(QStringLiteral("href=\"([^\"#:]*)(#([^\"]*))?\""));
  for (const QString& name : pages) {
    const QString html = PageText(QStringLiteral("qrc:/manual/") + name);
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const auto match = it.next();
      const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
      SCOPED_TRACE((name + " -> " + match.captured(0)).toStdString());
      const QString targetHtml = PageText(QStringLiteral("qrc:/manual/") + target);
      ASSERT_FALSE(targetHtml.isEmpty());
      if (!match.captured(3).isEmpty()) {
        EXPECT_TRUE(HasAnchor(targetHtml, match.captured(3)));
      }
    }
  }
}

TEST(HelpWindow, OpensAtTheContextPageAndContentsGoesToTheIndex) {
  ShowHelpContext(kHelpReportWindow);
  THelpF* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->browser()->source(), QUrl(HelpPageForContext(kHelpReportWindow)));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Report listing")));
  ShowHelpContext(kHelpContents);
  EXPECT_EQ(HelpWindow(), help); // one help window for the program
  EXPECT_EQ(help->browser()->source(), QUrl(QStringLiteral("qrc:/manual/index.html")));
  CloseHelpWindow();
  EXPECT_EQ(HelpWindow(), nullptr);
}

} // namespace
} // namespace plexwarp
