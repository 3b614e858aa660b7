/*
 * Writes a QTextDocument as RTF. WriteRtf builds an RtfWriter whose Write walks every block into
 * body_, collecting fonts_ and colours_ as the formats name them, and only then builds the header
 * with both tables. Each block becomes a \pard paragraph carrying its alignment and either its
 * indents or a list-item prefix. Its fragments become groups of character words and escaped text,
 * with links wrapped in HYPERLINK fields and images written as hex PNG pictures.
 */
#include "app/rtf_writer.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <cmath>
#include <optional>

#include "io/text_encoding.h"

namespace plexwarp {

namespace {

// The same 15 twips per pixel as the reader, so sizes and indents written here come back as the
// same pixels.
constexpr double kTwipsPerPixel = 15.0;
const QString kFixedFace = QStringLiteral("Courier New");

// Rounded to the nearest twip: 2.5 pixels give 37.5, written as 38.
int Twips(double pixels) {
  return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// The Windows-1252 byte of a character beyond ASCII, none when the code page lacks it.
std::optional<unsigned char> Windows1252Byte(char16_t u) {
  // Windows-1252 matches Latin-1 from 0xA0 to 0xFF, so only the bytes 0x80 to 0x9F need a search
  // through Windows1252Character.
  if (u >= 0xA0 && u <= 0xFF) return static_cast<unsigned char>(u);
  for (int byte = 0x80; byte < 0xA0; ++byte)
    if (Windows1252Character(static_cast<unsigned char>(byte)) == u)
      return static_cast<unsigned char>(byte);
  return std::nullopt;
}

// Text of the document in RTF: the special characters escaped, everything beyond ASCII as \uN
// followed by the character in the document's code page for readers without Unicode ("?" when
// the code page lacks it).
std::string Escaped(const QString& text) {
  std::string out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u == 0x2028) {
      out += "\\line ";
    } else if (u == 0x00A0) {
      out += "\\~";
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      continue;
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(u));
      if (const std::optional<unsigned char> byte = Windows1252Byte(u)) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\'";
        out += kHex[*byte >> 4];
        out += kHex[*byte & 0xF];
      } else {
        out += '?';
      }
    }
  }
  return out;
}

bool IsFixedPitch(const QString& family) {
  // kFixedFace counts without a query; the QFontInfo check also accepts a family whose resolved
  // face is fixed-pitch.
  return family == kFixedFace || QFontDatabase::isFixedPitch(family) ||
         QFontInfo(QFont(family)).fixedPitch();
}

// The font table entry of a family. A fixed-pitch face is written as Courier New of the modern
// (fixed-pitch) family with the pitch stated, and the face the document shows as alternative:
// every reader then sets the report's columns in a fixed-pitch face, also one that knows
// neither name (LibreOffice takes any face for a name it lacks, and spaces then drift).
std::string FontEntry(int index, const QString& family) {
  std::string entry = "{\\f" + std::to_string(index);
  if (!IsFixedPitch(family)) return entry + "\\fnil\\fcharset0 " + Escaped(family) + ";}";
  // The face the platform shows for the family: a generic name such as "monospace" resolves to
  // a real face; none is needed when that is Courier New itself.
  QFont font(family);
  font.setStyleHint(QFont::TypeWriter);
  const QString alternative = QFontInfo(font).family();
  entry += "\\fmodern\\fprq1\\fcharset0 " + Escaped(kFixedFace);
  if (alternative != kFixedFace && !alternative.isEmpty())
    entry += "{\\*\\falt " + Escaped(alternative) + "}";
  return entry + ";}";
}

class RtfWriter {
public:
  explicit RtfWriter(const QTextDocument& document) : document_(document) {
    // Registered first so the default family is font 0, the font \deff0 names.
    FontIndex(document.defaultFont().family());
  }

  // The body is written first because writing it fills fonts_ and colours_; the header holding
  // both tables is built afterwards.
  std::string Write() {
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
      WriteBlock(block);
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i)
      head += FontEntry(static_cast<int>(i), fonts_[i]);
    // The empty first entry leaves colour 0 as automatic, so ColourIndex numbers real colours from
    // 1.
    head += "}\r\n{\\colortbl;";
    for (const QColor& c : colours_)
      head += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
              std::to_string(c.blue()) + ";";
    head += "}\r\n";
    return head + body_ + "}\r\n";
  }

