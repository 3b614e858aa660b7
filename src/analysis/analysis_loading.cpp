// The loading commands of the analysis state: data, reference, links and sliders.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/progress_session.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "io/data_files.h"
#include "io/line_parsing.h"
#include "io/link_reader.h"
#include "io/text_file.h"

namespace plexwarp {

namespace {

// The label of a specimen: its ID, else its image file name, else "Spec-i"; trimmed, and with
// blanks turned into "_" when longer than one character.
std::string SpecimenLabel(const TSpecimen& specimen, int i) {
  std::string label = !specimen.ID.empty()        ? specimen.ID
                      : !specimen.ImageFn.empty() ? specimen.ImageFn
                                                  : Format("Spec-%d", {i});
  label = std::string(TrimView(label));
  if (label.size() > 1) std::replace(label.begin(), label.end(), ' ', '_');
  return label;
}

// Every landmark and the centroid size are finite numbers.
bool WithinRange(const TSpecimen& specimen) {
  if (!std::isfinite(specimen.csize)) return false;
  for (int i = 1; i <= specimen.nLM(); ++i)
    for (int j = 1; j <= specimen.nDims(); ++j)
      if (!std::isfinite(specimen.getXY3(i, j))) return false;
  return true;
}

std::unique_ptr<Tmatrix> ReadIntegerTable(const std::string& fileName, const std::string& label,
                                          int columns, const WorkPump& pump) {
  TextFile file = TextFile::Open(fileName);
  std::unique_ptr<Tmatrix> matrix;
  if (!ReadLinkMatrix(file, matrix, label, columns, pump) || !matrix)
    throw ElmkException(label + " file " + fileName + " holds no table");
  return matrix;
}

} // namespace

void AnalysisState::LoadData(const std::string& fileName, const WorkPump& pump) {
  if (report_) report_("@HData file: " + fileName);
  std::unique_ptr<TdataList> data;
  int landmarks = 0, specimens = 0;
  // The gauge follows the reading of the file, which is most of the time a load takes.
  ProgressSession progress(gauge_, pump);
  const auto readProgress = [&progress](double share) {
    progress.Set(100 * share);
    progress.pump().Pump();
  };
  if (!ReadDataFile(fileName, data, landmarks, specimens, pump, readProgress) || !data)
    throw ElmkException("Could not read the data file " + fileName);
  if (report_) report_(Format("There are %d specimens", {specimens}));
  if (specimens < 2) throw ElmkException("Need at least two specimens");
  if (landmarks < 3) throw ElmkException("Need at least three landmarks");
  if ((*data)[0].nDims() == 3)
    throw ElmkException("Error in file,\nprogram not yet ready for 3D data");
  std::vector<std::string> labels, variables;
  labels.reserve(static_cast<size_t>(specimens));
  variables.reserve(static_cast<size_t>(specimens));
  for (int i = 1; i <= specimens; ++i) {
    TSpecimen& specimen = (*data)[i - 1];
    variables.push_back(specimen.Variables);
    labels.push_back(SpecimenLabel(specimen, i));
    specimen.ID = labels.back();
  }
  const int p1 = (*data)[0].nLM();
  for (int i = 2; i <= specimens; ++i)
    if ((*data)[i - 1].nLM() != p1)
      throw ElmkException(Format("Specimen %d has %d landmarks but\nprevious specimens had %d.",
                                 {i, (*data)[i - 1].nLM(), p1}));

  // The scale factors are applied before anything is kept. A coordinate or a centroid size
  // beyond the range of a double would be carried into every result as an infinity: such a file
  // is refused like any other bad file.
  for (int i = 1; i <= specimens; ++i) {
    TSpecimen& specimen = (*data)[i - 1];
    if (specimen.scale != 0) specimen.Mult(specimen.scale);
    if (!WithinRange(specimen))
      throw ElmkException(
          Format("Specimen %d is too large: its coordinates are out of range.", {i}));
  }

  // The file is good: everything computed from earlier data goes. (The report comes first: a
  // report line may be where a cancel of the load is noticed.)
  if (report_) report_(" ");
  FreeAllResults();
  DataFileName = fileName;
  RawData = std::move(data);
  nSpecimens = specimens;
  nLandmarks = landmarks;
  SpecimenLabels = std::move(labels);
  SpecimenVariables = std::move(variables);
  CentroidSizes = std::make_unique<TVect>(nSpecimens);
  for (int i = 1; i <= nSpecimens; ++i)
    CentroidSizes->Puti(i, (*RawData)[i - 1].csize);
  LandmarkSelected.assign(static_cast<size_t>(nLandmarks), true);
  nSelectedLandmarks = nLandmarks;
  ++revision_;
}

void AnalysisState::LoadReference(const std::string& fileName, const WorkPump& pump) {
  // Without data there is nothing to fit to it, and a data load would discard it anyway.
  if (nLandmarks == 0) throw ElmkException("Load a data file before the reference");
  std::unique_ptr<TSpecimen> reference;
  int landmarks = 0;
  if (report_) report_("Reference file: " + fileName);
  if (!ReadReferenceFile(fileName, reference, landmarks, pump) || !reference)
    throw ElmkException("Could not read the reference file " + fileName);
  if (landmarks != nLandmarks || reference->nLM() != nLandmarks)
    throw ElmkException(Format("The reference has %d landmarks but\nthe specimens have %d.",
                               {landmarks, nLandmarks}));
  if (reference->nDims() != 2)
    throw ElmkException(Format("The reference has %d landmarks in %d dimensions, the data %d in 2.",
                               {reference->nLM(), reference->nDims(), nLandmarks}));
  // The specimens are fitted at unit size: the reference must be of that size too, whatever
  // the scale of its file.
  reference->Centroids();
  if (!(reference->csize > 1e-15))
    throw ElmkException("The reference cannot be used: all its landmarks lie at one point.");
  reference->Normalize();
  ReferenceFileName = fileName;
  Reference = std::move(reference);
  FreeWarpResults();
  ++revision_;
}

std::unique_ptr<Tmatrix> AnalysisState::ReadLandmarkTable(const std::string& fileName,
                                                          const std::string& label, int columns,
                                                          const WorkPump& pump) const {
  if (!RawData && !AlignedData) {
    std::string what = label;
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    throw ElmkException("Load a data file before the " + what);
  }
  std::unique_ptr<Tmatrix> m = ReadIntegerTable(fileName, label, columns, pump);
  for (int i = 1; i <= m->nRows(); ++i)
    for (int j = 1; j <= m->nCols(); ++j) {
      const double v = m->Getij(i, j);
      if (v < 1 || v > nLandmarks)
        throw ElmkException(Format("%s file: landmark %d in row %d is not one of the\n%d "
                                   "landmarks of the data",
                                   {label, static_cast<long long>(v), i, nLandmarks}));
    }
  return m;
}

void AnalysisState::LoadLinks(const std::string& fileName, const WorkPump& pump) {
  std::unique_ptr<Tmatrix> links = ReadLandmarkTable(fileName, "Links", 2, pump);
  LinkFileName = fileName;
  Links = std::move(links);
  nLinks = Links->nRows();
  if (report_) {
    report_(Format("@HLinks read from file: %s", {fileName}));
    report_(Format("  %d links read", {nLinks}));
  }
  ++revision_;
}

void AnalysisState::RemoveLinks() {
  if (!Links) throw ElmkException("There are no links to remove.");
  if (report_) {
    report_(Format("@HLinks removed (read from file: %s)", {LinkFileName}));
    report_(Format("  %d links removed", {nLinks}));
  }
  Links.reset();
  nLinks = 0;
  LinkFileName.clear();
  ++revision_;
}

void AnalysisState::CheckSlidersChange() const {
  // Without any data the reading of the table says what is missing.
  if (!RawData && AlignedData)
    throw ElmkException("The consensus has used the data of this file:\nload it again to "
                        "change the sliders");
}

void AnalysisState::LoadSliders(const std::string& fileName, const WorkPump& pump) {
  CheckSlidersChange();
  std::unique_ptr<Tmatrix> sliders = ReadLandmarkTable(fileName, "Sliders", 3, pump);
  const int rows = sliders->nRows();
  if (report_) {
    report_(Format("@HSliding semilandmarks definitions read from file: %s", {fileName}));
    report_(Format("  %d semilandmarks defined", {rows}));
  }
  // Refused before anything changes: the previous sliders stay.
  if (rows > kMaxSliders)
    throw ElmkException(Format("Too many sliders (%d). Max = %d", {rows, kMaxSliders}));
  SlidersFileName = fileName;
  Sliders = std::move(sliders);
  nSliders = rows;
  options.SlideSemilandmarks = true;
  ++revision_;
}

void AnalysisState::RemoveSliders() {
  CheckSlidersChange();
  if (!Sliders) throw ElmkException("There are no sliders to remove.");
  if (report_) {
    report_(Format("@HSliding semilandmarks definitions removed (read from file: %s)",
                   {SlidersFileName}));
    report_(Format("  %d semilandmarks removed", {nSliders}));
  }
  Sliders.reset();
  nSliders = 0;
  SlidersFileName.clear();
  options.SlideSemilandmarks = false;
  ++revision_;
}

} // namespace plexwarp
