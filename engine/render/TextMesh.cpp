#include "engine/render/TextMesh.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"

namespace engine {

Vec2 TextMesh::BlockCorner(const Vec2& size) const {
    // The factors say where the block sits in free space (x from the left, y from the bottom); the
    // origin is the matching point of the block itself.
    const Vec2 f = AlignmentFactors(alignment);
    return {-f.x * size.x, -f.y * size.y};
}

void TextMesh::RefreshText() {
    if (textKey.empty() || _textGeneration == Localization::Generation()) return;
    text = Localization::Text(textKey);
    _textGeneration = Localization::Generation();
}

static const auto registration = RegisterComponent<TextMesh>("TextMesh")
                                     .Field("text", &TextMesh::text)
                                     .Field("characterHeight", &TextMesh::characterHeight)
                                     .Field("color", &TextMesh::color)
                                     .Field("alignment", &TextMesh::alignment)
                                     .Field("wrapWidth", &TextMesh::wrapWidth)
                                     .Field("glow", &TextMesh::glow)
                                     .Field("textKey", &TextMesh::textKey);

}  // namespace engine
