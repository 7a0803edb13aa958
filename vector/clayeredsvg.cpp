/*
 * Builds a page from several stripe stacks, with this object as layer 0 and layers_ holding the
 * rest, one index lower. Grid, font, width, renderer flag and clearing go to the base first and
 * then to each further layer, so one selection rectangle cuts them all alike. activeLayers_ has an
 * entry for this object too and so is one longer than layers_.
 */
#include "vector/clayeredsvg.h"

#include "framework/exceptions.h"
#include "framework/group2d.h"
#include "framework/scheduler.h"

CLayeredSVG::CLayeredSVG() = default;

CLayeredSVG::~CLayeredSVG() = default;

int CLayeredSVG::Count() const { return int(layers_.size()) + 1; }

void CLayeredSVG::CheckLayer(int i) const {
  if (i < 0 || i >= Count()) throw rb::OutOfBoundsException("CLayeredSVG layer index out of range");
}

void CLayeredSVG::SetCount(int layers) {
  if (layers < 1) layers = 1;
  while (Count() < layers) {
    auto layer = std::make_unique<CStripedVG>();
    layer->SetUseOldRenderer(UseOldRenderer());
    layer->SetWidth(Width());
    // withFont_ tells which grid call came last, so a layer added later takes the same route as
    // the older ones.
    if (withFont_)
      layer->SetXYgridWithFont(TextFont(), TextSize(), Bold(), Italic(), Underline());
    else
      layer->SetXYgrid(Xgrid(), Ygrid());
    layers_.push_back(std::move(layer));
    activeLayers_.push_back(true);
    rb::YieldToScheduler();
  }
  if (Count() > layers) {
    // Dropped layers are destroyed, which ends references got from NthLayer. Going from 4 to 2
    // leaves one entry in layers_ and two flags.
    layers_.resize(size_t(layers - 1));
    activeLayers_.resize(size_t(layers));
  }
}

CStripedVG& CLayeredSVG::NthLayer(int i) {
  CheckLayer(i);
  // Layer 0 is still this whole object: an overridden call through the reference, such as Clear,
  // reaches every layer.
  return i == 0 ? *this : *layers_[size_t(i - 1)];
}

// An inactive layer is only left out of GetSelection; it keeps its shapes and still follows grid
// and width changes.
void CLayeredSVG::SetActive(int layer, bool active) {
  CheckLayer(layer);
  activeLayers_[size_t(layer)] = active;
}

bool CLayeredSVG::Active(int layer) const {
  CheckLayer(layer);
  return activeLayers_[size_t(layer)];
}

std::shared_ptr<rb::Group2D> CLayeredSVG::GetSelection(int col, int row, int ncols, int nrows) const {
  // With layer 0 inactive, an empty group takes its place so that the others have something to be
  // appended to.
  auto result = activeLayers_[0] ? CStripedVG::GetSelection(col, row, ncols, nrows) : std::make_shared<rb::Group2D>();
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (activeLayers_[i + 1]) result->Append(layers_[i]->GetSelection(col, row, ncols, nrows));
    rb::YieldToScheduler();
  }
  return result;
}

void CLayeredSVG::SetXYgrid(double x, double y) {
  CStripedVG::SetXYgrid(x, y);
  for (const auto& layer : layers_) {
    layer->SetXYgrid(x, y);
    rb::YieldToScheduler();
  }
  withFont_ = false;
}

void CLayeredSVG::SetXYgridWithFont(const std::string& font, double size, bool bold, bool italic, bool underline) {
  CStripedVG::SetXYgridWithFont(font, size, bold, italic, underline);
  for (const auto& layer : layers_) {
    layer->SetXYgridWithFont(font, size, bold, italic, underline);
    rb::YieldToScheduler();
  }
  withFont_ = true;
}

void CLayeredSVG::SetWidth(int columns) {
  CStripedVG::SetWidth(columns);
  for (const auto& layer : layers_) {
    layer->SetWidth(columns);
    rb::YieldToScheduler();
  }
}

void CLayeredSVG::Clear() {
  CStripedVG::Clear();
  for (const auto& layer : layers_) {
    layer->Clear();
    rb::YieldToScheduler();
  }
}

void CLayeredSVG::SetUseOldRenderer(bool on) {
  CStripedVG::SetUseOldRenderer(on);
  for (const auto& layer : layers_) {
    layer->SetUseOldRenderer(on);
    rb::YieldToScheduler();
  }
}
