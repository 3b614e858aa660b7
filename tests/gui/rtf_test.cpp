// The rich-text reader and writer: what the window writes reads back with its text and format;
// files of other programs open with their text and nothing of their hidden parts; files that are
// not rich text, or that go beyond the limits, change nothing.
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/report_window.h"
#include "app/rtf_parser.h"
#include "app/rtf_reader.h"
#include "app/rtf_writer.h"

namespace plexwarp {
namespace {

// What the reader must keep of a character's format, as one comparable string.
std::string Signature(const QTextCharFormat& f) {
  // Only the first font family counts.
  std::string s = f.fontFamilies().toStringList().value(0).toStdString();
  s += " " + std::to_string(f.fontPointSize());
  if (f.fontWeight() > QFont::Medium) s += " bold";
  if (f.fontItalic()) s += " italic";
  if (f.fontUnderline()) s += " underline";
  if (f.fontStrikeOut()) s += " strike";
  if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s += " super";
  if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) s += " sub";
  // Colours are added only when a brush is set, so no brush and explicit black give different
  // signatures.
  if (f.foreground().style() != Qt::NoBrush)
    s += " fg" + f.foreground().color().name().toStdString();
  if (f.background().style() != Qt::NoBrush)
    s += " bg" + f.background().color().name().toStdString();
  if (f.isAnchor()) s += " link " + f.anchorHref().toStdString();
  if (f.isImageFormat()) s += " image";
  return s;
}

// Text, alignment, list and indent of every block, and the format of every character.
std::vector<std::string> Describe(const QTextDocument& document) {
  std::vector<std::string> out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    std::string line = "[" + block.text().toStdString() + "]";
    line +=
        " align" + std::to_string(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
    line += " indent" + std::to_string(block.blockFormat().indent());
    if (const QTextList* list = block.textList())
      line += " list" + std::to_string(int(list->format().style())) + ":" +
              list->itemText(block).toStdString();
    out.push_back(line);
    // length() counts the block separator, so one is subtracted; each character gets its own
    // signature line.
    for (int i = 0; i < block.length() - 1; ++i) {
      QTextCursor cursor(block);
      // The format read is that of the character before the cursor, so i + 1 reads character i.
      cursor.setPosition(block.position() + i + 1);
      out.push_back("  " + Signature(cursor.charFormat()));
    }
  }
  return out;
}

QImage SmallPicture() {
  // One differently coloured corner pixel lets the comparison catch a flipped image or swapped
  // colour channels.
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 30));
  image.setPixelColor(0, 0, QColor(0, 0, 255));
  return image;
}

