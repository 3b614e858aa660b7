// The rich-text reader on arbitrary bytes: the parser, the document built from it, and the
// writer's output read back. Nothing may crash, hang or grow without bound; a file that is not
// rich text must leave the document as it was.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/rtf_parser.h"
#include "app/rtf_reader.h"
#include "app/rtf_writer.h"

using namespace plexwarp;

namespace {

// A small file with a picture, a list and a link, read once before fuzzing so that Qt's
// caches (fonts, image plug-ins) are filled and not taken for leaks.
constexpr std::string_view kWarmUp =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "{\\*\\pn\\pnlvlblt}\\cf1\\b x\\u955?\\par"
    "{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt a}}"
    "{\\pict\\pngblip 89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73"
    "0000001349444154789c63f8cfc0c000c220f2ffffff0024eb05fb3b091e260000000049454e44ae426082}}";

void ReadAndRewrite(std::string_view bytes) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("before"));
  try {
    ReadRtf(bytes, document);
  } catch (const rtf::RtfError&) {
    if (document.toPlainText() != QStringLiteral("before")) std::abort();
    return;
  }
  // What the writer makes of any document must read back.
  const std::string written = WriteRtf(document);
  QTextDocument again;
  ReadRtf(written, again);
  if (again.toPlainText() != document.toPlainText()) {
    std::fprintf(stderr, "read back differs:\n%s\n--- written:\n%s\n",
                 qPrintable(again.toPlainText()), written.c_str());
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  ReadAndRewrite(kWarmUp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadAndRewrite(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