private:
  // Fonts are matched by exact family string; the index is the order of first use.
  int FontIndex(const QString& family) {
    const auto index = fonts_.indexOf(family);
    if (index >= 0) return static_cast<int>(index);
    fonts_.push_back(family);
    return static_cast<int>(fonts_.size() - 1);
  }

  int ColourIndex(const QColor& colour) {
    // Converted to RGB because QColor equality also compares the colour spec, and the table holds
    // RGB values.
    const QColor rgb = colour.toRgb();
    const auto index = colours_.indexOf(rgb);
    if (index >= 0) return static_cast<int>(index + 1);
    colours_.push_back(rgb);
    return static_cast<int>(colours_.size());
  }

  void WriteBlock(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    body_ += "\\pard";
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    // HCenter is tested before Right and Justify; any other horizontal value, left or leading
    // included, is written as \ql.
    if (horizontal & Qt::AlignHCenter)
      body_ += "\\qc";
    else if (horizontal & Qt::AlignRight)
      body_ += "\\qr";
    else if (horizontal & Qt::AlignJustify)
      body_ += "\\qj";
    else
      body_ += "\\ql";
    if (const QTextList* list = block.textList()) {
      WriteListItem(*list, block);
    } else {
      // Indent levels and margin add up in pixels. Indent 2 at a 40-pixel indentWidth with no
      // margin is 80 pixels, written \li1200, which the reader turns back into indent 2.
      const double left = format.indent() * document_.indentWidth() + format.leftMargin();
      if (left != 0) body_ += "\\li" + std::to_string(Twips(left));
      if (format.textIndent() != 0) body_ += "\\fi" + std::to_string(Twips(format.textIndent()));
      body_ += ' ';
    }
    WriteFragments(block);
    body_ += "\\par\r\n";
  }

  void WriteListItem(const QTextList& list, const QTextBlock& block) {
    const QTextListFormat::Style style = list.format().style();
    const bool bullet = style == QTextListFormat::ListDisc ||
                        style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    // Each list indent is 720 twips with the first line pulled back 360, so the prefix hangs:
    // indent 2 gives \li1440\fi-360. Indents below 1 are written as 1.
    const int indent = std::max(1, list.format().indent());
    body_ += "\\li" + std::to_string(720 * indent) + "\\fi-360";
    const int symbolFont = FontIndex(QStringLiteral("Symbol"));
    // \pntext carries the visible prefix for readers that skip the \*\pn destination; \*\pn
    // describes the list for readers that rebuild it.
    if (bullet) {
      body_ += "{\\pntext\\f" + std::to_string(symbolFont) + "\\'B7\\tab}";
      body_ +=
          "{\\*\\pn\\pnlvlblt\\pnf" + std::to_string(symbolFont) + "\\pnindent0{\\pntxtb\\'B7}}";
    } else {
      // The numbered prefix is Qt's own item text for the block, so the number written matches the
      // one the document shows.
      body_ += "{\\pntext " + Escaped(list.itemText(block)) + "\\tab}";
      body_ += "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta .}}";
    }
  }

  void WriteFragments(const QTextBlock& block) {
    // openLink is the href of the HYPERLINK field still open. Neighbouring fragments with the same
    // href share one field, and a change closes it with "}}", ending the result group and then the
    // field group.
    QString openLink;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      const QString link = format.isAnchor() ? format.anchorHref() : QString();
      if (link != openLink) {
        if (!openLink.isEmpty()) body_ += "}}";
        if (!link.isEmpty())
          body_ += "{\\field{\\*\\fldinst{HYPERLINK \"" + Escaped(link) + "\"}}{\\fldrslt";
        openLink = link;
      }
      // Checked after the link handling, so an image carrying a link lands inside its field.
      if (format.isImageFormat()) {
        WriteImage(format.toImageFormat());
        continue;
      }
      body_ += '{';
      body_ += CharacterWords(format);
      body_ += ' ';
      body_ += Escaped(fragment.text());
      body_ += '}';
    }
    if (!openLink.isEmpty()) body_ += "}}";
  }

  std::string CharacterWords(const QTextCharFormat& format) {
    const QFont defaultFont = document_.defaultFont();
    const QString family = format.hasProperty(QTextFormat::FontFamilies)
                               ? format.fontFamilies().toStringList().value(0)
                               : defaultFont.family();
    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                   : defaultFont.pointSizeF();
    // pointSizeF is -1 for a font sized in pixels, and such sizes fall back to 12 points. \fs is
    // in half points: 10.5 points are written \fs21.
    if (points <= 0) points = 12;
    std::string words = "\\plain\\f" + std::to_string(FontIndex(family)) + "\\fs" +
                        std::to_string(std::lround(points * 2));
    // Weights above Medium count as bold.
    const bool bold = format.hasProperty(QTextFormat::FontWeight)
                          ? format.fontWeight() > QFont::Medium
                          : defaultFont.bold();
    if (bold) words += "\\b";
    if (format.fontItalic()) words += "\\i";
    if (format.fontUnderline()) words += "\\ul";
    if (format.fontStrikeOut()) words += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) words += "\\super";
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) words += "\\sub";
    if (format.foreground().style() != Qt::NoBrush)
      words += "\\cf" + std::to_string(ColourIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush) {
      const std::string index = std::to_string(ColourIndex(format.background().color()));
      words += "\\chcbpat" + index + "\\cb" + index;
    }
    return words;
  }

  QImage ImageOf(const QTextImageFormat& format) const {
    // The image may be held as a QImage (as the reader adds it), as a QPixmap, or as encoded
    // bytes; otherwise the result is null and WriteImage writes nothing.
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.canConvert<QImage>()) return resource.value<QImage>();
    if (resource.canConvert<QPixmap>()) return resource.value<QPixmap>().toImage();
    QImage image;
    if (resource.canConvert<QByteArray>()) image.loadFromData(resource.toByteArray());
    return image;
  }

  void WriteImage(const QTextImageFormat& format) {
    const QImage image = ImageOf(format);
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return;
    // The goal size is the format's width and height when set, else the image's pixels; \picw and
    // \pich always give the pixel size of the PNG itself.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    body_ += "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
             std::to_string(image.height()) + "\\picwgoal" + std::to_string(Twips(width)) +
             "\\pichgoal" + std::to_string(Twips(height)) + "\r\n";
    const QByteArray hex = png.toHex();
    // Hex in lines of 128 digits, 64 bytes of PNG each.
    for (qsizetype i = 0; i < hex.size(); i += 128)
      body_ += hex.mid(i, 128).toStdString() + "\r\n";
    body_ += "}";
  }

  const QTextDocument& document_;
  QStringList fonts_;
  QList<QColor> colours_;
  std::string body_;
};

} // namespace

std::string WriteRtf(const QTextDocument& document) {
  return RtfWriter(document).Write();
}

} // namespace plexwarp
