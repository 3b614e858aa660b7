/*
 * Builds the filter text of a file type from its name and extensions, and lists the types offered
 * for consensus, matrix, score table and group files.
 */
#include "services/file_types.h"

namespace plexwarp {

QString FileType::filter() const {
  QStringList patterns;
  for (const QString& extension : extensions)
    patterns << QStringLiteral("*.") + extension;
  // {"Group files", {"txt", "csv"}} gives "Group files (*.txt *.csv)"; a type with no extensions
  // gives "Group files ()".
  return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

FileTypes ConsensusFileTypes() {
  return {{QStringLiteral("Data files"), {QStringLiteral("lmk"), QStringLiteral("tbl")}},
          {QStringLiteral("Matlab files"), {QStringLiteral("m")}}};
}

FileTypes MatrixFileTypes() {
  return {{QStringLiteral("Data files"), {QStringLiteral("tbl")}},
          {QStringLiteral("Matlab files"), {QStringLiteral("m")}}};
}

FileTypes ScoreTableFileTypes() {
  return {{QStringLiteral("CSV files"), {QStringLiteral("csv")}}};
}

FileTypes GroupFileTypes() {
  return {{QStringLiteral("Group files"),
           {QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("tsv")}}};
}

} // namespace plexwarp
