#pragma once
// The types of file the open and save dialogs offer. A type is a name and its extensions (lower
// case, without the dot); the dialog shows it as people read it, "TBL files (*.tbl)", and
// matches the extensions in any letter case.
#include <QString>
#include <QStringList>
#include <vector>

namespace plexwarp {

struct FileType {
  QString name;
  QStringList extensions;

  // The dialog's filter: "Data files (*.lmk *.tbl)". The only place filters are made.
  QString filter() const;
  // The extension a typed name without one takes: the first.
  QString suffix() const { return extensions.value(0); }
  bool operator==(const FileType&) const = default;
};
using FileTypes = std::vector<FileType>;

// The consensus, saved from the main window's Save menu and from the consensus window: LMK or
// TBL data files, or a Matlab script; "consensus.lmk" is proposed.
FileTypes ConsensusFileTypes();
inline const QString kConsensusBaseName = QStringLiteral("consensus");

// A matrix or vector of a plot window: "Data files (*.tbl)" or "Matlab files (*.m)".
FileTypes MatrixFileTypes();

// The scores of an ordination window with identifiers and groups: "CSV files (*.csv)".
FileTypes ScoreTableFileTypes();

// A group file (one group per specimen): text or CSV files.
FileTypes GroupFileTypes();

} // namespace plexwarp
