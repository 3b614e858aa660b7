#pragma once
// The captions that the deformation plots write above a shape, saying which shape it is: a picked
// point of an ordination plot ("RW1 = 0.031, RW2 = -0.012"), a value of the regression's variable
// ("age = 150"), a group's mean ("female mean") or the change from one group's mean to another's
// ("female → male × 2.59"), and a frame of a sequence ("age = 150 (frame 3 of 21)"). Numbers are
// written in the program's number format.
#include <QPointF>
#include <QString>

namespace plexwarp {

// A coordinate or value as captions write it: four decimals, as the point edits show them,
// without the zeros that end them ("0.0310" is "0.031", "150.0000" is "150").
QString CaptionNumber(double value);

// The name of an ordination axis in a caption: its title without the note in parentheses that
// follows the name ("RW1 (46.0 %)" is "RW1", "PW 3 x (BE 0.0123)" is "PW 3 x").
QString AxisName(const QString& title);

// "name = value".
QString ValueCaption(const QString& name, double value);
// A point of an ordination plane: "RW1 = 0.031, RW2 = -0.012".
QString PointCaption(const QString& xName, const QString& yName, QPointF point);
// A group's mean, "female mean", and the change from one group's mean to another's,
// "female → male"; an exaggeration other than 1 follows as "× 2.59" (three significant digits).
QString MeanCaption(const QString& group, double factor);
QString DifferenceCaption(const QString& from, const QString& to, double factor);
// Frame `frame` (1-based) of a sequence of `frames`: "age = 150 (frame 3 of 21)", or
// "frame 3 of 21" for a frame without a caption of its own.
QString FrameCaption(const QString& caption, int frame, int frames);

} // namespace plexwarp
