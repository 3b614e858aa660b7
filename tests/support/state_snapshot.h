/*
 * Walks the analysis state in one fixed order through PutState, which is templated on the output
 * so that the same sequence of values feeds either a text stream (Snapshot) or an FNV-1a hash
 * (Fingerprint). Each Put overload writes "null" for a missing object, so an absent matrix and an
 * empty one give different output. Two snapshots compare equal only when every file name, count,
 * option and label match, along with every matrix, vector and specimen element written here.
 */
#pragma once
// Every field of the analysis state as text, to compare the whole state before and after a
// command (a refused or cancelled command must leave it as it was), or as a hash of the same
// values for large states. Header only, so that a test program links no layer above its own.
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "analysis/analysis_state.h"

namespace plexwarp::test {

template <class Out> void Put(Out& out, const Tmatrix* m) {
  if (!m) {
    out << "null\n";
    return;
  }
  // The comment, kind and dimensions come first, then any row labels and any column labels, then
  // the elements row by row with 1-based indices.
  out << m->comment << " " << static_cast<int>(m->kind()) << " " << m->nRows() << "x" << m->nCols();
  for (const TLabels* labels : {m->RowLabs.get(), m->ColLabs.get()})
    if (labels)
      for (const std::string& label : *labels)
        out << " " << label;
  for (int i = 1; i <= m->nRows(); ++i)
    for (int j = 1; j <= m->nCols(); ++j)
      out << " " << m->Getij(i, j);
  out << "\n";
}

template <class Out> void Put(Out& out, const TVect* v) {
  if (!v) {
    out << "null\n";
    return;
  }
  for (int i = 1; i <= v->n(); ++i)
    out << " " << v->geti(i);
  out << "\n";
}

template <class Out> void Put(Out& out, const TSpecimen* s) {
  if (!s) {
    out << "null\n";
    return;
  }
  out << s->ID << "|" << s->comment << " " << s->nLM() << " " << s->csize << " " << s->Centroid.x
      << " " << s->Centroid.y << " " << s->scale;
  // A data file may hold 3-D specimens after 2-D ones (the consensus refuses them).
  for (int k = 1; k <= s->nLM(); ++k)
    for (int j = 1; j <= s->nDims(); ++j)
      out << " " << s->getXY3(k, j);
  out << "\n";
}

template <class Out> void Put(Out& out, const TdataList* data) {
  if (!data) {
    out << "null\n";
    return;
  }
  for (const auto& specimen : *data)
    Put(out, specimen.get());
}

template <class Out> void PutState(Out& out, const AnalysisState& s) {
  const AnalysisOptions& o = s.options;
  out << s.DataFileName << "|" << s.ReferenceFileName << "|" << s.LinkFileName << "|"
      << s.SlidersFileName << "\n"
      << s.nSpecimens << " " << s.nLandmarks << " " << s.nSelectedLandmarks << " " << s.nLinks
      << " " << s.nSliders << " " << s.nWeightColumns << " " << s.nRelativeWarps << " "
      << s.AlignedAreBoas << "\n";
  for (const std::string& label : s.SpecimenLabels)
    out << label << " ";
  for (const std::string& variables : s.SpecimenVariables)
    out << variables << "|";
  for (int g : s.Groups.groupOf)
    out << g << " ";
  for (const std::string& name : s.Groups.names)
    out << name << "|";
  for (bool selected : s.LandmarkSelected)
    out << selected;
  for (int number : s.LandmarkNumbers)
    out << " " << number;
  out << "\n"
      << CodeOf(o.ScaleMethod) << CodeOf(o.ProjectionMethod) << o.PCAAlignReference << o.Flip180
      << (o.Alignment == AlignmentOption::Procrustes) << o.SlideSemilandmarks
      << CodeOf(o.SlideMethod) << o.SlideMaxIters << o.SlideRecursive << CodeOf(o.BoasSize)
      << CodeOf(o.UniformMethod) << o.Alpha << o.FormSpace << "\n";
  out << s.DataRange.xMin << " " << s.DataRange.yMax << " " << s.DataRange.xMax << " "
      << s.DataRange.yMin << "\n";
  Put(out, s.RawData.get());
  Put(out, s.CentroidSizes.get());
  Put(out, s.LogCentroidSizes.get());
  Put(out, s.Links.get());
  Put(out, s.Sliders.get());
  Put(out, s.Reference.get());
  Put(out, s.AlignedData.get());
  Put(out, s.UnslidReference.get());
  Put(out, s.UnslidAlignedData.get());
  for (const Tmatrix* m : {s.LMatrix.get(), s.LInverse.get(), s.PrincipalWarps.get(),
                           s.WeightMatrix.get(), s.UniformMatrix.get(), s.RWScores.get(),
                           s.RDoublePrimeT.get(), s.AffineR.get(), s.RWRightVectors.get()})
    Put(out, m);
  Put(out, s.BendingEnergies.get());
  // Regression results are written only when one exists; otherwise a fixed marker keeps the two
  // cases apart.
  if (const ShapeRegression* r = s.Regression.get()) {
    out << r->variable << " " << r->nGroups << " " << r->percentExplained << " " << r->goodallF
        << " " << r->p;
    for (double b : r->coefficients)
      out << " " << b;
    out << "\n";
  } else {
    out << "no regression\n";
  }
}

inline std::string Snapshot(const AnalysisState& s) {
  std::ostringstream out;
  // Seventeen significant digits keep every distinct double distinct in the text, so a change in
  // the last bit shows up in the comparison.
  out << std::setprecision(17);
  PutState(out, s);
  return out.str();
}

// FNV-1a over the bytes of every value PutState writes: equal states give equal hashes.
class StateHash {
public:
  StateHash& operator<<(std::string_view text) {
    Add(text.data(), text.size());
    // Each string is followed by a zero byte, so that "ab" then "c" hashes differently from "a"
    // then "bc".
    return Add("\0", 1);
  }
  // These overloads send C strings and std::string down the text path; without them the template
  // would take them by value, and the static_assert would stop the build.
  StateHash& operator<<(const char* text) { return *this << std::string_view(text); }
  StateHash& operator<<(const std::string& text) { return *this << std::string_view(text); }
  template <class T> StateHash& operator<<(T value) {
    // Numbers are hashed by their object bytes, not their printed form. Any type that is neither a
    // string nor arithmetic fails to compile here, so every value PutState writes must be one of
    // those.
    static_assert(std::is_arithmetic_v<T>);
    return Add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

private:
  StateHash& Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
      hash_ = (hash_ ^ bytes[i]) * 1099511628211ULL;
    return *this;
  }
  std::uint64_t hash_ = 14695981039346656037ULL;
};

inline std::uint64_t Fingerprint(const AnalysisState& s) {
  StateHash hash;
  PutState(hash, s);
  return hash.value();
}

} // namespace plexwarp::test
