// A Graphics that logs what it is asked to draw, for checking geometry and
// colours call by call. Text metrics are fixed (every character 6 pixels
// wide, ascent 11, height 14) unless a test sets its own, so the expected
// positions can be worked out by hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics.h"
#include "framework/rbstring.h"

struct DrawCall {
  std::string op;                      // "line", "rect", "fill", "clear", "invert", "hilite", "text"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; rectangles: x, y, w, h
  rb::Color color;
  int pen = 1;
  std::string text;
  bool underline = false;
};

class RecordingGraphics : public rb::Graphics {
 public:
  std::vector<DrawCall> calls;
  int ascent = 11;
  int textHeight = 14;
  int charWidth = 6;
  int surfaceWidth = 0;  // the surface's size as reported; nothing is kept
  int surfaceHeight = 0;
  // When set, measures text instead of charWidth x characters.
  std::function<int(std::string_view)> measure;

  int Width() const override { return surfaceWidth; }
  int Height() const override { return surfaceHeight; }
  int TextAscent() const override { return ascent; }
  int TextHeight() const override { return textHeight; }
  double StringWidth(std::string_view s) const override { return measure ? measure(s) : charWidth * rb::Len(s); }

  void DrawLine(int x1, int y1, int x2, int y2) override { Log("line", x1, y1, x2, y2); }
  void DrawRect(int x, int y, int w, int h) override { Log("rect", x, y, w, h); }
  void FillRect(int x, int y, int w, int h) override { Log("fill", x, y, w, h); }
  void ClearRect(int x, int y, int w, int h) override { Log("clear", x, y, w, h); }
  void InvertRect(int x, int y, int w, int h) override { Log("invert", x, y, w, h); }
  void HiliteRect(int x, int y, int w, int h) override { Log("hilite", x, y, w, h); }
  void DrawPicture(const rb::Picture&, int x, int y) override { Log("picture", x, y, 0, 0); }
  void DrawString(std::string_view s, int x, int y) override {
    Log("text", x, y, 0, 0);
    calls.back().text = std::string(s);
  }

  std::vector<DrawCall> Only(std::string_view op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls) {
      if (c.op == op) {
        out.push_back(c);
      }
    }
    return out;
  }

 private:
  void Log(const char* op, int a, int b, int c, int d) {
    DrawCall call;
    call.op = op;
    call.x1 = a;
    call.y1 = b;
    call.x2 = c;
    call.y2 = d;
    call.color = ForeColor();
    call.pen = PenWidth();
    call.underline = Underline();
    calls.push_back(call);
  }
};
