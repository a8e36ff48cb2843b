// What a fruit tells the game when it is popped.
#pragma once

namespace Games::FruitSlice {

class IFruitSliceController {
 public:
  virtual ~IFruitSliceController() = default;
  virtual void FruitCutted() = 0;
};

}  // namespace Games::FruitSlice