// A report with every kind of format the toolbars give.
void FillFormatted(ReportWindow& window) {
  window.Setup("Plexwarp", "1.75", "2021", 7);
  window.Initialize();
  window.add("@HConsensus");
  window.add("  1   0.25  -0.50");
  QTextCursor c(window.Editor()->document());
  c.movePosition(QTextCursor::End);
  // Each run starts from Times New Roman at 11 points, gets one change, and is inserted at the end
  // cursor c.
  auto styled = [&](const QString& text, auto change) {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Times New Roman")});
    f.setFontPointSize(11);
    change(f);
    c.insertText(text, f);
  };
  styled("bold ", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
  styled("italic ", [](QTextCharFormat& f) { f.setFontItalic(true); });
  styled("under ", [](QTextCharFormat& f) { f.setFontUnderline(true); });
  styled("struck ", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
  styled("x", [](QTextCharFormat&) {});
  styled("2",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
  styled("i", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
  styled(" red", [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); });
  styled(" marked", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
  // Braces, backslash, tab and non-Latin characters all need escaping in RTF.
  styled(QString::fromUtf8(" αβ µ€ {\\}\t"), [](QTextCharFormat&) {});
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.insertBlock(centred);
  styled("centred", [](QTextCharFormat&) {});
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  right.setIndent(2);
  c.insertBlock(right);
  styled("right", [](QTextCharFormat&) {});
  // A plain block before createList keeps the list from taking over the right alignment and
  // indent.
  c.insertBlock(QTextBlockFormat());
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  c.createList(bullets);
  styled("bullet one", [](QTextCharFormat&) {});
  // insertBlock without a format keeps the current list format, so the new block joins the list.
  c.insertBlock();
  styled("bullet two", [](QTextCharFormat&) {});
  // A fresh block format has no list, which ends the bullets.
  c.insertBlock(QTextBlockFormat());
  QTextListFormat numbers;
  numbers.setStyle(QTextListFormat::ListDecimal);
  c.createList(numbers);
  styled("first", [](QTextCharFormat&) {});
  c.insertBlock();
  styled("second", [](QTextCharFormat&) {});
  c.insertBlock(QTextBlockFormat());
  styled("see ", [](QTextCharFormat&) {});
  styled("the site", [](QTextCharFormat& f) {
    f.setAnchor(true);
    f.setAnchorHref("https://example.org/a?b=1");
  });
  // The resource is registered before the image that names it; the image is shown at 40×30
  // although it has 4×3 pixels.
  window.Editor()->document()->addResource(QTextDocument::ImageResource, QUrl("pic.png"),
                                           SmallPicture());
  QTextImageFormat picture;
  picture.setName("pic.png");
  picture.setWidth(40);
  picture.setHeight(30);
  c.insertBlock(QTextBlockFormat());
  c.insertImage(picture);
}

QImage ImageAt(const QTextDocument& document, int blockNumber) {
  const QTextBlock block = document.findBlockByNumber(blockNumber);
  // Returns the first image fragment's resource, or a null image when the block has none.
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat f = it.fragment().charFormat();
    if (!f.isImageFormat()) continue;
    return document.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()))
        .value<QImage>();
  }
  return {};
}

TEST(RichText, WhatTheWindowWritesReadsBack) {
  ReportWindow window;
  FillFormatted(window);
  const QTextDocument& original = *window.Editor()->document();
  const std::string rtf = window.RichTextBytes();
  QTextDocument read;
  // With the same default font, properties the reader leaves unset compare equal to the original.
  read.setDefaultFont(original.defaultFont());
  ReadRtf(rtf, read);
  const std::vector<std::string> expected = Describe(original), actual = Describe(read);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Images carry their own resource names; compare the rest.
    if (expected[i].find("image") != std::string::npos) continue;
    EXPECT_EQ(actual[i], expected[i]) << i;
  }
  // The picture is the document's last block.
  const int pictureBlock = original.blockCount() - 1;
  const QImage image = ImageAt(read, pictureBlock);
  ASSERT_FALSE(image.isNull());
  // Converting first keeps differences in pixel format out of the comparison.
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), SmallPicture());
  // A second round gives the same file.
  EXPECT_EQ(WriteRtf(read), rtf);
}

constexpr const char* kPng2x2 =
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000124944415478"
    "9c63f8cfc0c000c20cff8100001fee05fb0bd9688b0000000049454e44ae426082";

// A file as word processors write it: font, style, list and information tables, generator and
// theme data, bookmarks, an unknown ignorable destination, Unicode with stand-ins, a field, and
// pictures both as PNG and as a metafile for older readers.
std::string WordProcessorFile() {
  return std::string(
             "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033"
             "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
             "Times New Roman;}{\\f1\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
             "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}"
             "{\\stylesheet{\\ql \\f0\\fs24 \\snext0 Normal;}{\\*\\cs10 \\additive Default "
             "Paragraph Font;}}"
             "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1"
             "{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f2}\\listid100}"
             "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
             "{\\levelnumbers\\'01;}}\\listid200}}"
             "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
             "{\\listoverride\\listid200\\listoverridecount0\\ls2}}"
             "{\\*\\rsidtbl \\rsid123}{\\*\\generator Some Writer 1.0;}"
             "{\\info{\\title Hidden title}{\\author Hidden author}{\\creatim\\yr2024\\mo1}}"
             "{\\*\\xmlnstbl {\\xmlns1 http://hidden}}{\\*\\themedata 01020304}"
             "{\\*\\mysteryextension hidden words}\r\n"
             "\\pard\\plain\\qc\\f1\\fs32\\b Title\\par\r\n"
             "\\pard\\plain\\f0\\fs24 Caf\\'e9 \\u955?\\u8364\\'80 and "
             "{\\uc2\\u8220\\'93\\'93quoted\\u8221??}\\tab end\\line second line\\par\r\n"
             "{\\listtext\\pard\\plain\\f2 \\'b7\\tab}\\pard\\plain\\ls1\\ilvl0\\f0 apple\\par\r\n"
             "{\\listtext\\pard\\plain 1.\\tab}\\pard\\plain\\ls2\\ilvl0\\f0 one\\par\r\n"
             "\\pard\\plain\\f0 Visit {\\*\\bkmkstart here}{\\field{\\*\\fldinst "
             "{ HYPERLINK \"https://example.org/\" }}{\\fldrslt {\\cf2\\ul the site}}}"
             "{\\*\\bkmkend here}.\\par\r\n"
             "\\pard {\\*\\shppict{\\pict\\pngblip\\picw2\\pich2\\picwgoal300\\pichgoal300 ") +
         kPng2x2 +
         "}}{\\nonshppict{\\pict\\wmetafile8\\picw2\\pich2 0100090000}}\\par\r\n"
         "{\\header \\pard hidden header\\par}\\pard last\\par}";
}

