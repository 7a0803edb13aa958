/*
 * Keeps an ordered list of shared, non-null members and carries the group's own movement and
 * rotation over to them. Methods that add or replace a member check for null, and indexed ones
 * check the range, before touching the list, so a refused call leaves it as it was. Drawing is
 * handed to the renderer's DrawGroup.
 */
#include "framework/group2d.h"

#include <algorithm>
#include <cmath>

#include "framework/exceptions.h"
#include "framework/shaperenderer.h"

namespace rb {

Group2D::Group2D() = default;

Group2D::~Group2D() = default;

// The limit is inclusive. Access passes Count() - 1, which is -1 for an empty group, so every
// index throws; Insert passes Count() to allow the end.
void Group2D::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit) throw OutOfBoundsException("Group2D index out of range");
}

const std::shared_ptr<Object2D>& Group2D::Item(int index) const {
  CheckIndex(index, Count() - 1);
  return items_[size_t(index)];
}

void Group2D::SetItem(int index, std::shared_ptr<Object2D> item) {
  if (item == nullptr) throw NilObjectException("Group2D member is nil");
  CheckIndex(index, Count() - 1);
  items_[size_t(index)] = std::move(item);
}

void Group2D::Append(std::shared_ptr<Object2D> item) {
  if (item == nullptr) throw NilObjectException("Group2D member is nil");
  items_.push_back(std::move(item));
}

void Group2D::Insert(int index, std::shared_ptr<Object2D> item) {
  if (item == nullptr) throw NilObjectException("Group2D member is nil");
  CheckIndex(index, Count());
  items_.insert(items_.begin() + index, std::move(item));
}

void Group2D::Remove(const Object2D* item) {
  // Matches by address, not by content.
  auto found = std::find_if(items_.begin(), items_.end(), [item](const auto& m) { return m.get() == item; });
  if (found != items_.end()) items_.erase(found);
}

void Group2D::Remove(int index) {
  CheckIndex(index, Count() - 1);
  items_.erase(items_.begin() + index);
}

void Group2D::RenderTo(ShapeRenderer& renderer) const { renderer.DrawGroup(*this); }

void Group2D::Moved(double dx, double dy) {
  for (const auto& item : items_) {
    item->SetX(item->X() + dx);
    item->SetY(item->Y() + dy);
  }
}

// Rotates each member's offset from the group's anchor, with delta in radians. For an anchor at
// (10, 10), a member at (15, 10) and a quarter turn, the offset (5, 0) becomes (0, 5) and the
// member moves to (10, 15).
void Group2D::Turned(double delta) {
  const double c = std::cos(delta);
  const double s = std::sin(delta);
  for (const auto& item : items_) {
    const double rx = item->X() - X();
    const double ry = item->Y() - Y();
    item->SetX(X() + rx * c - ry * s);
    item->SetY(Y() + rx * s + ry * c);
    item->SetRotation(item->Rotation() + delta);
  }
}

}  // namespace rb
