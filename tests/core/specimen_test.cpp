/*
 * Tests TSpecimen with its landmark and curve storage, the point lists Txy, Txyz and Tixy,
 * TOutline and TdataList. They cover centring, centroid size and normalizing, scaling, bounds,
 * keeping landmarks, deep copies and the messages raised for out-of-range indices. Landmark, curve
 * and point indices in the accessors start at 1. Most tests build on Square, whose specimen has a
 * known centroid size and bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/data_list.h"
#include "core/exception.h"
#include "core/specimen.h"
#include "test_support.h"

namespace plexwarp {
namespace {

using test::Lines;
using test::MessageOf;

std::unique_ptr<TSpecimen> Square(double side) {
  // Four landmarks on a square centred at (10, 20); centroid size = side * sqrt(2) ... * 1
  auto s = std::make_unique<TSpecimen>(4, 2);
  // h is half the side. Landmarks go lower left, lower right, upper right, upper left, so
  // Square(2) has landmark 1 at (9, 19) and landmark 3 at (11, 21).
  const double h = side / 2;
  s->PutXY(1, {10 - h, 20 - h});
  s->PutXY(2, {10 + h, 20 - h});
  s->PutXY(3, {10 + h, 20 + h});
  s->PutXY(4, {10 - h, 20 + h});
  return s;
}

TEST(TSpecimen, EmptySpecimenHasNoStorage) {
  // With no landmarks there is no storage, and every whole-specimen call still returns normally.
  // Only Mult changes anything visible: it doubles xMin from 7 to 14. csize stays 0, and any index
  // raises the bounds message.
  TSpecimen s(0, 2);
  EXPECT_EQ(s.xy(), nullptr);
  EXPECT_EQ(s.xyz(), nullptr);
  s.xMin = 7;
  s.Centroids();
  s.Center();
  s.MinMax();
  s.Mult(2);
  s.Normalize();
  EXPECT_EQ(s.xMin, 14);
  EXPECT_EQ(s.csize, 0);
  EXPECT_EQ(MessageOf([&] { s.GetXY(1); }), "subscript out of bounds in\nTSpecimen.getXY: 1");
}

TEST(TSpecimen, CentroidSizeThreshold) {
  TSpecimen s(3, 2);
  s.PutXY(1, {1, 1});
  s.PutXY(2, {1, 1 + 1e-8}); // squared deviations far below 1e-15
  s.PutXY(3, {1, 1});
  // A squared sum below the threshold counts as size zero, so Normalize centres without dividing
  // and leaves csize 0. The centroid y is 1 + 1e-8/3, which puts landmark 1 at -1e-8/3.
  s.Normalize();
  EXPECT_EQ(s.csize, 0);
  EXPECT_NEAR(s.GetXY(1).y, -1e-8 / 3, 1e-15); // only centred
}

TEST(TSpecimen, NormalizeToUnitSize) {
  auto s = Square(2 * std::sqrt(2.0)); // half-diagonal 2, csize = sqrt(4 * 4) = 4
  // Normalize centres on the centroid, divides by csize and sets scale to 0. Landmark 1, at
  // distance 2 from the centre, moves to distance 0.5, whose x is -sqrt(2)/4. The bounds are
  // updated too.
  s->scale = 0.5;
  s->Centroids();
  EXPECT_DOUBLE_EQ(s->csize, 4);
  s->Normalize();
  EXPECT_DOUBLE_EQ(s->csize, 1);
  EXPECT_EQ(s->Centroid.x, 0);
  EXPECT_EQ(s->Centroid.y, 0);
  EXPECT_EQ(s->scale, 0);
  EXPECT_DOUBLE_EQ(s->GetXY(1).x, -std::sqrt(2.0) / 4);
  EXPECT_DOUBLE_EQ(s->xMax - s->xMin, std::sqrt(2.0) / 2);
}

TEST(TSpecimen, MultLeavesCentroidAndZExtents) {
  auto s = Square(2);
  s->Centroids();
  s->MinMax();
  const double size = s->csize;
  s->FZmax = 3;
  // Mult scales about the origin, not the centroid: xMax goes from 11 to 22, csize doubles, and
  // the stored Centroid and FZmax stay as they were.
  s->Mult(2);
  EXPECT_DOUBLE_EQ(s->csize, 2 * size);
  EXPECT_DOUBLE_EQ(s->xMax, 22);
  EXPECT_DOUBLE_EQ(s->Centroid.x, 10);
  EXPECT_EQ(s->FZmax, 3);
}

TEST(TSpecimen, MinMaxIncludesCurves) {
  auto s = Square(2);
  Txy& curve = s->CreateCurve(2);
  curve.PutXY(1, {-5, 19});
  curve.PutXY(2, {12, 40});
  // MinMax widens the bounds to curve points that lie outside the square. GetCxy3's last index
  // picks the coordinate, with 1 meaning x.
  s->MinMax();
  EXPECT_EQ(s->xMin, -5);
  EXPECT_EQ(s->yMax, 40);
  EXPECT_EQ(s->xMax, 12);
  EXPECT_EQ(s->nCurves(), 1);
  EXPECT_EQ(s->GetNcurvesI(1), 2);
  EXPECT_EQ(s->getCXY(1, 2).y, 40);
  EXPECT_EQ(s->GetCxy3(1, 1, 1), -5);
}

TEST(TSpecimen, KeepLandmarks) {
  TSpecimen s(6, 2);
  for (int i = 1; i <= 6; ++i)
    s.PutXY(i, {double(i), double(i * i)});
  TSetOfByte keep;
  keep.Include(0);
  keep.Include(2);
  keep.Include(5);
  // Landmark i has x equal to i, so set members 2 and 5 keep landmarks 2 and 5, and 0 keeps
  // nothing. csize is recomputed from the kept points (2, 4) and (5, 25) around their centroid
  // (3.5, 14.5).
  s.KeepLandmarks(keep);
  ASSERT_EQ(s.nLM(), 2);
  EXPECT_EQ(s.GetXY(1).x, 2);
  EXPECT_EQ(s.GetXY(2).x, 5);
  EXPECT_DOUBLE_EQ(s.csize, std::sqrt(2 * (1.5 * 1.5 + 10.5 * 10.5)));

  TSpecimen big(300, 2);
  TSetOfByte all;
  for (int k = 0; k < 300; ++k)
    all.Include(k);
  // Only numbers 1 to 255 can be kept, so 300 landmarks shrink to 255.
  big.KeepLandmarks(all);
  EXPECT_EQ(big.nLM(), 255);
}

TEST(TSpecimen, BoundsTags) {
  auto s = Square(2);
  s->CreateCurve(2);
  TSpecimen s3(2, 3);
  // Each tag names the class, method and offending indices as the code writes them, even where the
  // name differs from the call (GetXY reports putXY). Coordinate index 3 is refused on a
  // two-dimensional specimen, and GetXY is refused on a three-dimensional one.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { s->PutXY(5, {}); }, "TSpecimen.putXY: 5"},
      {[&] { s->GetXYc(0); }, "TSpecimen.GetXYc: 0"},
      {[&] { s->getXY3(1, 3); }, "TSpecimen.GetXY3: 1 3"},
      {[&] { s->putXY3(5, 1, 0); }, "TSpecimen.putXY3: 5 1"},
      {[&] { s->GetNcurvesI(2); }, "TSpecimen.GetNcurves: 2"},
      {[&] { s->getCXY(1, 3); }, "TSpecimen.GetCXY: 1 3"},
      {[&] { s->putCXY(2, 1, {}); }, "TSpecimen.PutCXY: 2 1"},
      {[&] { s->GetCxy3(1, 1, 3); }, "TSpecimen.GetCXY3: 1 1 3"},
      {[&] { s->PutCxy3(1, 0, 1, 0); }, "TSpecimen.PutCXY3: 1 0 1"},
      {[&] { s3.GetXY(1); }, "TSpecimen.getXY: 1"},
      {[] {
         Txy t(4);
         t.Getij(5, 3);
       },
       "TXY.get: 5 3"},
      {[] {
         Txy t(4);
         t.GetXY(0);
       },
       "TXY.putXY: 0"},
      {[] {
         Txy t(4);
         t.Putij(1, 3, 0);
       },
       "TXY.put: 1 3"},
      {[] {
         Txyz t(1);
         t.GetXYZ(2);
       },
       "TXYZ.putXYZ: 2"},
      {[] {
         Txyz t(1);
         t.Getij(1, 4);
       },
       "TXYZ.get: 1 4"},
      {[] {
         Txyz t(1);
         t.Putij(0, 1, 0);
       },
       "TXYZ.put: 0 1"},
      {[] {
         Tixy t(1);
         t.GetXY(2);
       },
       "TiXY.putXY: 2"},
      {[] {
         Tixy t(1);
         t.Getij(1, 0);
       },
       "TiXY.get: 1 0"},
      {[] {
         Tixy t(1);
         std::int32_t x, y;
         t.Getixy(3, x, y);
       },
       "TiXY.get: 3"},
      {[] {
         Tixy t(1);
         t.Putixy(3, 0, 0);
       },
       "TiXY.put: 3"},
      {[] {
         Tixy t(1);
         t.Putij(2, 1, 0);
       },
       "TiXY.put: 2 1"},
  };
  for (const auto& [f, tag] : cases)
    EXPECT_EQ(MessageOf(f), "subscript out of bounds in\n" + tag);
}

TEST(TSpecimen, SaveAndRestoreOriginalScale) {
  auto s = Square(2);
  s->scale = 0.25;
  s->Centroids();
  // After SaveOrigScale, RestoreOrigScale undoes Normalize exactly: coordinates, scale 0.25 and
  // xMax 11 all come back.
  s->SaveOrigScale();
  const Tcoords before = s->GetXY(3);
  s->Normalize();
  s->RestoreOrigScale();
  EXPECT_DOUBLE_EQ(s->GetXY(3).x, before.x);
  EXPECT_DOUBLE_EQ(s->GetXY(3).y, before.y);
  EXPECT_EQ(s->scale, 0.25);
  EXPECT_DOUBLE_EQ(s->xMax, 11);
}

TEST(TSpecimen, DiffSumReflectClear) {
  auto a = Square(2);
  auto b = Square(2);
  b->Mult(0); // all zero
  // Diff is the sum of squared coordinate differences. Against the zeroed square it is the sum of
  // the squares of all eight coordinates of Square(2).
  EXPECT_DOUBLE_EQ(a->Diff(*b), 81 + 361 + 121 + 361 + 121 + 441 + 81 + 441);
  // Sum adds coordinates pointwise, and Reflect negates y (19 becomes -19). clear zeroes
  // coordinates and drops the curves but keeps the landmark count.
  b->Sum(*a);
  EXPECT_EQ(b->GetXY(2).x, 11);
  b->Reflect();
  EXPECT_EQ(b->GetXY(2).y, -19);
  b->CreateCurve(1);
  b->clear();
  EXPECT_FALSE(b->Curves);
  EXPECT_EQ(b->GetXY(2).x, 0);
  EXPECT_EQ(b->nLM(), 4);
}

TEST(TSpecimen, CopyToIsDeep) {
  auto a = Square(2);
  a->ID = "first";
  a->CreateCurve(1).PutXY(1, {3, 4});
  a->OutlineList = std::make_unique<TOutlineList>();
  a->OutlineList->Add(std::make_unique<TOutline>(2, 1, 2, TOutlineKind::OutlineChain, 0, 0));
  std::unique_ptr<TSpecimen> copy;
  // CopyTo fills copy with a new specimen holding its own ID, landmarks, curves and outlines, so
  // the edits that follow leave the copy unchanged.
  a->CopyTo(copy);
  a->PutXY(1, {0, 0});
  a->putCXY(1, 1, {0, 0});
  EXPECT_EQ(copy->ID, "first");
  EXPECT_EQ(copy->GetXY(1).x, 9);
  EXPECT_EQ(copy->getCXY(1, 1).x, 3);
  EXPECT_EQ(copy->OutlineList->Count(), 1);
}

TEST(TdataList, CopyRangeAverageAndPrint) {
  TdataList data;
  data.Add(Square(2));
  data.Add(Square(4));
  for (auto& s : data)
    s->Centroids();
  double xMin = 99, xMax = 99, yMin = 99, yMax = 99;
  TdataList empty;
  // FindDataRange leaves its outputs untouched on an empty list. Otherwise it spans every
  // specimen, such as x from 8 in Square(4). FindAverageCS averages the sizes side * sqrt(2).
  empty.FindDataRange(xMin, xMax, yMin, yMax);
  EXPECT_EQ(xMin, 99);
  data.FindDataRange(xMin, xMax, yMin, yMax);
  EXPECT_EQ(xMin, 8);
  EXPECT_EQ(yMax, 22);
  EXPECT_DOUBLE_EQ(data.FindAverageCS(), (2 * std::sqrt(2.0) + 4 * std::sqrt(2.0)) / 2);

  auto target = std::make_unique<TdataList>();
  target->Add(Square(1));
  target->Add(Square(1));
  target->Add(Square(1));
  data.AnyImages = true;
  // The target's three specimens are replaced by independent copies of the two, and AnyImages is
  // carried over.
  data.CopyTo(target);
  EXPECT_EQ(target->Count(), 2);
  EXPECT_TRUE(target->AnyImages);
  (*target)[0].PutXY(1, {0, 0});
  EXPECT_EQ(data[0].GetXY(1).x, 9);

  Lines out;
  TdataList one;
  one.Add(Square(2));
  // print writes an empty line first, then one numbered row per landmark with one decimal.
  one.print(out.add(), 6, 1);
  EXPECT_EQ(out.lines, (std::vector<std::string>{"", "  1    9.0   19.0", "  2   11.0   19.0",
                                                 "  3   11.0   21.0", "  4    9.0   21.0"}));
}

TEST(PointLists, IntegerCopiesAndEdits) {
  Txy xy(3);
  xy.PutXY(1, {0.5, 1.5});
  xy.PutXY(2, {2.5, -2.5});
  xy.PutXY(3, {2.6, -0.4});
  std::unique_ptr<Tixy> ixy;
  // CopyToInt rounds half to even: 0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2, -2.5 becomes -2
  // and 2.6 becomes 3.
  xy.CopyToInt(ixy);
  EXPECT_EQ(ixy->GetXY(1).x, 0);
  EXPECT_EQ(ixy->GetXY(1).y, 2);
  EXPECT_EQ(ixy->GetXY(2).x, 2);
  EXPECT_EQ(ixy->GetXY(2).y, -2);
  EXPECT_EQ(ixy->GetXY(3).x, 3);
  // DeletePoint shifts later points down, and IncreaseSize appends zeroed points. Deleting the
  // only point of a one-point list leaves it unchanged.
  ixy->DeletePoint(1);
  EXPECT_EQ(ixy->n(), 2);
  EXPECT_EQ(ixy->GetXY(1).x, 2);
  ixy->IncreaseSize(2);
  EXPECT_EQ(ixy->n(), 4);
  EXPECT_EQ(ixy->GetXY(4).x, 0);
  Tixy one(1);
  one.Putixy(1, 5, 6);
  one.DeletePoint(1);
  EXPECT_EQ(one.n(), 1);
  EXPECT_EQ(one.GetXY(1).x, 5);

  Lines out;
  one.print(out.add(), 3);
  EXPECT_EQ(out.lines, std::vector<std::string>{"  1   5   6"});

  double csize = 0;
  Txy degenerate(2);
  // Two coincident points give csize 0 and are left at the origin.
  degenerate.Normalize(csize);
  EXPECT_EQ(csize, 0);
  EXPECT_EQ(degenerate.GetXY(1).x, 0);
}

TEST(TOutline, ChainAndRadiiStorage) {
  TOutline chain(10, 1, 2, TOutlineKind::OutlineChain, 0, 0);
  // Unwritten codes read 0, and Puti(7, 3) makes n 7. An index past the capacity throws
  // std::out_of_range, and a capacity above kMaxChainCodes is refused by the constructor.
  EXPECT_EQ(chain.geti(9), 0);
  chain.Puti(7, 3);
  EXPECT_EQ(chain.n, 7u);
  EXPECT_EQ(chain.geti(7), 3);
  EXPECT_THROW(chain.Puti(11, 1), std::out_of_range);
  EXPECT_THROW(TOutline(kMaxChainCodes + 1, 0, 0, TOutlineKind::OutlineChain, 0, 0), ElmkException);

  // putri sets n the same way. CopyTo keeps clockwise while CreateCopy does not. TruncateRadii
  // lowers both Fmax and n.
  TOutline radii(3, 5, 6, TOutlineKind::OutlineRadii, 1.5, 2.5);
  radii.putri(2, 4.5);
  EXPECT_EQ(radii.n, 2u);
  EXPECT_EQ(radii.getri(3), 0);
  radii.clockwise = true;
  std::unique_ptr<TOutline> copy;
  radii.CopyTo(copy);
  EXPECT_TRUE(copy->clockwise);
  EXPECT_EQ(copy->getri(2), 4.5);
  std::unique_ptr<TOutline> plain;
  radii.CreateCopy(plain);
  EXPECT_FALSE(plain->clockwise);
  radii.TruncateRadii(1);
  EXPECT_EQ(radii.Fmax, 1u);
  EXPECT_EQ(radii.n, 1u);

  TOutline points(2, 0, 0, TOutlineKind::OutlineXY, 0, 0);
  points.putPij(1, 2, 3);
  points.putPij(2, 2, 8);
  std::unique_ptr<TOutline> mirrored;
  // The second coordinate v becomes 10 - v at the same point: 3 becomes 7 and 8 becomes 2.
  points.CreateCopyRefl(mirrored, 10);
  EXPECT_EQ(mirrored->getPij(1, 2), 7);
  EXPECT_EQ(mirrored->getPij(2, 2), 2);
}

} // namespace
} // namespace plexwarp
