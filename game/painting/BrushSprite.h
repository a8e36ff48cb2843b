// The brush every painting scene stamps with: a white disc whose edge fades out, one world unit
// across at scale 1, tinted by the chosen colour.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"

namespace GameMechanicsStorage::NewShapeColoring {

constexpr int kBrushSpriteSide = 128;
constexpr float kBrushSoftEdge = 0.12f;  // share of the radius over which the edge fades

std::shared_ptr<engine::Sprite> MakeBrushSprite();

}  // namespace GameMechanicsStorage::NewShapeColoring
