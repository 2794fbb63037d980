/*
 * Puts a dialog's sprite sheets into the shared frame cache before building its document, because
 * nodes in the document ask for their frames by name while they are being built.
 */
#include "ui/DialogDocument.h"

#include "ui/DocumentClasses.h"

#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/scene/Node.h>

namespace ui {

pond::Node* LoadDialogDocument(const char* const document,
                               const std::span<const char* const> sheets) {
    for (const char* const sheet : sheets)
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    pond::Node* const root = LoadDocument(document);
    if (root != nullptr) root->setContentSize(pond::Director::getInstance().getWinSize());
    return root;
}

} // namespace ui
