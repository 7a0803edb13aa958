// Group2D: an ordered group of 2-D objects, drawn first to last.
//
// Members keep their own coordinates: appending moves nothing. Setting the
// group's X or Y moves every member by the change; setting its Rotation
// turns every member's position about the group's (X, Y) by the change and
// adds the change to the member's own Rotation, so a nested group turns its
// own members in turn. The group's Scale sizes the drawing of its members
// about its anchor.
#pragma once

#include <memory>
#include <vector>

#include "framework/object2d.h"

namespace rb {

class Group2D : public Object2D {
 public:
  Group2D();
  ~Group2D() override;

  int Count() const { return int(items_.size()); }
  // Member `index`, counted from 0; OutOfBoundsException outside 0..Count-1.
  const std::shared_ptr<Object2D>& Item(int index) const;
  // Replaces member `index`; OutOfBoundsException outside 0..Count-1.
  void SetItem(int index, std::shared_ptr<Object2D> item);
  // A null item raises NilObjectException and changes nothing.
  void Append(std::shared_ptr<Object2D> item);
  // Inserts before member `index` (Count appends); OutOfBoundsException
  // outside 0..Count.
  void Insert(int index, std::shared_ptr<Object2D> item);
  // Removes the first occurrence of `item`; nothing when it is no member.
  void Remove(const Object2D* item);
  // OutOfBoundsException outside 0..Count-1.
  void Remove(int index);

  void RenderTo(ShapeRenderer& renderer) const override;

 protected:
  void Moved(double dx, double dy) override;
  void Turned(double delta) override;

 private:
  void CheckIndex(int index, int limit) const;

  std::vector<std::shared_ptr<Object2D>> items_;
};

}  // namespace rb
