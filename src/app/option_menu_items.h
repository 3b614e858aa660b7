#pragma once
// The radio items of an analysis option in the Options menu. Each item holds the catalogue code
// of its value as its data; these templates are the only place that reads or writes that data,
// so the menus deal in the option's values alone.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <optional>

#include "analysis/analysis_options.h"

namespace plexwarp {

// A radio group in menu with an item for each value of the option, in the catalogue's order and
// with its captions.
template <typename E> QActionGroup* OptionGroup(QMenu* menu, QObject* owner) {
  auto* group = new QActionGroup(owner);
  for (const OptionChoice<E>& choice : Choices<E>()) {
    QAction* item = menu->addAction(QString::fromUtf8(choice.label));
    item->setCheckable(true);
    item->setData(choice.code());
    group->addAction(item);
  }
  return group;
}

// The value of an item of such a group (none for any other item).
template <typename E> std::optional<E> OptionOfItem(const QAction& item) {
  bool isNumber = false;
  const int code = item.data().toInt(&isNumber);
  return isNumber ? OptionOfCode<E>(code) : std::nullopt;
}

// The item of a value in the group, or null.
template <typename E> QAction* ItemOfOption(const QActionGroup& group, E value) {
  for (QAction* item : group.actions())
    if (OptionOfItem<E>(*item) == value) return item;
  return nullptr;
}

// Calls chosen(value) whenever the user chooses an item of the group.
template <typename E, typename F>
void OnOptionChosen(QActionGroup* group, QObject* context, F chosen) {
  QObject::connect(group, &QActionGroup::triggered, context, [chosen](QAction* item) {
    if (const std::optional<E> value = OptionOfItem<E>(*item)) chosen(*value);
  });
}

// Checks the item of the value and no other.
template <typename E> void CheckOption(QActionGroup* group, E value) {
  for (QAction* item : group->actions())
    item->setChecked(OptionOfItem<E>(*item) == value);
}

} // namespace plexwarp
