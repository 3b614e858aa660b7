/*
 * Writes the consensus configuration and the aligned specimens as LMK, TBL or Matlab script,
 * chosen by the extension, with an empty extension counting as ".LMK". WriteAlignedSpecimens
 * gathers the list, the per-specimen scale factors and the header texts into one AlignedOutput,
 * which all three aligned layouts read. Every aligned landmark goes through WriteAlignedPoint,
 * which multiplies both coordinates by its specimen's factor. Each writer builds its text in a
 * SafeFileWriter and ends with Commit, which is what puts the text into the file.
 */
#include "io/result_writers.h"

#include "core/exception.h"
#include "core/number_format.h"
#include "io/file_names.h"
#include "io/matlab_layout.h"
#include "io/safe_file_writer.h"
#include "io/tbl_labels.h"

namespace plexwarp {

namespace {

constexpr int kLabelsPerLine = 15;
constexpr int kPointsPerLine = 5;

// What every layout of the aligned specimens needs.
struct AlignedOutput {
  // Held by reference, so an AlignedOutput must not outlive the list; it lives only inside
  // WriteAlignedSpecimens.
  const TdataList& data;
  // Indexed from 1 like the specimens, so element k matches data[k - 1].
  TVect factors; // per specimen: its centroid size when rescaling, else 1
  bool rescale;
  std::string version;
  std::string origin; // "Boas aligned (from Plexwarp, ver. ...)" or "GLS aligned ..."
  std::string scaleMethodText;
  std::string projectionMethodText;
};

// Writes landmark i of specimen k, with the blank of the pattern after it.
void WriteAlignedPoint(const AlignedOutput& a, int k, int i, SafeFileWriter& out) {
  // Specimen k counts from 1 while the list indexes from 0.
  const TSpecimen& s = a.data[k - 1];
  const double f = a.factors.geti(k);
  // Only coordinates 1 and 2 are written, so a 3-D specimen loses its third. The trailing blank is
  // left even after the last point of a row.
  out.WriteExponent(s.getXY3(i, 1) * f);
  out.Write(' ');
  out.WriteExponent(s.getXY3(i, 2) * f);
  out.Write(' ');
}

// One block per specimen: the count line, one point per line, then ID and COMMENT lines, so the
// file reads back as several specimens.
void WriteAlignedLmk(const AlignedOutput& a, SafeFileWriter& out) {
  for (int k = 1; k <= a.data.Count(); ++k) {
    const TSpecimen& s = a.data[k - 1];
    out.WriteLine("LM=" + std::to_string(s.nLM()));
    for (int i = 1; i <= s.nLM(); ++i) {
      WriteAlignedPoint(a, k, i, out);
      out.WriteLine();
    }
    out.WriteLine("ID=" + s.ID);
    out.WriteLine("COMMENT=" + a.origin);
  }
}

void WriteAlignedTbl(const AlignedOutput& a, SafeFileWriter& out) {
  // The opening quote is followed by a blank only when rescaling.
  out.WriteLine((a.rescale ? "\" " : "\"") + a.origin);
  out.WriteLine("\"(from Plexwarp, ver. " + a.version + ")");
  out.WriteLine("\" " + a.scaleMethodText);
  out.WriteLine("\" " + a.projectionMethodText);
  const int n = a.data.Count();
  // Every specimen is taken to have as many landmarks as the first. For example, 3 specimens of 10
  // landmarks give "1 3L 20 0", and an empty list gives "1 0L 0 0".
  out.WriteLine(Format("1 %dL %d 0", {n, n > 0 ? 2 * a.data[0].nLM() : 0}));
  for (int k = 1; k <= n; ++k) {
    const std::string& id = a.data[k - 1].ID;
    // An empty ID becomes "Spec_k", so there is still one label per row.
    out.Write(id.empty() ? Format("Spec_%d ", {k}) : TblLabel(id) + " ");
    // The line breaks after every 15th label and after the last. For example, 15 specimens give
    // one line, and 16 give lines of 15 and 1.
    if (k % kLabelsPerLine == 0 || k == n) out.WriteLine();
  }
  for (int k = 1; k <= n; ++k) {
    const int p = a.data[k - 1].nLM();
    // Each specimen fills one row, with a break after every 5th point unless it is the last. For
    // example, 12 landmarks give lines of 5, 5 and 2 points.
    for (int i = 1; i <= p; ++i) {
      WriteAlignedPoint(a, k, i, out);
      if (i % kPointsPerLine == 0 && i < p) out.WriteLine();
    }
    out.WriteLine();
  }
}

void WriteAlignedMatlab(const AlignedOutput& a, const std::string& fileName, SafeFileWriter& out) {
  out.WriteLine("% " + a.origin);
  out.WriteLine("% " + a.scaleMethodText);
  out.WriteLine("% " + a.projectionMethodText);
  WriteMatlabRows(out, LowerCase(FileNameOnly(fileName)) + "=[", a.data.Count(), [&](int k) {
    for (int i = 1; i <= a.data[k - 1].nLM(); ++i)
      WriteAlignedPoint(a, k, i, out);
  });
}

// The factor is 1 unless rescale is set and centroid sizes are passed.
TVect ScaleFactors(const TdataList& data, const TVect* centroidSizes, bool rescale) {
  TVect factors(data.Count());
  for (int k = 1; k <= data.Count(); ++k)
    factors.Puti(k, rescale && centroidSizes ? centroidSizes->geti(k) : 1.0);
  return factors;
}

} // namespace

void WriteConsensus(const TSpecimen& configuration, const std::string& fileName,
                    const std::string& version) {
  std::string extension = UpperExtension(fileName);
  // The default is set before the check, so a name without an extension passes and is written as
  // LMK.
  if (extension.empty()) extension = ".LMK";
  RequireConfigurationExtension(extension);
  const int p = configuration.nLM();
  SafeFileWriter out(fileName);
  // Writes point i as "%e %e", with a blank after it when `blank`.
  const auto point = [&](int i, bool blank) {
    out.WriteExponent(configuration.getXY3(i, 1));
    out.Write(' ');
    out.WriteExponent(configuration.getXY3(i, 2));
    if (blank) out.Write(' ');
  };
  if (extension == ".LMK") {
    out.WriteLine("LM=" + std::to_string(p));
    for (int i = 1; i <= p; ++i) {
      point(i, false);
      out.WriteLine();
    }
    // The identifier names the data file, upper-cased. The IMAGE line appears only when the
    // configuration has an image file.
    out.WriteLine("ID=Consensus (Data=" + UpperCase(fileName) + ")");
    if (!configuration.ImageFn.empty()) out.WriteLine("IMAGE=" + configuration.ImageFn);
  } else if (extension == ".TBL") {
    out.WriteLine("\"Consensus (Data=" + UpperCase(fileName) + ")");
    out.WriteLine("1 " + std::to_string(p) + " 2 0");
    for (int i = 1; i <= p; ++i) {
      point(i, false);
      out.WriteLine();
    }
  } else {
    out.WriteLine("% Plexwarp ver." + version + ", consensus configuration");
    // The opening ends with CR LF, so the first row starts on its own line, unlike the other
    // Matlab writers.
    WriteMatlabRows(out, LowerCase(FileNameOnly(fileName)) + "=[\r\n", p,
                    [&](int i) { point(i, true); });
  }
  out.Commit();
}

void WriteAlignedSpecimens(const TdataList& data, const TVect* centroidSizes, bool rescale,
                           const std::string& fileName, const std::string& version,
                           const std::string& scaleMethodText,
                           const std::string& projectionMethodText) {
  std::string extension = UpperExtension(fileName);
  if (extension.empty()) extension = ".LMK";
  RequireConfigurationExtension(extension);
  const AlignedOutput a{data,
                        ScaleFactors(data, centroidSizes, rescale),
                        rescale,
                        version,
                        std::string(rescale ? "Boas" : "GLS") + " aligned (from Plexwarp, ver. " +
                            version + ")",
                        scaleMethodText,
                        projectionMethodText};
  SafeFileWriter out(fileName);
  if (extension == ".LMK")
    WriteAlignedLmk(a, out);
  else if (extension == ".TBL")
    WriteAlignedTbl(a, out);
  else
    WriteAlignedMatlab(a, fileName, out);
  out.Commit();
}

} // namespace plexwarp
