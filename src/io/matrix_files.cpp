// The files of matrices and vectors: TBL, Matlab script and comma-separated table.
#include "io/matrix_files.h"

#include <string>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/file_names.h"
#include "io/matlab_layout.h"
#include "io/safe_file_writer.h"
#include "io/tbl_labels.h"

namespace plexwarp {

namespace {

constexpr int kValuesPerLine = 10;

[[noreturn]] void InvalidFileType(const std::string& extension) {
  throw ElmkException("Invalid file type: " + extension);
}

std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

std::string BlanksToUnderscores(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

// Writes `count` values of one row (writeValue(k) writes value k), a line break after every 10th
// unless it is the last.
template <class ValueWriter>
void WriteTblRow(SafeFileWriter& out, int count, ValueWriter writeValue) {
  for (int k = 1; k <= count; ++k) {
    writeValue(k);
    if (k % kValuesPerLine == 0 && k < count) out.WriteLine();
  }
  out.WriteLine();
}

// Header fields 4 and 5: the missing-value flag, and the code when values are missing. The code
// is written like the values, so the cells that hold it read back with the same text.
std::string MissingFields(const Tmatrix& m) {
  return m.nc ? " 1 " + Format("%e", {m.Missing}) : " 0";
}

std::string TblType(Tkind kind) {
  switch (kind) {
  case Tkind::Rectangular:
    return "1 ";
  case Tkind::dSymmetric:
  case Tkind::HalfdSymmetric:
    return "2 ";
  default:
    return "3 ";
  }
}

// An empty label is written as its default name, and the line always holds one label per row
// (or column) so that the block reads back in step with the data.
void WriteLabelLine(SafeFileWriter& out, const TLabels& labels, int count, const char* pattern) {
  for (int k = 1; k <= count; ++k) {
    const bool have = k <= static_cast<int>(labels.size()) && !labels[k - 1].empty();
    out.Write(have ? TblLabel(labels[k - 1]) + " " : Format(pattern, {k}));
  }
  out.WriteLine();
}

void WriteTbl(const Tmatrix& m, SafeFileWriter& out) {
  out.WriteLine("\" " + m.comment);
  out.WriteLine(TblType(m.kind()) + std::to_string(m.nRows()) + (m.RowLabs ? "L" : "") + " " +
                std::to_string(m.nCols()) + (m.ColLabs ? "L" : "") + MissingFields(m));
  if (m.RowLabs) WriteLabelLine(out, *m.RowLabs, m.nRows(), "Row_%d ");
  if (m.ColLabs) WriteLabelLine(out, *m.ColLabs, m.nCols(), "Col_%d ");
  const bool rectangular = m.kind() == Tkind::Rectangular;
  for (int i = 1; i <= m.nRows(); ++i)
    WriteTblRow(out, rectangular ? m.nCols() : i, [&](int j) {
      out.WriteExponent(m.Getij(i, j));
      out.Write(' ');
    });
}

void WriteMatlab(const Tmatrix& m, const std::string& fileName, SafeFileWriter& out) {
  WriteMatlabRows(out, WithoutBlanks(LowerCase(FileNameOnly(fileName))) + "Mx = [", m.nRows(),
                  [&](int i) {
                    for (int j = 1; j <= m.nCols(); ++j) {
                      out.WriteExponent(m.Getij(i, j));
                      out.Write(j < m.nCols() ? " ," : " ");
                    }
                  });
}

void WriteCsv(const Tmatrix& m, const std::string& fileName, SafeFileWriter& out) {
  out.Write("' ");
  out.WriteLine(BlanksToUnderscores(LowerCase(FileNameOnly(fileName))));
  const char separator = CsvSeparator();
  for (int i = 1; i <= m.nRows(); ++i) {
    for (int j = 1; j <= m.nCols(); ++j) {
      if (j > 1) out.Write(separator);
      out.WriteExponent(m.Getij(i, j));
    }
    out.WriteLine();
  }
  out.WriteLine();
}

} // namespace

void SaveMatrix(const Tmatrix& m, const std::string& fileName) {
  const std::string extension = UpperExtension(fileName);
  SafeFileWriter out(fileName);
  if (extension == ".TBL")
    WriteTbl(m, out);
  else if (extension == ".M")
    WriteMatlab(m, fileName, out);
  else if (extension == ".CSV")
    WriteCsv(m, fileName, out);
  else
    InvalidFileType(extension);
  out.Commit();
}

void SaveMatrixRev(const Tmatrix& m, const std::string& fileName, int width, int decimal) {
  SafeFileWriter out(fileName);
  out.WriteLine("\" " + m.comment);
  out.WriteLine(TblType(m.kind()) + std::to_string(m.nRows()) + " " + std::to_string(m.nCols()) +
                MissingFields(m));
  const bool rectangular = m.kind() == Tkind::Rectangular;
  for (int i = 1; i <= m.nRows(); ++i)
    WriteTblRow(out, rectangular ? m.nCols() : i, [&](int k) {
      out.WriteFixed(m.Getij(i, m.nCols() + 1 - k), width, decimal);
      out.Write(' ');
    });
  out.Commit();
}

void SaveVector(const TVect& v, const std::string& fileName, int width, int decimal) {
  const std::string extension = UpperExtension(fileName);
  const int n = v.n();
  SafeFileWriter out(fileName);
  // Value i and the blank after it.
  const auto value = [&](int i) {
    if (width < 1)
      out.WriteExponent(v.geti(i));
    else
      out.WriteFixed(v.geti(i), width, decimal);
    out.Write(' ');
  };
  const std::string name = UpperCase(FileNameOnly(fileName));
  if (extension == ".TBL") {
    if (!v.comment.empty()) out.WriteLine("\" " + v.comment);
    out.WriteLine("1 " + std::to_string(n) + " 1 0");
    for (int i = 1; i <= n; ++i) {
      value(i);
      out.WriteLine();
    }
  } else if (extension == ".M") {
    out.Write(WithoutBlanks(name) + "=[");
    if (n == 0) out.Write(" ];");
    out.WriteLine();
    for (int i = 1; i <= n; ++i) {
      value(i);
      out.WriteLine(i == n ? " ];" : "");
    }
  } else if (extension == ".CSV") {
    out.Write("'");
    out.WriteLine(BlanksToUnderscores(name));
    for (int i = 1; i <= n; ++i) {
      value(i);
      out.WriteLine();
    }
  } else {
    InvalidFileType(extension);
  }
  out.Commit();
}

} // namespace plexwarp
