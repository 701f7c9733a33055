/*
 * Passes a text component to the painter together with its tinted colour, and gives its settings
 * and their enum names to field visitors.
 */
#include "engine/ui/UiText.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

namespace {
// The numbers must match the enumerators' values in UiText.h: reordering an enum without its table
// would attach the wrong names, such as "Left" to Center.
constexpr EnumEntry kHorizontal[] = {{0, "Left"}, {1, "Center"}, {2, "Right"}};
constexpr EnumEntry kVertical[] = {{0, "Top"}, {1, "Middle"}, {2, "Bottom"}};
constexpr EnumEntry kOverflow[] = {{0, "Overflow"}, {1, "Truncate"}};
} // namespace

std::span<const EnumEntry> EnumEntries(UiHorizontalAlign) { return kHorizontal; }
std::span<const EnumEntry> EnumEntries(UiVerticalAlign) { return kVertical; }
std::span<const EnumEntry> EnumEntries(UiTextOverflow) { return kOverflow; }

void UiText::Paint(UiPainter& painter, const UiRect& rect, float pixelScale, float alpha) {
  if (!text.empty()) painter.Text(*this, rect, pixelScale, Tinted(alpha));
}

void UiText::VisitFields(FieldVisitor& v) {
  UiGraphic::VisitFields(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("horizontalAlign", horizontalAlign);
  v.Field("verticalAlign", verticalAlign);
  v.Field("wrap", wrap);
  v.Field("overflow", overflow);
}

} // namespace Engine
