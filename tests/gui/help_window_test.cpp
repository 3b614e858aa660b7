/*
 * Checks the compiled-in manual against the help window. Pages are read straight from the
 * resources; anchors are matched by their id or name attribute. Known help contexts and every
 * relative link are checked for a page and anchor that exist. Every picture a page shows must
 * load, and every screenshot must be shown somewhere. The last test checks that the help window is
 * one shared window that opens at a context's page and is gone after closing.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include "services/help_window.h"

namespace plexwarp {
namespace {

// Maps an address to its resource by path alone, dropping scheme and fragment:
// "qrc:/manual/index.html#x" reads ":/manual/index.html". Gives an empty string when the resource
// cannot be opened, which the tests treat as a missing page.
QString PageText(const QString& address) {
  QFile page(QLatin1Char(':') + QUrl(address).path());
  return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Matches the attribute text exactly, in double quotes, so an anchor written with single quotes is
// not found.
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
  // A context with no page of its own falls back to the contents page.
  EXPECT_EQ(HelpPageForContext(12345), HelpPageForContext(kHelpContents));
  for (int context : {kHelpContents, kHelpReport, kHelpAlphaDialog, kHelpReportWindow})
    EXPECT_TRUE(KnownHelpContexts().contains(context));
}

TEST(HelpWindow, EveryLinkOfTheManualLeadsToAPageAndAnchorThatExist) {
  const QStringList pages = QDir(QStringLiteral(":/manual")).entryList({"*.html"});
  ASSERT_GE(pages.size(), 8);
  // The excluded ':' leaves out links with a scheme, such as web addresses, so only the manual's
  // own links are checked. Group 1 is the file, group 3 the anchor.
  const QRegularExpression link(QStringLiteral("href=\"([^\"#:]*)(#([^\"]*))?\""));
  for (const QString& name : pages) {
    const QString html = PageText(QStringLiteral("qrc:/manual/") + name);
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const auto match = it.next();
      // A link like "#top" has an empty file part and points into the same page.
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

// The pages show the screenshots as ../screenshots/NAME.png, which the help window finds among
// the compiled-in pictures (and a browser beside the installed ones); every picture is shown.
TEST(HelpWindow, EveryPictureOfTheManualIsShownAndLoads) {
  const QRegularExpression image(QStringLiteral("<img src=\"([^\"]*)\""));
  QStringList shown;
  ShowHelpContext(kHelpContents);
  HelpWindow* help = SharedHelpWindow();
  ASSERT_NE(help, nullptr);
  for (const QString& name : QDir(QStringLiteral(":/manual")).entryList({"*.html"})) {
    const QString address = QStringLiteral("qrc:/manual/") + name;
    const QString html = PageText(address);
    // Showing the page first lets the browser resolve each relative src against that page when it
    // loads the resource.
    help->ShowPage(address);
    for (auto it = image.globalMatch(html); it.hasNext();) {
      const QString src = it.next().captured(1);
      SCOPED_TRACE((name + " shows " + src).toStdString());
      const QUrl resolved = QUrl(address).resolved(QUrl(src));
      // Drops the file name: "/screenshots/a.png" gives "/screenshots".
      EXPECT_EQ(resolved.path().section(QLatin1Char('/'), 0, -2), QStringLiteral("/screenshots"));
      const QVariant loaded = help->browser()->loadResource(QTextDocument::ImageResource, src);
      // The loaded resource can arrive as raw bytes or as an image, so both forms are accepted.
      const QImage picture = loaded.typeId() == QMetaType::QByteArray
                                 ? QImage::fromData(loaded.toByteArray())
                                 : loaded.value<QImage>();
      EXPECT_FALSE(picture.isNull());
      shown << resolved.fileName();
    }
  }
  for (const QString& picture : QDir(QStringLiteral(":/screenshots")).entryList({"*.png"}))
    EXPECT_TRUE(shown.contains(picture)) << picture.toStdString() << " is shown by no page";
  CloseHelpWindow();
}

TEST(HelpWindow, OpensAtTheContextPageAndContentsGoesToTheIndex) {
  ShowHelpContext(kHelpReportWindow);
  HelpWindow* help = SharedHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->browser()->source(), QUrl(HelpPageForContext(kHelpReportWindow)));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Report listing")));
  ShowHelpContext(kHelpContents);
  EXPECT_EQ(SharedHelpWindow(), help); // one help window for the program
  EXPECT_EQ(help->browser()->source(), QUrl(QStringLiteral("qrc:/manual/index.html")));
  CloseHelpWindow();
  // Closing the window clears the shared pointer, so the next test's help call opens a fresh
  // window.
  EXPECT_EQ(SharedHelpWindow(), nullptr);
}

} // namespace
} // namespace plexwarp
