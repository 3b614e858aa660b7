#pragma once
// An ordered list that owns its items (destroying the list destroys the items).
#include <memory>
#include <type_traits>
#include <vector>

namespace plexwarp {

template <class T> class TOwningList {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  // 0-based position, as list positions are counted everywhere in the program.
  T& operator[](int k) { return *items_[static_cast<size_t>(k)]; }
  const T& operator[](int k) const { return *items_[static_cast<size_t>(k)]; }
  T& Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  void Clear() { items_.clear(); }
  void Reserve(int n) { items_.reserve(static_cast<size_t>(n)); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<std::unique_ptr<T>> items_;
};

// The lists' CopyTo: creates `other` when absent, removes its items, appends deep copies.
template <class List> void CopyListTo(const List& self, std::unique_ptr<List>& other) {
  if (!other) other = std::make_unique<List>();
  other->Clear();
  using Item = std::remove_cvref_t<decltype(self[0])>;
  for (const auto& item : self) {
    std::unique_ptr<Item> copy;
    item->CopyTo(copy);
    other->Add(std::move(copy));
  }
}

} // namespace plexwarp
