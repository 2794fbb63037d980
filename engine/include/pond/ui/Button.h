#pragma once

#include "pond/base/Color.h"
#include "pond/ui/Widget.h"

#include <string>

namespace pond {
class Label;
}

namespace pond::ui {

// A push button of up to three sprite-frame images: normal, pressed (while highlighted) and
// disabled (a greyed normal image when there is none), with an optional title.
class Button : public Widget {
    friend Creator;

public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    // Frame names from the sprite-frame cache; an empty name leaves that image out.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& frameName);
    void loadTexturePressed(const std::string& frameName);
    void loadTextureDisabled(const std::string& frameName);

    // Nine-slice images stretch to a size set with setContentSize; plain ones keep the normal
    // image's size.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setContentSize(const Size& size) override;

    // The title, centred on the button, in a TrueType font.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleLabel() const { return title_; }

    static constexpr Color3B kGreyedOut{128, 128, 128};

protected:
    Button() = default;
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void onEnabledChanged() override { showState(); }
    void onHighlightChanged() override { showState(); }

    // Children that draw the images; null when the image is absent.
    Node* normalRenderer_ = nullptr;
    Node* pressedRenderer_ = nullptr;
    Node* disabledRenderer_ = nullptr;

private:
    void rebuildRenderers();
    void layout();
    void showState();
    Label* title();

    std::string normalName_, pressedName_, disabledName_;
    bool scale9_ = false;
    Rect capInsets_;
    Size customSize_;
    bool hasCustomSize_ = false;
    Label* title_ = nullptr;
};

} // namespace pond::ui
