/*
 * Turns the parser's model into a QTextDocument. ReadRtf parses first, clears the document only
 * after Parse returns, then writes everything through one cursor inside a single edit block. Each
 * paragraph becomes a block formatted by BlockFormatOf, which ListJoiner may then add to a list.
 * Each run becomes either text in the format CharFormatOf builds, or an image whose resource
 * AddPictureResource registers under a fresh name.
 */
#include "app/rtf_reader.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <atomic>
#include <map>

#include "app/rtf_parser.h"

namespace plexwarp {

namespace {

// Twips per pixel of a 96 dpi screen, the unit of the text document's margins and images.
constexpr double kTwipsPerPixel = 15.0;
// The indent step of the document (QTextDocument::indentWidth) in twips: 40 pixels.
constexpr int kIndentStepTwips = 600;
// Pictures larger than this (in pixels) are not decoded.
constexpr qint64 kMaxPicturePixels = 40'000'000;

QColor ColourOf(const rtf::Rgb& rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

QTextCharFormat CharFormatOf(const rtf::CharFormat& f) {
  QTextCharFormat format;
  if (!f.fontName.empty()) {
    // The named face, then its alternative; the alternative first when only it is installed,
    // so that the document names the face it shows.
    QStringList families = {QString::fromStdString(f.fontName)};
    // Example: fontName A with alternative B gives [B, A] when only B is installed, and [A, B] in
    // every other case, including when neither is installed.
    if (!f.fontAlternative.empty()) {
      const QString alternative = QString::fromStdString(f.fontAlternative);
      if (!QFontDatabase::hasFamily(families.front()) && QFontDatabase::hasFamily(alternative))
        families.prepend(alternative);
      else
        families.append(alternative);
    }
    format.setFontFamilies(families);
  }
  if (f.fixedPitch) {
    // Where neither face is installed, the platform's fixed-pitch face keeps the columns.
    format.setFontFixedPitch(true);
    format.setFontStyleHint(QFont::TypeWriter);
  }
  format.setFontPointSize(f.pointSize);
  format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.italic);
  format.setFontUnderline(f.underline);
  format.setFontStrikeOut(f.strikeOut);
  if (f.vertical == rtf::VerticalAlign::Superscript)
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (f.vertical == rtf::VerticalAlign::Subscript)
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (f.foreground) format.setForeground(ColourOf(*f.foreground));
  if (f.background) format.setBackground(ColourOf(*f.background));
  if (!f.link.empty()) {
    format.setAnchor(true);
    format.setAnchorHref(QString::fromStdString(f.link));
  }
  return format;
}

Qt::Alignment AlignmentOf(rtf::Alignment alignment) {
  switch (alignment) {
  case rtf::Alignment::Centre:
    return Qt::AlignHCenter;
  case rtf::Alignment::Right:
    return Qt::AlignRight;
  case rtf::Alignment::Justify:
    return Qt::AlignJustify;
  case rtf::Alignment::Left:
    break;
  }
  return Qt::AlignLeft;
}

QTextBlockFormat BlockFormatOf(const rtf::ParagraphFormat& p) {
  QTextBlockFormat format;
  format.setAlignment(AlignmentOf(p.alignment));
  // Returning here also drops the first-line indent, so list items carry only the alignment.
  if (p.list != rtf::ListStyle::None) return format; // the list indents its items
  // A positive whole multiple of the 600-twip step becomes indent levels, so 1200 twips gives
  // indent 2. Anything else, 900 or a negative value included, becomes a left margin in pixels:
  // 900 / 15 = 60.
  if (p.leftIndentTwips > 0 && p.leftIndentTwips % kIndentStepTwips == 0)
    format.setIndent(p.leftIndentTwips / kIndentStepTwips);
  else
    format.setLeftMargin(p.leftIndentTwips / kTwipsPerPixel);
  format.setTextIndent(p.firstLineIndentTwips / kTwipsPerPixel);
  return format;
}

// The picture as an image resource of the document; an empty name when it cannot be decoded.
QString AddPictureResource(const rtf::Picture& picture, QTextDocument& document) {
  // Shared by every call, so each registered picture gets a name no earlier one used; addResource
  // with a reused name would replace the earlier image.
  static std::atomic<int> serial = 0;
  QByteArray bytes(reinterpret_cast<const char*>(picture.data.data()),
                   static_cast<qsizetype>(picture.data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, picture.kind == rtf::Picture::Kind::Png ? "png" : "jpeg");
  // size() reads only the header, so an oversized picture is refused before any pixels are
  // allocated: 8000 by 6000 is 48,000,000 pixels and is rejected. The qint64 product cannot
  // overflow; an unreadable header gives an invalid size.
  const QSize size = reader.size();
  if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  const QString name = QStringLiteral("rtf-picture-%1.png").arg(++serial);
  document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  return name;
}

// Joins the list paragraphs that follow each other into lists, one per level.
class ListJoiner {
public:
  // Call after the cursor has entered the paragraph's block. A non-list paragraph ends every open
  // list, so the same key after it starts a new list. Otherwise a known key appends the block, and
  // a new key makes the block the first item of a new list.
  void Add(const rtf::ParagraphFormat& p, QTextCursor& cursor) {
    if (p.list == rtf::ListStyle::None) {
      lists_.clear();
      return;
    }
    const auto key = std::tuple(p.list, p.listId, p.listLevel);
    if (auto found = lists_.find(key); found != lists_.end()) {
      found->second->add(cursor.block());
      return;
    }
    QTextListFormat format;
    format.setStyle(p.list == rtf::ListStyle::Bullet ? QTextListFormat::ListDisc
                                                     : QTextListFormat::ListDecimal);
    // Level 0 gets indent 1, so each nesting level sits one indent step deeper.
    format.setIndent(p.listLevel + 1);
    lists_[key] = cursor.createList(format);
  }

private:
  // Pointers to lists the document owns, used only during the one ReadRtf call that owns this
  // joiner.
  std::map<std::tuple<rtf::ListStyle, int, int>, QTextList*> lists_;
};

} // namespace

void ReadRtf(std::string_view bytes, QTextDocument& document) {
  const rtf::Document parsed = rtf::Parse(bytes);
  // Cleared only after Parse returned, so an RtfError leaves the document untouched.
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  ListJoiner lists;
  bool first = true;
  for (const rtf::Paragraph& paragraph : parsed.paragraphs) {
    const QTextBlockFormat blockFormat = BlockFormatOf(paragraph.format);
    // clear() leaves one empty block. The first paragraph takes it over instead of inserting a new
    // block, which would leave an empty line at the top.
    if (first)
      cursor.setBlockFormat(blockFormat);
    else
      cursor.insertBlock(blockFormat);
    first = false;
    lists.Add(paragraph.format, cursor);
    for (const rtf::Run& run : paragraph.runs) {
      if (run.picture) {
        const rtf::Picture& picture = parsed.pictures[*run.picture];
        const QString name = AddPictureResource(picture, document);
        // An undecodable or oversized picture is dropped; the paragraph's later runs still follow.
        if (name.isEmpty()) continue;
        QTextImageFormat image;
        image.setName(name);
        // Twips to pixels: 1500 twips show as 100 pixels; a zero size keeps the image's own
        // dimension.
        if (picture.widthTwips > 0) image.setWidth(picture.widthTwips / kTwipsPerPixel);
        if (picture.heightTwips > 0) image.setHeight(picture.heightTwips / kTwipsPerPixel);
        cursor.insertImage(image);
        continue;
      }
      cursor.insertText(QString::fromUtf16(run.text.data(), qsizetype(run.text.size())),
                        CharFormatOf(run.format));
    }
  }
  cursor.endEditBlock();
}

} // namespace plexwarp
