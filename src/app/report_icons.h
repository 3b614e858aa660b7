#pragma once
// The tool-button icons of the report window: the desktop theme's icon where the theme has one,
// otherwise a small drawing, so that every button shows what it does on any desktop. The drawings
// are painted in the colours of the current palette, dark ink on a light style, light on a dark.
#include <QIcon>
#include <QString>

namespace plexwarp {

// themeName is the freedesktop icon name ("format-text-bold"); drawing names the fallback:
// open, save, copy, paste, cut, undo, redo, bold, italic, underline, strike, subscript,
// superscript, picture, special, bullets, numbers, textcolour, background, left, centre, right,
// link, indentmore, indentless.
QIcon ToolIcon(const QString& themeName, const QString& drawing);

} // namespace plexwarp
