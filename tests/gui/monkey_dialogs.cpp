/*
 * Supplies scripted or random answers for file, question, colour, text and print dialogs during
 * GUI monkey tests. MonkeyFiles lays out a working folder with copied samples, bad files, an empty
 * "new" folder and a regular file, and Resolve turns "kind:name" tokens into paths in it or into
 * paths that cannot be used. Every dialog answer goes through Reply, which takes the next
 * "kind=value" entry from replay_ while any remain, otherwise draws at random when random_ is set,
 * otherwise falls back to the cancel answer. Each answer is appended to given_ in that same form,
 * so a run can be replayed.
 */
#include "monkey_dialogs.h"

#include <QDirIterator>
#include <QFileInfo>

namespace plexwarp::monkey {

namespace {

const QString kFixtures = QStringLiteral(PLEXWARP_FIXTURE_DIR);

// Creates the target folder and copies only the plain files, not subfolders, returning their names
// in name order for later picking.
QStringList CopyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QStringList names;
  for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files, QDir::Name)) {
    QFile::copy(file.filePath(), QDir(to).filePath(file.fileName()));
    names << file.fileName();
  }
  return names;
}

// The samples that suit a dialog, by its title.
QStringList SuitedSamples(const QString& title) {
  if (title.contains(QLatin1String("Link"), Qt::CaseInsensitive))
    return {QStringLiteral("gorilla-links.tbl"), QStringLiteral("mouse-t2-links.tbl")};
  if (title.contains(QLatin1String("Sliders"), Qt::CaseInsensitive))
    return {QStringLiteral("mouse-t2-sliders.tbl")};
  if (title.contains(QLatin1String("Reference"), Qt::CaseInsensitive))
    return {QStringLiteral("gorilla.lmk"), QStringLiteral("mouse-t2-outline.lmk")};
  // gorilla.lmk is listed twice so that it is drawn twice as often as each other entry.
  return {QStringLiteral("gorilla.lmk"), QStringLiteral("gorilla.lmk"),
          QStringLiteral("digit3.tbl"), QStringLiteral("mouse-t2-outline.lmk")};
}

} // namespace

MonkeyFiles::MonkeyFiles() {
  // This must run before the gorilla.xyz copy below, which reads the copied sample.
  samples_ = CopyFolder(kFixtures + QStringLiteral("/samples"), dir_.filePath("samples"));
  // README.md is still copied but is never offered as a sample.
  samples_.removeAll(QStringLiteral("README.md"));
  // A data file under an extension that no reader knows.
  QFile::copy(dir_.filePath("samples/gorilla.lmk"), dir_.filePath("samples/gorilla.xyz"));
  samples_ << QStringLiteral("gorilla.xyz");
  // Names under "bad" are what OpenToken draws for "bad:" tokens.
  hostile_ = CopyFolder(kFixtures + QStringLiteral("/bad"), dir_.filePath("bad"));
  QDir().mkpath(dir_.filePath("new"));
  // A folder name taken by a regular file.
  QFile file(dir_.filePath("regular-file"));
  // Because this path is a file, any "underfile:" path below it has a file as its parent folder.
  if (file.open(QIODevice::WriteOnly)) file.write("not a folder\n");
}

QString MonkeyFiles::Resolve(const QString& token) const {
  const QString kind = token.section(QLatin1Char(':'), 0, 0);
  // Taking section 1 onward keeps any further colons in the name, so "new:a:b" gives "a:b".
  const QString name = token.section(QLatin1Char(':'), 1);
  if (kind == QLatin1String("sample")) return dir_.filePath(QStringLiteral("samples/") + name);
  if (kind == QLatin1String("bad")) return dir_.filePath(QStringLiteral("bad/") + name);
  if (kind == QLatin1String("new")) return dir_.filePath(QStringLiteral("new/") + name);
  if (kind == QLatin1String("missing"))
    return dir_.filePath(QStringLiteral("no-such-folder/") + name);
  if (kind == QLatin1String("underfile"))
    return dir_.filePath(QStringLiteral("regular-file/") + name);
  // "proc" paths lie outside the working folder, under /proc.
  if (kind == QLatin1String("proc")) return QStringLiteral("/proc/plexwarp-monkey/") + name;
  // An unknown kind gives an empty string, the same value a cancelled dialog returns.
  return {};
}

