// The browser version writes no PNG: the picture library is not built for it.
#include <stdexcept>

#include "editor/growth_pictures.h"

namespace editor {

std::string GenerationPng(const core::LifeForm&, const PictureOptions&, std::optional<int>) {
  throw std::runtime_error("the browser version makes no PNG pictures");
}

}  // namespace editor
