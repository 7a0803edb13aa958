// Object2D: the base of the retained 2-D objects that vector pictures are
// made of (groups, rectangles, ovals, curves, texts, line runs).
//
// Every coordinate and size is in pixels, as reals. X and Y are the object's
// anchor: the centre of a rectangle, the start of a curve, the centre of a
// text's baseline, the reference point of a group. Rotation (radians,
// positive turns clockwise on the screen, whose y axis points down) and
// Scale turn and size the object's drawing about its anchor.
//
// The accessors are deliberately not virtual: the program's grid shapes hide
// X, Y, Width and Height with versions in grid units, while copies, group
// moves and rendering work on the object seen as an Object2D and must see
// pixels. What a kind does when it is moved or turned (a curve's other
// points follow its start, a group's members follow the group) happens in
// the protected hooks below, which the setters call with the change.
//
// Objects are shared: a group holds its members by shared pointer, and one
// shape may belong to several groups at once.
#pragma once

#include "framework/color.h"

namespace rb {

class ShapeRenderer;

class Object2D {
 public:
  Object2D();
  virtual ~Object2D();
  Object2D(const Object2D&) = delete;
  Object2D& operator=(const Object2D&) = delete;

  double X() const { return x_; }
  void SetX(double x);
  double Y() const { return y_; }
  void SetY(double y);
  double Rotation() const { return rotation_; }
  void SetRotation(double radians);
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }

  // Outline: painted when Border is above 0 (the layouts use 0 or 100), in
  // BorderColor, BorderWidth pixels wide.
  double Border() const { return border_; }
  void SetBorder(double border) { border_ = border; }
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color c) { borderColor_ = c; }
  double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double width) { borderWidth_ = width; }
  // Inside (the colour of a text): painted when Fill is above 0.
  double Fill() const { return fill_; }
  void SetFill(double fill) { fill_ = fill; }
  Color FillColor() const { return fillColor_; }
  void SetFillColor(Color c) { fillColor_ = c; }

  // Hands the object to the renderer call of its kind; a plain Object2D
  // draws nothing.
  virtual void RenderTo(ShapeRenderer& renderer) const;

 protected:
  // After X or Y moved by (dx, dy).
  virtual void Moved(double dx, double dy);
  // After Rotation changed by delta radians.
  virtual void Turned(double delta);

 private:
  double x_ = 0.0;
  double y_ = 0.0;
  double rotation_ = 0.0;
  double scale_ = 1.0;
  double border_ = 100.0;
  Color borderColor_ = kBlack;
  double borderWidth_ = 1.0;
  double fill_ = 100.0;
  Color fillColor_ = kBlack;
};

}  // namespace rb
