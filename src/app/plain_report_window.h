#pragma once
// A plain-text report window, used only in builds without the rich-text report window
// (report_window.h): the report's lines with their headings, read-only, hidden on close.
#if !__has_include("app/report_window.h")
#include <QString>
#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace plexwarp {

// No Q_OBJECT here: moc would not know whether this class exists.
class TlmkLstF : public QWidget {
public:
  explicit TlmkLstF(QWidget* parent = nullptr);
  void Setup(const QString& n, const QString& v, const QString& cy, int hc);
  void Initialize();
  void add(const std::string& s);
  QString text() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPlainTextEdit* editor_;
  QString programName_, progVersion_, copyYear_;
  int helpContext_ = 0;
};

} // namespace plexwarp
#endif
