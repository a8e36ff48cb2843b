// One line group of the credits: a category heading, a post (role) or a post's members, with an
// optional background that widens to its text.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
class SpriteRenderer;
}  // namespace engine

namespace Common::AuthorsList {

enum class LabelType { Category = 0, Post = 1, Members = 2 };

class AuthorsLabel : public engine::Component {
 public:
  engine::TextLabel* _label = nullptr;
  engine::SpriteRenderer* _bg = nullptr;
  float _bgDeltaSizeX = 1.5f;

  LabelType labelType() const { return _type; }
  void Init(LabelType type, const std::string& text);
  // The rendered text height (0 without a label).
  float GetHeight() const;
  // Fits the background's width to the text, its height unchanged.
  void Refresh();

 private:
  LabelType _type = LabelType::Category;
};

}  // namespace Common::AuthorsList