QStringList MonkeyFiles::Saved() const {
  // Read at call time, so files the application saved earlier in the run become candidates for
  // later opens and overwrites.
  return QDir(dir_.filePath("new")).entryList(QDir::Files, QDir::Name);
}

// Replay is positional: the front entry is popped even when its kind differs, and then the cancel
// answer is used. For example, with kind "open" and front entry "save=new:a.txt", the entry is
// dropped and "open=" plus the cancel answer is logged.
QString MonkeyDialogs::Reply(const QString& kind, const std::function<QString()>& draw,
                             const QString& cancel) {
  QString value = cancel;
  const QString prefix = kind + QLatin1Char('=');
  if (!replay_.empty()) {
    if (replay_.front().startsWith(prefix)) value = replay_.front().mid(prefix.size());
    replay_.pop_front();
  } else if (random_) {
    value = draw();
  }
  given_ << prefix + value;
  return value;
}

QString MonkeyDialogs::NextModalScript(const std::function<QString()>& randomScript) {
  return Reply(QStringLiteral("modal"), randomScript, QStringLiteral("reject"));
}

QString MonkeyDialogs::OpenToken(const FileDialogRequest& request) {
  const int roll = Pick(100);
  // Roll bands: below 50 a sample suited to the title, 50–61 a bad file, 62–73 cancel, 74–81 an
  // earlier save, 82–87 any sample, and the rest a path that cannot be opened.
  if (roll < 50) {
    const QStringList suited = SuitedSamples(request.title);
    return QStringLiteral("sample:") + suited[Pick(int(suited.size()))];
  }
  if (roll < 62)
    return QStringLiteral("bad:") + files_.hostile()[Pick(int(files_.hostile().size()))];
  if (roll < 74) return QStringLiteral("cancel");
  const QStringList saved = files_.Saved();
  // With nothing saved yet, rolls 74–81 fall through to the any-sample band.
  if (roll < 82 && !saved.isEmpty()) return QStringLiteral("new:") + saved[Pick(int(saved.size()))];
  if (roll < 88)
    return QStringLiteral("sample:") + files_.samples()[Pick(int(files_.samples().size()))];
  const QString kinds[] = {QStringLiteral("missing"), QStringLiteral("underfile"),
                           QStringLiteral("proc")};
  return kinds[Pick(3)] + QStringLiteral(":x.lmk");
}

QString MonkeyDialogs::SaveToken(const FileDialogRequest& request) {
  QString suffix = request.types.empty()
                       ? QString()
                       : request.types[size_t(Pick(int(request.types.size())))].suffix();
  if (suffix.isEmpty()) suffix = QStringLiteral("txt");
  // The other half keeps the suffix's own case, so upper-case extensions are also tried.
  if (Chance(0.5)) suffix = suffix.toLower();
  const QString name = QStringLiteral("out%1.").arg(Pick(1000)) + suffix;
  const int roll = Pick(100);
  // Below 45 a fresh name, 45–54 overwrite an earlier save, 55–66 cancel, then unknown extension,
  // no extension, missing folder, file as folder and /proc.
  if (roll < 45) return QStringLiteral("new:") + name;
  const QStringList saved = files_.Saved();
  if (roll < 55 && !saved.isEmpty()) return QStringLiteral("new:") + saved[Pick(int(saved.size()))];
  if (roll < 67) return QStringLiteral("cancel");
  if (roll < 75) return QStringLiteral("new:odd%1.xyz").arg(Pick(1000));
  if (roll < 79) return QStringLiteral("new:plain%1").arg(Pick(1000));
  if (roll < 87) return QStringLiteral("missing:") + name;
  if (roll < 95) return QStringLiteral("underfile:") + name;
  return QStringLiteral("proc:") + name;
}

