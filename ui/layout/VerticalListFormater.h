// Stacks labels downwards from local y 0, each its rendered height plus a gap below the one
// above; labels without text take no room.
#pragma once
#include <vector>

#include "engine/text/TextLabel.h"
#include "ui/layout/AbstractTextFormater.h"

namespace Common::Formating::Text {

class VerticalListFormater : public AbstractTextFormater {
 public:
  float _offset = 0;
  std::vector<engine::TextLabel*> _list;  // top first

  // Signed height of the last layout: zero or negative.
  float Height() const { return _height; }

 protected:
  void Rebuild() override;

 private:
  float _height = 0;
};

}  // namespace Common::Formating::Text