TEST(RichText, WordProcessorFilesOpenWithTheirTextOnly) {
  QTextDocument document;
  ReadRtf(WordProcessorFile(), document);
  const QString text = document.toRawText();
  QStringList blocks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    blocks.push_back(block.text());
  // Seven paragraphs; nothing from the tables, info, theme, bookmarks, unknown destination or
  // header group adds a block.
  ASSERT_EQ(blocks.size(), 7) << document.toPlainText().toStdString();
  EXPECT_EQ(blocks[0], "Title");
  // \u8364 stands with its stand-in \'80, which is skipped; \uc2 skips two.
  EXPECT_EQ(blocks[1],
            QString::fromUtf8("Café λ€ and “quoted”\tend") + QChar::LineSeparator + "second line");
  EXPECT_EQ(blocks[2], "apple");
  EXPECT_EQ(blocks[3], "one");
  EXPECT_EQ(blocks[4], "Visit the site.");
  EXPECT_EQ(blocks[5], QString(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(blocks[6], "last");
  // None of the words from hidden groups, font names, style names or the generator may reach the
  // text.
  for (const char* hidden : {"Hidden", "hidden", "Normal", "Times", "Arial", "Writer", "http",
                             "0102", "Default", "\xEF\x82\xB7"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(hidden))) << hidden;
  // The last paragraph stays "last", so the header group's paragraph did not end up in the
  // document.
  EXPECT_EQ(document.lastBlock().text(), "last");

  const QTextBlock title = document.firstBlock();
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QTextCursor cursor(title);
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), "Arial");
  EXPECT_EQ(cursor.charFormat().fontPointSize(), 16);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

  const QTextBlock apple = document.findBlockByNumber(2), one = document.findBlockByNumber(3);
  ASSERT_TRUE(apple.textList() && one.textList());
  EXPECT_EQ(apple.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDecimal);

  const QTextBlock link = document.findBlockByNumber(4);
  QTextCursor onLink(link);
  // Eight characters into "Visit the site." the char format read is that of "h", which lies inside
  // the field result.
  onLink.setPosition(link.position() + 8);
  EXPECT_EQ(onLink.charFormat().anchorHref(), "https://example.org/");
  EXPECT_EQ(onLink.charFormat().foreground().color(), QColor(192, 0, 0));
  EXPECT_TRUE(onLink.charFormat().fontUnderline());

  const QImage picture = ImageAt(document, 5);
  EXPECT_EQ(picture.size(), QSize(2, 2));
}

TEST(RichText, BadFilesChangeNothing) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case must throw RtfError and leave the document's earlier text in place.
  const std::vector<Case> cases = {
      {"plain text", "just some words"},
      {"empty", ""},
      {"other group", "{\\other1 text}"},
      {"nested too deeply", "{\\rtf1" + std::string(rtf::kMaxRtfDepth + 10, '{') + "x}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    document.setPlainText("before");
    EXPECT_THROW(ReadRtf(c.bytes, document), rtf::RtfError);
    EXPECT_EQ(document.toPlainText(), "before");
  }
}

TEST(RichText, DamagedFilesReadAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string bytes;
    QString text;
  };
  const std::vector<Case> cases = {
      {"unclosed groups", "{\\rtf1 {\\b open", "open"},
      {"extra closing braces", "{\\rtf1 a}}} ignored", "a"},
      {"truncated escape", "{\\rtf1 a\\'4", "a"},
      {"huge parameter", "{\\rtf1\\fs99999999999999999999 big\\u99999999999 x}", "big\xEF\xBF\xBF"},
      {"binary data", "{\\rtf1 a{\\pict\\pngblip\\bin3 }}}}b}", "ab"},
      {"binary beyond the end", "{\\rtf1 a{\\pict\\bin999 xy", "a"},
      {"bad picture", "{\\rtf1 a{\\pict\\pngblip 0102}b}", "ab"},
      {"unknown words", "{\\rtf1\\foo\\bar12 a\\baz-3 b}", "ab"},
      {"control characters", "{\\rtf1 a\\'01\\u0?\\u65532?b}", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    ReadRtf(c.bytes, document);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.text.toUtf8()));
  }
}

} // namespace
} // namespace plexwarp
