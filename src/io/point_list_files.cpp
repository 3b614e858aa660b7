// The files of point lists: LMK, TBL and Matlab layouts, fixed notation always with ".".
#include "io/point_list_files.h"

#include <string>

#include "core/number_format.h"
#include "core/point_lists.h"
#include "io/file_names.h"
#include "io/matlab_layout.h"
#include "io/safe_file_writer.h"

namespace plexwarp {

namespace {

// The lines of the LMK layout around the point lines; point(i) writes point i.
template <class PointWriter>
void WriteLmk(SafeFileWriter& out, const char* keyword, int n, PointWriter point,
              const std::string& comment) {
  // The count follows the keyword directly, e.g. "LM=4". With no points, the ID line follows the
  // count line at once.
  out.WriteLine(keyword + std::to_string(n));
  for (int i = 1; i <= n; ++i) {
    point(i);
    out.WriteLine();
  }
  out.WriteLine("ID=" + comment);
}

// The header marks a rectangular table of n rows and `columns` columns, without labels or missing
// values, with a 0 flag.
template <class PointWriter>
void WriteTbl(SafeFileWriter& out, int n, int columns, PointWriter point,
              const std::string& comment) {
  out.WriteLine("\" " + comment);
  out.WriteLine("1 " + std::to_string(n) + " " + std::to_string(columns) + " 0");
  for (int i = 1; i <= n; ++i) {
    point(i);
    out.WriteLine();
  }
}

} // namespace

void SavePoints(const Txy& points, const std::string& fileName, const std::string& comment) {
  const std::string extension = UpperExtension(fileName);
  // The check runs before the writer exists, so a refused extension leaves the file untouched.
  RequireConfigurationExtension(extension);
  const int n = points.n();
  SafeFileWriter out(fileName);
  const auto point = [&](int i) {
    const Tcoords p = points.GetXY(i);
    out.WriteFixedDot(p.x, 10, 8);
    out.Write(' ');
    out.WriteFixedDot(p.y, 10, 8);
  };
  // Any extension that passes the check and is neither .LMK nor .TBL gets the Matlab layout.
  if (extension == ".LMK")
    WriteLmk(out, "LM=", n, point, comment);
  else if (extension == ".TBL")
    WriteTbl(out, n, 2, point, comment);
  else
    WriteMatlabRows(out, UpperCase(FileNameOnly(fileName)) + "=[", n, point);
  out.Commit();
}

// This overload makes no extension check: anything but ".LMK" gets the TBL layout.
void SavePoints(const Txyz& points, const std::string& fileName, const std::string& comment) {
  const bool lmk = UpperExtension(fileName) == ".LMK";
  const int n = points.n();
  SafeFileWriter out(fileName);
  const auto point = [&](int i) {
    const Tcoords3 p = points.GetXYZ(i);
    out.WriteFixedDot(p.x, lmk ? 8 : 10, lmk ? 6 : 8);
    out.Write(' ');
    out.WriteFixedDot(p.y, 10, 8);
    out.Write(' ');
    out.WriteFixedDot(p.z, 10, 8);
  };
  if (lmk)
    WriteLmk(out, "LM3=", n, point, comment);
  else
    WriteTbl(out, n, 3, point, comment);
  out.Commit();
}

// Integer coordinates are written as plain integers with no width, and there is no extension
// check.
void SavePoints(const Tixy& points, const std::string& fileName, const std::string& comment) {
  const int n = points.n();
  SafeFileWriter out(fileName);
  const auto point = [&](int i) {
    const Ticoords p = points.GetXY(i);
    out.WriteInteger(p.x);
    out.Write(' ');
    out.WriteInteger(p.y);
  };
  if (UpperExtension(fileName) == ".LMK")
    WriteLmk(out, "LM=", n, point, comment);
  else
    WriteTbl(out, n, 2, point, comment);
  out.Commit();
}

} // namespace plexwarp
