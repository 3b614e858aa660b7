#pragma once
// The writers of configurations: the consensus and the aligned specimens, as LMK, TBL or Matlab
// script by the extension of the file name.
#include <string>

#include "core/data_list.h"
#include "core/specimen.h"
#include "core/vect.h"

namespace plexwarp {

// Writes one 2-D configuration. An empty extension counts as ".LMK"; an extension other than
// .LMK, .TBL, .M or none raises "Unknown file type: ..." before the disk is touched.
void WriteConsensus(const TSpecimen& configuration, const std::string& fileName,
                    const std::string& version);

// Writes every specimen; with `rescale` the coordinates of specimen k are multiplied by element
// k of centroidSizes (1 when none is passed). The TBL and Matlab layouts name the alignment
// options with the texts passed (the scale and projection method texts of the consensus).
// An extension other than .LMK, .TBL, .M or none raises "Unknown file type: ..." before the
// disk is touched.
void WriteAlignedSpecimens(const TdataList& data, const TVect* centroidSizes, bool rescale,
                           const std::string& fileName, const std::string& version,
                           const std::string& scaleMethodText,
                           const std::string& projectionMethodText);

} // namespace plexwarp
