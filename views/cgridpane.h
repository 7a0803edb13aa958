// CGridPane: a canvas whose content is a grid of cells (the text columns and
// rows of one font), painted by the window that holds it.
//
// The pane keeps its scroll position in cells, fits itself to whole cells
// inside a base control, keeps its scrollbars in step, paints through an
// off-screen picture of the visible cells, lets its owner draw highlights by
// inversion straight on the canvas after the content, turns clicks into
// cell coordinates, and prints row ranges at a scale. The owner supplies all
// content through the On... handlers; the pane knows only the content's
// size in cells (the paper size), the font and where it is scrolled to.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/canvas.h"
#include "views/cgriddrawtool.h"
#include "views/scrollinterfaces.h"

namespace rb {
class Picture;
}

class CGridPane : public rb::Canvas, public XYScrollInterface {
 public:
  CGridPane(rb::Window* window, const std::string& name, int left, int top, int width, int height);
  ~CGridPane() override;

  // Handlers of the owner. Paint and PaintHilite get the tool and the
  // visible block: first column x, first row y, w columns and h rows.
  std::function<void()> OnInitializeLocal;
  std::function<void(CDrawTool& tool, int x, int y, int w, int h)> OnPaint;
  std::function<void(CDrawTool& tool, int x, int y, int w, int h)> OnPaintHilite;
  // Inside Update, before the cell counts and bars: set the paper size here.
  std::function<void()> OnUpdate;
  // A click at column x, row y of the whole content (fractions kept).
  std::function<bool(double x, double y)> OnMouseDown;

  // Set-up, then Initialize once.
  void Initialize();
  void SetScrollBar(SyncScrollbarInterface* h, SyncScrollbarInterface* v);
  // Content size in cells; takes effect at the next Update.
  void SetPaperSize(int columns, int rows);
  // The cell comes from a font from now on.
  void SetFont(const std::string& name, int size);
  // A fixed cell size in pixels, whatever the font, until the next SetFont.
  void SetGridSize(int w, int h);
  void SetBasePane(rb::Control* control) { basePane = control; }
  void SetColorDepth(int d) { colorDepth = d; }
  void SetLineWidth(double w);
  void calcElemSize();
  void GetGridSize(double& w, double& h) const;
  int getTextSize() const;

  // Refits to the base pane, syncs the bars, repaints when needed.
  void Update(bool force);
  // Redraws the highlights at once on the canvas at the present position:
  // called before and after a selection change, it moves the highlight
  // without repainting the content.
  void PaintHilite();
  // The picture of the visible cells; null when it cannot be made.
  std::unique_ptr<rb::Picture> createOffscreen();

  // XYScrollInterface, in cells.
  void SetXposition(int pos) override;
  void SetYposition(int pos) override;
  int GetXposition() override { return int(xOffset); }
  int GetYposition() override { return int(yOffset); }
  int GetXsize() override { return paperSizeX; }
  int GetYsize() override { return paperSizeY; }
  int GetViewXsize() override { return int(sizeX); }
  int GetViewYsize() override { return int(sizeY); }

  // Printing. The page arithmetic is in cells of the current cell size.
  void SetPrintPageSize(int w, int h);
  int GetPrintPaperX() const;
  int GetPrintPaperY() const;
  // Pages across and down the paper; 0 when a page holds no cell.
  void GetPageCount(int& across, int& down) const;
  void SetScale(double s);
  // While held (a print run at another scale or width), screen paints wait
  // and the pane repaints once the last hold is released; meanwhile it
  // shows what it showed as the hold began. A printed page
  // holds the screen too: its drawing yields, and a screen paint between
  // its rows would take the drawing tool away from the page.
  void HoldScreen(bool hold);
  // Rows print on whole cells of the page: the top of the first whole row
  // under y whose texts stay below y (a glyph of the full ascent reaches one
  // pixel above its cell, see CellArea).
  int PrintRowTop(int y) const;
  // Prints rows firstRow to lastRow with their top-left cell at (x, y) of
  // g, the origin taken in whole cells, the fraction dropped: at y itself
  // when PrintRowTop gave it. The page shows those rows and columns and
  // nothing more: what the owner draws beyond them (a line going on to the
  // next page) is clipped at their edges, which leave room for the texts of
  // the first and last row (glyph tops above, descenders below) within the
  // page. The owner draws the texts of these rows only.
  void Print(rb::Graphics* g, int x, int y, int firstRow, int lastRow);
  // Prints the page-th block of rows-per-page rows (0-based) at (x, y).
  void Print(rb::Graphics* g, int page, int x, int y);

  void Event_Paint(rb::Graphics* g) override;
  bool Event_MouseDown(int x, int y) override;

  CGridDrawTool& DrawTool() { return drawTool; }
  CGridDrawTool& HiliteDrawTool() { return hiliteDrawTool; }

 private:
  // Moves the view to column x, row y: the canvas's pixels move when the
  // distance is a whole number of pixels both ways, else it repaints.
  void ScrollTo(double x, double y);
  void PrintRows(rb::Graphics* g, int x, int y, int firstRow, int rowCount);

  std::string fontName;
  int textSize = 0;
  double elemSizeX = 1.0;
  double elemSizeY = 1.0;
  CGridDrawTool drawTool;
  double xOffset = 0.0;
  double yOffset = 0.0;
  int colorDepth = 32;
  double sizeX = 0.0;
  double sizeY = 0.0;
  CGridDrawTool hiliteDrawTool;
  int paperSizeX = 0;
  int paperSizeY = 0;
  SyncScrollbarInterface* hScroll = nullptr;
  SyncScrollbarInterface* vScroll = nullptr;
  rb::Control* basePane = nullptr;
  int printWidth = 0;
  int printHeight = 0;
  bool calcByFont = false;
  double m_scale = 1.0;
  int screenHolds = 0;
  bool paintWaiting = false;
  // The screen as the holds began, painted while they last.
  std::unique_ptr<rb::Picture> heldScreen;
};
