// Fits, principal-axes orientation and tangent-space projections of single configurations.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/procrustes.h"
#include "analysis_fixtures.h"
#include "core/exception.h"
#include "core/test_support.h"

namespace plexwarp::test {
namespace {

// An asymmetric configuration of five landmarks.
const std::vector<double> kShape = {3, 1, 7, 2, 6, 6, 2, 5, 0, 3};

// Builds a one-specimen data set from flat x, y pairs with MakeData and returns its only specimen
// through CopyTo.
std::unique_ptr<TSpecimen> Shape(const std::vector<double>& coords = kShape) {
  auto data = MakeData({coords});
  std::unique_ptr<TSpecimen> s;
  (*data)[0].CopyTo(s);
  return s;
}

// coords scaled by s, turned by angle and moved by (tx, ty).
std::vector<double> Similar(const std::vector<double>& coords, double s, double angle, double tx,
                            double ty) {
  std::vector<double> out(coords.size());
  // coords holds x1, y1, x2, y2, ...: each pair is turned, then scaled, then moved; with s = 1,
  // angle 0 and no move, (3, 1) stays (3, 1).
  for (size_t k = 0; k < coords.size(); k += 2) {
    out[k] = s * (std::cos(angle) * coords[k] - std::sin(angle) * coords[k + 1]) + tx;
    out[k + 1] = s * (std::sin(angle) * coords[k] + std::cos(angle) * coords[k + 1]) + ty;
  }
  return out;
}

void ExpectSameCoordinates(const Txy& a, const Txy& b, double tol) {
  ASSERT_EQ(a.n(), b.n());
  // Landmarks are numbered from 1.
  for (int k = 1; k <= a.n(); ++k) {
    EXPECT_NEAR(a.GetXY(k).x, b.GetXY(k).x, tol) << "landmark " << k;
    EXPECT_NEAR(a.GetXY(k).y, b.GetXY(k).y, tol) << "landmark " << k;
  }
}

TEST(ProcrustesTexts, NameEveryMethod) {
  EXPECT_EQ(ScaleMethodText(ScaleOption::CosRho), "Alignment scaling method = cos(rho)");
  EXPECT_EQ(ScaleMethodText(ScaleOption::UnitSize),
            "Alignment scaling method = unit centroid size");
  EXPECT_EQ(ProjectionMethodText(ProjectionOption::Orthogonal),
            "Alignment projection method = orthogonal");
  EXPECT_EQ(ProjectionMethodText(ProjectionOption::Stereographic),
            "Alignment projection method = stereographic");
  EXPECT_EQ(ProjectionMethodText(ProjectionOption::None), "Alignment projection method = none");
}

TEST(FitToReference, UndoesASimilarityAndKeepsTheReferenceCentroid) {
  const auto Y = Shape();
  // X is Y scaled by 2.5, turned by 1.1 radians and moved by (-40, 17), so the fit must land back
  // on Y within 1e-12.
  const auto X = Shape(Similar(kShape, 2.5, 1.1, -40, 17));
  const Txy before = *X->xy();
  std::unique_ptr<Txy> out;
  FitToReference(*X->xy(), *Y, out);
  ASSERT_TRUE(out);
  ExpectSameCoordinates(*out, *Y->xy(), 1e-12);
  // Tolerance 0: the input must stay exactly as it was, since the result goes to out.
  ExpectSameCoordinates(*X->xy(), before, 0);
}

TEST(FitToReference, RefusesWhatCannotBeFitted) {
  const auto Y = Shape();
  // All five landmarks at (1, 1) have no size to scale to the reference's.
  const auto point = Shape({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Txy out(5);
  EXPECT_EQ(MessageOf([&] { FitToReference(*point->xy(), *Y, out); }),
            "Cannot fit a configuration whose landmarks all coincide.");
  Txy small(4);
  // Four landmarks against a five-landmark reference must fail with some message.
  EXPECT_NE(MessageOf([&] { FitToReference(small, *Y, out); }), "");
}

TEST(FullProcrustesFit, WritesIntoTheSpecimenItselfWithItsLabels) {
  auto Y = Shape();
  auto X = Shape(Similar(kShape, 0.3, -2.0, 5, 5));
  X->ID = "x";
  X->comment = "c";
  X->Variables = "v";
  // X is both the specimen and the output, so the fit writes in place and must keep ID, comment
  // and Variables.
  FullProcrustesFit(*X, *Y, *X);
  EXPECT_EQ(X->ID, "x");
  EXPECT_EQ(X->comment, "c");
  EXPECT_EQ(X->Variables, "v");
  // Y was built unnormalized, so the fit has changed the reference as well.
  EXPECT_DOUBLE_EQ(Y->csize, 1.0); // normalized in place
  ExpectSameCoordinates(*X->xy(), *Y->xy(), 1e-12);
  std::unique_ptr<TSpecimen> created;
  FullProcrustesFit(*X, *Y, created);
  EXPECT_EQ(created->ID, "x");
}

// Principal axes: no covariance between x and y, more variance along x.
void ExpectOnPrincipalAxes(const TSpecimen& r) {
  // The sums are second moments about the origin; they are covariances only for a configuration
  // centred on it.
  double sxx = 0, syy = 0, sxy = 0;
  for (int k = 1; k <= r.nLM(); ++k) {
    const Tcoords p = r.GetXY(k);
    sxx += p.x * p.x;
    syy += p.y * p.y;
    sxy += p.x * p.y;
  }
  EXPECT_NEAR(sxy, 0, 1e-12);
  EXPECT_GT(sxx, syy);
}

TEST(AlignToPrincipalAxes, TurnsTheReferenceOntoItsAxesWithoutReflecting) {
  // The angles cover all four quadrants, so each sign of the axes comes up.
  for (double angle : {0.0, 0.7, 2.0, 3.5, 5.0}) {
    auto r = Shape(Similar(kShape, 1, angle, 0, 0));
    r->Normalize();
    const auto before = Shape(Similar(kShape, 1, angle, 0, 0));
    before->Normalize();
    std::unique_ptr<Tmatrix> V;
    AlignToPrincipalAxes(*r, false, V);
    ExpectOnPrincipalAxes(*r);
    ASSERT_TRUE(V);
    // A non-negative V(1, 1) and determinant 1 make V a rotation, not a reflection.
    EXPECT_GE(V->Getij(1, 1), 0);
    EXPECT_NEAR(V->Getij(1, 1) * V->Getij(2, 2) - V->Getij(1, 2) * V->Getij(2, 1), 1, 1e-12);
    // A rotation keeps the distances and the orientation of every triangle of landmarks.
    auto cross = [](const TSpecimen& s) {
      const Tcoords a = s.GetXY(1), b = s.GetXY(2), c = s.GetXY(3);
      return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // The signed area of triangle 1-2-3 would change sign under a reflection.
    EXPECT_NEAR(cross(*r), cross(*before), 1e-12) << angle;
  }
}

TEST(AlignToPrincipalAxes, Flip180AlwaysTurnsTheResult) {
  for (double angle : {0.0, 1.3, 2.9, 4.4}) {
    auto plain = Shape(Similar(kShape, 1, angle, 0, 0));
    plain->Normalize();
    std::unique_ptr<TSpecimen> flipped;
    plain->CopyTo(flipped);
    std::unique_ptr<Tmatrix> V;
    AlignToPrincipalAxes(*plain, false, V);
    // With Flip180 the result is the plain one turned by 180 degrees: every coordinate negated.
    AlignToPrincipalAxes(*flipped, true, V);
    for (int k = 1; k <= plain->nLM(); ++k) {
      EXPECT_NEAR(flipped->GetXY(k).x, -plain->GetXY(k).x, 1e-12) << angle;
      EXPECT_NEAR(flipped->GetXY(k).y, -plain->GetXY(k).y, 1e-12) << angle;
    }
    EXPECT_DOUBLE_EQ(flipped->csize, 1.0); // stored size and centre are not touched
  }
}

TEST(Projections, OrthogonalAndStereographic) {
  auto Y = Shape();
  Y->Normalize();
  // After normalizing, specimen 0 is scaled by 0.9 so that it is off unit size and differs from
  // the reference.
  auto data = MakeData({Similar(kShape, 0.01, 0.2, 0.001, 0), kShape});
  for (auto& s : *data)
    s->Normalize();
  (*data)[0].Mult(0.9);
  // A specimen opposite the reference (cos rho <= 0) stays where it is under stereographic.
  TdataList opposite;
  // far is the reference negated, the configuration opposite it, where cos rho is -1.
  auto far = std::make_unique<TSpecimen>(Y->nLM(), 2);
  far->Copy(*Y);
  far->Mult(-1);
  opposite.Add(std::move(far));
  ProjectStereographic(opposite, *Y);
  for (int k = 1; k <= Y->nLM(); ++k)
    EXPECT_DOUBLE_EQ(opposite[0].GetXY(k).x, -Y->GetXY(k).x);

  std::unique_ptr<TdataList> ortho, stereo;
  data->CopyTo(ortho);
  data->CopyTo(stereo);
  ProjectOrthogonal(*ortho, *Y);
  ProjectStereographic(*stereo, *Y);
  for (int i = 0; i < 2; ++i) {
    // Orthogonal: the difference to the reference is perpendicular to it.
    double dot = 0, d2 = 0;
    for (int k = 1; k <= Y->nLM(); ++k) {
      const Tcoords x = (*ortho)[i].GetXY(k), y = Y->GetXY(k);
      dot += (x.x - y.x) * y.x + (x.y - y.y) * y.y;
      const Tcoords o = (*data)[i].GetXY(k);
      d2 += (o.x - y.x) * (o.x - y.x) + (o.y - y.y) * (o.y - y.y);
    }
    EXPECT_NEAR(dot, 0, 1e-14);
    // Stereographic: divided by cos rho, rho = 2 asin(d / 2).
    const double c = std::cos(2 * std::asin(std::sqrt(d2) / 2));
    EXPECT_NEAR((*stereo)[i].GetXY(2).y, (*data)[i].GetXY(2).y / c, 1e-15);
  }
}

TEST(FixedLandmarksCentroidSize, IsTheScaledSizeOfTheListedLandmarks) {
  const auto s = Shape(); // landmarks 1 (3, 1) and 3 (6, 6): half-distance from their mean
  // The mean of (3, 1) and (6, 6) is (4.5, 3.5); each lies 8.5 squared from it, so the size is
  // sqrt(17), times the factor 2, about 8.246.
  EXPECT_NEAR(FixedLandmarksCentroidSize(*s, {1, 3}, 2), 2 * std::sqrt(34.0 / 2), 1e-12);
  // An empty list gives size 0.
  EXPECT_EQ(FixedLandmarksCentroidSize(*s, {}, 2), 0);
  // Landmark 6 does not exist among five, so a message is expected.
  EXPECT_NE(MessageOf([&] { FixedLandmarksCentroidSize(*s, {6}, 1); }), "");
}

} // namespace
} // namespace plexwarp::test
