#pragma once

#include "ui/Dialog.h"

#include <functional>

namespace ui {

// Celebrates a rank reached during the results' tally: the new rank's name and frog, the reward
// already credited, a turning glow and six trumpets sliding in, each puffing its effect. The
// player closes it with its button, Enter or Back.
class NewRankDialog : public Dialog {
    friend pond::Creator;

public:
    using CloseCallback = std::function<void(NewRankDialog* dialog)>;

    static constexpr const char* kDocument = "new_rank_dialog.json";
    static constexpr const char* kTrumpetEffect = "particles/trumpet.plist";

    // `completedRank` is the rank just completed; the dialog shows the one after it. Null when
    // the document cannot be built.
    static NewRankDialog* create(int completedRank);

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    void close(); // shrinks away, then tells the close callback; later calls do nothing

    void onEnter() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    NewRankDialog() = default;
    bool init(int completedRank); // builds the document, then initWithRank
    bool initWithRank(int completedRank);

private:
    void slideTrumpets();

    CloseCallback closeCallback_;
    pond::Node* window_ = nullptr;
};

} // namespace ui