QString MonkeyDialogs::openFileName(QWidget*, const FileDialogRequest& request) {
  const QString token =
      Reply(QStringLiteral("open"), [&]() -> QString { return OpenToken(request); });
  // A "cancel" token becomes an empty string; all other tokens become paths.
  return token == QLatin1String("cancel") ? QString() : files_.Resolve(token);
}

QString MonkeyDialogs::saveFileName(QWidget*, const FileDialogRequest& request) {
  const QString token =
      Reply(QStringLiteral("save"), [&]() -> QString { return SaveToken(request); });
  return token == QLatin1String("cancel") ? QString() : files_.Resolve(token);
}

Answer MonkeyDialogs::question(QWidget*, const QString&, const QString&, bool withCancel) {
  const QString answer = Reply(
      QStringLiteral("question"),
      [&]() -> QString {
        // Without a cancel button only yes and no are drawn.
        const int roll = Pick(withCancel ? 3 : 2);
        return roll == 0   ? QStringLiteral("yes")
               : roll == 1 ? QStringLiteral("no")
                           : QStringLiteral("cancel");
      },
      withCancel ? QStringLiteral("cancel") : QStringLiteral("no"));
  if (answer == QLatin1String("yes")) return Answer::Yes;
  // When cancel is not allowed, any answer other than yes, including a replayed "cancel", maps to
  // No.
  if (answer == QLatin1String("no") || !withCancel) return Answer::No;
  return Answer::Cancel;
}

std::optional<QColor> MonkeyDialogs::colour(QWidget*, const QColor&, const QString&) {
  const QString answer = Reply(QStringLiteral("colour"), [&]() -> QString {
    if (Chance(0.25)) return QStringLiteral("cancel");
    // name() gives "#rrggbb", which QColor parses back at the return.
    return QColor::fromRgb(Pick(256), Pick(256), Pick(256)).name();
  });
  if (answer == QLatin1String("cancel")) return std::nullopt;
  return QColor(answer);
}

std::optional<QString> MonkeyDialogs::text(QWidget*, const QString&, const QString&,
                                           const QString&) {
  static const QStringList kTexts = {
      QStringLiteral("0"),   QStringLiteral("1"),          QStringLiteral("2.5"),
      QStringLiteral("2,5"), QStringLiteral("-1"),         QStringLiteral("abc"),
      QStringLiteral(""),    QStringLiteral("1e309"),      QStringLiteral("Monkey text"),
      QStringLiteral("NaN"), QStringLiteral("9999999999"), QStringLiteral("\u00E9t\u00E9")};
  const QString answer = Reply(QStringLiteral("text"), [&]() -> QString {
    if (Chance(0.25)) return QStringLiteral("cancel");
    // The leading quote tells a real answer from cancel, so the empty entry is logged as "text='"
    // and comes back as an empty string rather than as nullopt.
    return QStringLiteral("'") + kTexts[Pick(int(kTexts.size()))];
  });
  // Anything without the quote, including "cancel" or a mismatched replay fallback, counts as
  // cancelled.
  if (!answer.startsWith(QLatin1Char('\''))) return std::nullopt;
  return answer.mid(1);
}

bool MonkeyDialogs::printerInstalled() {
  return Reply(
             QStringLiteral("printer"),
             [&]() -> QString {
               // Reports a printer about 70% of the time.
               return Chance(0.7) ? QStringLiteral("yes") : QStringLiteral("no");
             },
             QStringLiteral("no")) == QLatin1String("yes");
}

bool MonkeyDialogs::printSetup(QWidget*, QPrinter& printer) {
  const QString token = Reply(QStringLiteral("print"), [&]() -> QString {
    const int roll = Pick(100);
    if (roll < 40) return QStringLiteral("cancel");
    if (roll < 85) return QStringLiteral("new:print%1.pdf").arg(Pick(1000));
    // Resolves under "no-such-folder", which is never created.
    return QStringLiteral("missing:print.pdf");
  });
  if (token == QLatin1String("cancel")) return false;
  // Output goes to a PDF file, so printing writes into the working folder rather than to a device.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(files_.Resolve(token));
  return true;
}

} // namespace plexwarp::monkey
