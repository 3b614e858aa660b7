/*
 * Checks the plain text report's header: a program line, a version and date line, then a rule of
 * 74 dashes. After it, a line starting with "@H" or "@W" plus text becomes a blank line followed
 * by that text, while "@E", a bare "@H" and other lines pass through unchanged, each ended with
 * the line end given to Text.
 */
#include <gtest/gtest.h>

#include "core/report_text.h"

namespace plexwarp {
namespace {

TEST(PlainTextReport, MarkupAndHeader) {
  PlainTextReport report;
  report.Initialize("13.12.2026 14:00:00");
  const AddProc add = report.AddProcedure();
  for (const char* line : {"@HData file: x.lmk", "@Wcareful", "@Eerror stays", "@H", "", "plain"})
    add(line);
  EXPECT_EQ(report.Text("\r\n"), "Plexwarp \r\n"
                                 "Program version: 1.75, Date/time: 13.12.2026 14:00:00\r\n" +
                                     std::string(74, '-') +
                                     "\r\n"
                                     "\r\nData file: x.lmk\r\n"
                                     "\r\ncareful\r\n"
                                     "@Eerror stays\r\n"
                                     "@H\r\n"
                                     "\r\n"
                                     "plain\r\n");
}

} // namespace
} // namespace plexwarp
