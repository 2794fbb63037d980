/*
 * Reads label and scroll view settings from JSON. Each enum decoder hands a constant table of
 * upper-case words to Named, which compares them exactly and returns the given fallback for an
 * unlisted word or a value that is no string. The font configuration is assembled member by member
 * through the string and float decoders, with missing members passed on as null.
 */
#include "serialization/JsonDeserializer.h"

#include "serialization/JsonAccess.h"

namespace serialization {

template <>
pond::TTFConfig JsonDeserializer<pond::TTFConfig>::deserialize(const rapidjson::Value& value) {
    // Everything but the font and its size keeps the engine's defaults: dynamic glyphs, no
    // custom glyphs, no distance field, no outline.
    pond::TTFConfig config;
    config.fontFilePath =
        JsonDeserializer<std::string>::deserialize(MemberOrNull(value, "fontFilePath"));
    // Assigned even when the member is missing, so a document without a numeric fontSize gives
    // size 0, not the engine's default.
    config.fontSize = JsonDeserializer<float>::deserialize(MemberOrNull(value, "fontSize"));
    return config;
}

template <>
pond::TextHAlignment
JsonDeserializer<pond::TextHAlignment>::deserialize(const rapidjson::Value& value) {
    using A = pond::TextHAlignment;
    static constexpr std::pair<std::string_view, A> kNames[] = {{"LEFT", A::Left},
                                                                {"RIGHT", A::Right}};
    // The centre has no word of its own in the table: "CENTER", "left" in lower case and null all
    // end here.
    return Named(value, kNames, A::Center);
}

template <>
pond::TextVAlignment
JsonDeserializer<pond::TextVAlignment>::deserialize(const rapidjson::Value& value) {
    using A = pond::TextVAlignment;
    static constexpr std::pair<std::string_view, A> kNames[] = {{"TOP", A::Top},
                                                                {"BOTTOM", A::Bottom}};
    return Named(value, kNames, A::Center);
}

template <>
pond::Label::Overflow
JsonDeserializer<pond::Label::Overflow>::deserialize(const rapidjson::Value& value) {
    using O = pond::Label::Overflow;
    static constexpr std::pair<std::string_view, O> kNames[] = {{"NONE", O::None},
                                                                {"CLAMP", O::Clamp},
                                                                {"SHRINK", O::Shrink},
                                                                {"RESIZE_HEIGHT", O::ResizeHeight}};
    // "NONE" is listed although it equals the fallback, so removing it would change no result.
    return Named(value, kNames, O::None);
}

template <>
pond::ui::ScrollView::Direction
JsonDeserializer<pond::ui::ScrollView::Direction>::deserialize(const rapidjson::Value& value) {
    using D = pond::ui::ScrollView::Direction;
    static constexpr std::pair<std::string_view, D> kNames[] = {{"NONE", D::None},
                                                                {"VERTICAL", D::Vertical},
                                                                {"HORIZONTAL", D::Horizontal},
                                                                {"BOTH", D::Both}};
    return Named(value, kNames, D::None);
}

} // namespace serialization
