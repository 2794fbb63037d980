#include "DataFiles.h"

#include "base/TreeUtils.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"
#include "game/GameplayConfig.h"
#include "l10n/LocalizationManager.h"
#include "scenes/Course.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/platform/FileUtils.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>

#include <SDL_ttf.h>
#include <fmt/args.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every text a label of a document can show, laid out in each language's font at the label's
// own size: it fits the label's box (or, without one, its parent's), never by shrinking, so that
// all labels of a role keep one size in every language.

// Texts the game's code puts into labels, by document and label ("sound/text": the label "text"
// under the node "sound"). Keys are looked up in the language's table, samples are shown as they
// are: the widest values a player meets.
struct CodeTexts {
    const char* document;
    const char* label;
    std::vector<std::string> keys;
    std::vector<std::string> samples;
    float wrapWidth = 0.f; // > 0: the code wraps the label at this width, growing it to fit
    int maxLines = 1;      // lines allowed at that width
    int number = 8888;     // what the code fills into a key's "{name}": the widest, unless known
};

std::vector<std::string> rankKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, text] : datafiles::loadTable(datafiles::stringsPath("en")).entries)
        if (key.rfind("rank_", 0) == 0 && key != "rank_label") keys.push_back(key);
    return keys;
}

const std::vector<CodeTexts>& codeTexts() {
    static const std::vector<CodeTexts> texts = {
        {"main_menu.json", "rank", rankKeys(), {}},
        {"main_menu.json", "bestScore", {}, {"8888888"}},
        {"main_menu.json", "frogbucks", {}, {"888888"}},
        {"main_menu.json", "experience", {}, {"88888 / 88888"}},
        {"game_ui.json", "timer", {}, {"88.88"}},
        {"game_ui.json", "distance", {}, {"8888"}},
        {"game_ui.json", "frogs", {}, {"888"}},
        {"game_ui.json", "frogbucks", {}, {"888x2"}},
        {"game_ui.json", "frogbucksBalance", {}, {"888888"}},
        {"new_rank_dialog.json", "rank", rankKeys(), {}},
        {"pause_dialog.json", "sound/text", {"sound_on", "sound_off"}, {}},
        {"pause_dialog.json", "music/text", {"music_on", "music_off"}, {}},
        {"results_dialog.json", "rank", rankKeys(), {}},
        {"revive_dialog.json", "coins/text", {"free"}, {"888"}},
        {.document = "revive_dialog.json",
         .label = "out_of_time",
         .keys = {"out_of_time_offer"},
         .samples = {},
         .wrapWidth = 0.f,
         .maxLines = 1,
         .number = game::GameplayConfig::Get<int>("reviveTime")},
        {"results_dialog.json", "experience", {}, {"88888 / 88888"}},
        {"results_dialog.json", "frogbucksBalance", {}, {"888888"}},
        {"settings_dialog.json", "lbl_sound", {"sound_on", "sound_off"}, {}},
        {"settings_dialog.json", "lbl_music", {"music_on", "music_off"}, {}},
        {"simple_messagebox.json",
         "header",
         {"quit_dialog_header", "rate_header", "thanks_header"},
         {}},
        {"simple_messagebox.json",
         "window/text",
         {"quit_dialog_text", "rate_us", "thanks_for_watching"},
         {},
         500.f,
         4},
        {"simple_messagebox.json", "ok/text", {"yes", "rate", "ok"}, {}, 300.f, 1},
        {"simple_messagebox.json", "cancel/text", {"no"}, {}, 300.f, 1},
        // The credits scroll: their text may run as long as it needs at the scroll's width.
        {"credits_dialog.json", "scroll/text", {"credits_text"}, {}, 590.f, 40},
        // The tutorial's bubbles grow around their texts; the hints sit under them.
        {"tutorial.json", "container1/text", {"tutorial_page1"}, {}, 380.f, 7},
        {"tutorial.json", "container2/text", {"tutorial_page2"}, {}, 380.f, 7},
        {"tutorial.json", "container1/hint", {"tutorial_next"}, {}, 300.f, 1},
        {"tutorial.json", "container2/hint", {"tutorial_done"}, {}, 300.f, 1},
    };
    return texts;
}

// Any "{name}" of a text filled with a number, as the code fills it.
std::string filled(const std::string& text, int number = 8888) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& name : datafiles::placeholders(text))
        arguments.push_back(fmt::arg(name.c_str(), number));
    try {
        return fmt::vformat(text, arguments);
    } catch (const fmt::format_error&) {
        return text; // the string tables' own test reports it
    }
}

// One text to lay out: where it comes from, for the report.
struct Shown {
    std::string key; // the string table's key, or "" for a sample or a document's own text
    std::string text;
};

// A label of a document as its text describes it.
struct DocumentLabel {
    std::string path; // names of its named ancestors and its own, joined by "/"
    std::string key;  // its "$" text key, or ""
};

// The labels of a document, each renamed "fit:N" so that it can be found in the built tree.
struct MarkedDocument {
    std::string text;
    std::vector<DocumentLabel> labels;
};

void markLabels(rapidjson::Value& value, const std::string& path, rapidjson::Document& document,
                std::vector<DocumentLabel>& labels) {
    if (value.IsArray()) {
        for (auto& element : value.GetArray())
            markLabels(element, path, document, labels);
        return;
    }
    if (!value.IsObject()) return;
    std::string here = path;
    if (value.HasMember("name") && value["name"].IsString())
        here += (here.empty() ? "" : "/") + std::string(value["name"].GetString());
    for (auto& member : value.GetObject())
        markLabels(member.value, here, document, labels);
    if (!value.HasMember("__class") || !value["__class"].IsString() ||
        std::string(value["__class"].GetString()) != "pond::Label") {
        return;
    }
    std::string key;
    if (value.HasMember("string") && value["string"].IsString()) {
        const std::string text = value["string"].GetString();
        if (text.size() > 1 && text.front() == '$') key = text.substr(1);
    }
    labels.push_back({here, key});
    const std::string mark = "fit:" + std::to_string(labels.size() - 1);
    value.RemoveMember("name");
    value.AddMember("name", rapidjson::Value(mark.c_str(), document.GetAllocator()),
                    document.GetAllocator());
}

MarkedDocument markedDocument(const fs::path& path) {
    rapidjson::Document document;
    const std::string text = datafiles::readText(path).value_or("");
    if (!serialization::ParseDocument(document, text.c_str())) return {};
    MarkedDocument marked;
    markLabels(document, "", document, marked.labels);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    marked.text = buffer.GetString();
    return marked;
}

// Scene documents: every JSON file of the data folder but the tables, the tuning and the map.
std::vector<fs::path> sceneDocuments() {
    std::vector<fs::path> documents;
    for (const auto& entry : fs::directory_iterator(datafiles::dataDir())) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() == ".json" &&
            path.filename() != "gameplay_config.json")
            documents.push_back(path);
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

bool endsWithPath(const std::string& path, const std::string& suffix) {
    return path == suffix || (path.size() > suffix.size() && path.ends_with(suffix) &&
                              path[path.size() - suffix.size() - 1] == '/');
}

const CodeTexts* codeTextsFor(const std::string& document, const std::string& path) {
    for (const CodeTexts& texts : codeTexts())
        if (texts.document == document && endsWithPath(path, texts.label)) return &texts;
    return nullptr;
}

// The fonts labels draw in, opened once, to ask which glyphs they have.
class FontFiles {
public:
    FontFiles() { ready_ = TTF_WasInit() || TTF_Init() == 0; }
    ~FontFiles() {
        for (const auto& [file, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;

    // The code points of `text` that `file` has no glyph for (spaces aside).
    std::string missing(const std::string& file, const std::string& text) {
        auto [at, added] = fonts_.try_emplace(file, nullptr);
        if (added && ready_) at->second = TTF_OpenFont(datafiles::fontPath(file).c_str(), 20);
        std::string points;
        for (const char32_t point : datafiles::codePoints(text).value_or(std::vector<char32_t>{}))
            if (point != U' ' && !(at->second && TTF_GlyphIsProvided32(at->second, point)))
                points += fmt::format(" U+{:04X}", static_cast<std::uint32_t>(point));
        return points;
    }

private:
    bool ready_ = false;
    std::map<std::string, TTF_Font*> fonts_;
};

// The Latin face every language shares, for digits and Latin words.
std::string latinFace() {
    const auto shared = datafiles::loadTable(datafiles::dataDir() / "l10n" / "resources.json");
    return shared.asMap()["fonts.latin"];
}

// The text block of `label` showing `text`, outline included, wrapped at `wrapWidth` (0: only
// at newlines), at the label's own size; the label is left as it was.
struct Block {
    pond::Size size;
    std::vector<std::string> lines;
    std::vector<pond::Label::Run> runs; // of every line
};

Block layOut(pond::Label* label, const std::string& text, float wrapWidth) {
    const pond::Size box = label->getDimensions();
    const float maxLine = label->getMaxLineWidth();
    const pond::Label::Overflow overflow = label->getOverflow();
    const std::string before = label->getString();
    label->setOverflow(pond::Label::Overflow::None);
    label->setDimensions(0.f, 0.f);
    label->setMaxLineWidth(wrapWidth);
    label->setString(text);
    Block block{label->getContentSize(), label->getLines(), {}};
    for (int line = 0; line < label->getLineCount(); ++line)
        for (const pond::Label::Run& run : label->getRuns(line))
            block.runs.push_back(run);
    label->setString(before);
    label->setMaxLineWidth(maxLine);
    label->setDimensions(box.width, box.height);
    label->setOverflow(overflow);
    return block;
}

// A node's box in its parent's space, for a content of `size`.
pond::Rect BoxInParent(const pond::Node* node, pond::Size size) {
    const pond::Vec2 at = node->getPosition(), anchor = node->getAnchorPoint();
    const float width = size.width * node->getScaleX(), height = size.height * node->getScaleY();
    return {{at.x - anchor.x * width, at.y - anchor.y * height}, {width, height}};
}

// Where a text block of `size` is drawn in its label's box, in the label's parent's space.
pond::Rect DrawnInParent(const pond::Label* label, pond::Size size) {
    const pond::Rect box = BoxInParent(label, label->getDimensions());
    const float width = size.width * label->getScaleX();
    const float height = std::min(size.height * label->getScaleY(), box.size.height);
    float left = box.getMidX() - width * 0.5f;
    if (label->getHorizontalAlignment() == pond::TextHAlignment::Left) left = box.getMinX();
    if (label->getHorizontalAlignment() == pond::TextHAlignment::Right)
        left = box.getMaxX() - width;
    return {{left, box.getMidY() - height * 0.5f}, {width, height}};
}

class TextFitTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        ui::RegisterDocumentClasses();
        testing::UseGameAssets();
        pond::FileUtils& files = pond::FileUtils::getInstance();
        const fs::path sheets = fs::path(files.getResourceRoot()) / "textures" / "sd";
        ASSERT_TRUE(fs::is_directory(sheets)) << "no generated sprite sheets in " << sheets;
        for (const auto& entry : fs::directory_iterator(sheets))
            if (entry.path().extension() == ".plist")
                pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                    entry.path().filename().string());
        ASSERT_FALSE(latin_.empty()) << "no fonts.latin in l10n/resources.json";
    }
    void TearDown() override {
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        SceneFixture::TearDown();
    }

    // Checks one label showing each of `texts`; problems are collected, one line each.
    void check(const std::string& where, pond::Label* label, const std::vector<Shown>& texts,
               const std::string& code, const CodeTexts* byCode) {
        const pond::Size box = label->getDimensions();
        const float wrap = byCode && byCode->wrapWidth > 0.f ? byCode->wrapWidth
                           : box.width > 0.f                 ? box.width
                                                             : label->getMaxLineWidth();
        for (const Shown& shown : texts) {
            const Block block = layOut(label, shown.text, wrap);
            const std::string what =
                fmt::format("{} [{}] {} \"{}\"", where, code,
                            shown.key.empty() ? "text" : shown.key, shown.text);
            if (byCode && byCode->wrapWidth > 0.f) {
                if (int(block.lines.size()) > byCode->maxLines)
                    problems_.push_back(fmt::format("{}: {} lines at {} wide, {} allowed", what,
                                                    block.lines.size(), wrap, byCode->maxLines));
            } else if (box.width > 0.f || box.height > 0.f) {
                const float overW = box.width > 0.f ? block.size.width - box.width : 0.f;
                const float overH = box.height > 0.f ? block.size.height - box.height : 0.f;
                if (overW > 0.f || overH > 0.f) {
                    const Block oneLine = layOut(label, shown.text, 0.f);
                    problems_.push_back(fmt::format(
                        "{}: {:.0f}x{:.0f} in {} lines in a {:.0f}x{:.0f} box ({:.0f} too wide, "
                        "{:.0f} too high; {:.0f}x{:.0f} on one line)",
                        what, block.size.width, block.size.height, block.lines.size(), box.width,
                        box.height, std::max(0.f, overW), std::max(0.f, overH), oneLine.size.width,
                        oneLine.size.height));
                }
            } else {
                checkInsideParent(what, label, block.size);
            }
            checkWrapping(what, shown.text, block);
            checkFaces(what, block);
            const bool grows = byCode && byCode->wrapWidth > 0.f; // the code sizes its button
            if (!grows && shown.key != "free") checkClearOfIcons(what, label, block.size);
            checkOnItsRibbon(what, label, block.size);
        }
    }

    // A label without a box of its own stays inside its parent's picture or panel.
    void checkInsideParent(const std::string& what, const pond::Label* label, pond::Size block) {
        const pond::Node* parent = label->getParent();
        if (parent == nullptr || parent->getContentSize().width <= 0.f) return;
        const pond::Size frame = parent->getContentSize();
        const pond::Vec2 at = label->getPosition(), anchor = label->getAnchorPoint();
        const float scale = label->getScaleX();
        const float left = at.x - anchor.x * block.width * scale;
        const float right = left + block.width * scale;
        const float bottom = at.y - anchor.y * block.height * label->getScaleY();
        const float top = bottom + block.height * label->getScaleY();
        const float over = std::max({kFrameMargin - left, right - (frame.width - kFrameMargin),
                                     -bottom, top - frame.height});
        if (over > 0.f)
            problems_.push_back(fmt::format("{}: {:.0f} over the edge of its {:.0f}x{:.0f} parent",
                                            what, over, frame.width, frame.height));
    }

    // The caption of a button keeps clear of the button's icons and of its rim. (The word for
    // free is the exception: the code hides the coin beside a price and centres the word.)
    void checkClearOfIcons(const std::string& what, const pond::Label* label, pond::Size block) {
        const pond::Node* button = label->getParent();
        if (dynamic_cast<const ui::Button*>(button) == nullptr) return;
        const pond::Rect text = DrawnInParent(label, block);
        for (const pond::Node* icon : button->getChildren()) {
            if (dynamic_cast<const pond::Sprite*>(icon) == nullptr || !icon->isVisible()) continue;
            const pond::Rect picture = BoxInParent(icon, icon->getContentSize());
            const float gap =
                std::max(picture.getMinX() - text.getMaxX(), text.getMinX() - picture.getMaxX());
            const bool beside =
                picture.getMinY() < text.getMaxY() && text.getMinY() < picture.getMaxY();
            if (beside && gap < kIconGap)
                problems_.push_back(fmt::format("{}: {:.0f} from the icon {}, {} wanted", what, gap,
                                                icon->getName(), kIconGap));
        }
        const float width = button->getContentSize().width;
        const float over =
            std::max(kButtonRim - text.getMinX(), text.getMaxX() - (width - kButtonRim));
        if (over > 0.f)
            problems_.push_back(fmt::format("{}: {:.0f} into the rim of the button", what, over));
    }

    // A header's text stays on the band of its ribbon (the ribbon is the label's parent or its
    // child named "ribbon"): the band's ends lie half the ribbon's height in from its sides,
    // where its tails fold behind it.
    void checkOnItsRibbon(const std::string& what, const pond::Label* label, pond::Size block) {
        const pond::Node* ribbon = label->getParent();
        if (ribbon == nullptr || ribbon->getName() != "ribbon") ribbon = label->getChildByName("ribbon");
        if (ribbon == nullptr || label->getParent() == nullptr) return;
        const pond::Rect text = DrawnInParent(label, block);
        const float left = label->getParent()->convertToWorldSpace({text.getMinX(), 0.f}).x;
        const float right = label->getParent()->convertToWorldSpace({text.getMaxX(), 0.f}).x;
        const float bandLeft = ribbon->convertToWorldSpace({0.f, 0.f}).x;
        const float bandRight =
            ribbon->convertToWorldSpace({ribbon->getContentSize().width, 0.f}).x;
        const float end = (ribbon->convertToWorldSpace({0.f, ribbon->getContentSize().height}).y -
                           ribbon->convertToWorldSpace({0.f, 0.f}).y) * 0.5f;
        const float over = std::max(bandLeft + end - left, right - (bandRight - end));
        if (over > 0.f)
            problems_.push_back(fmt::format("{}: {:.0f} over an end of its ribbon", what, over));
    }

    // A wrapped text never leaves one character alone on a line, nor ends a paragraph in a line
    // of two.
    void checkWrapping(const std::string& what, const std::string& text, const Block& block) {
        if (block.lines.size() < 2) return;
        for (const std::string& line : block.lines) {
            if (length(line) == 1)
                problems_.push_back(fmt::format("{}: \"{}\" alone on a line", what, line));
        }
        for (const std::string& end : wrappedParagraphEnds(text, block.lines))
            if (length(end) == 2)
                problems_.push_back(
                    fmt::format("{}: a paragraph ends in a short line \"{}\"", what, end));
    }

    static std::size_t length(const std::string& line) {
        return datafiles::codePoints(line).value_or(std::vector<char32_t>{}).size();
    }

    // The last line of every paragraph of `text` that took more than one of `lines` (the lines
    // of a paragraph are the paragraph itself, but for the spaces dropped where it broke).
    static std::vector<std::string> wrappedParagraphEnds(const std::string& text,
                                                         const std::vector<std::string>& lines) {
        const auto solid = [](std::string t) {
            std::erase(t, ' ');
            return t;
        };
        std::vector<std::string> ends;
        std::size_t next = 0;
        std::istringstream paragraphs(text);
        for (std::string paragraph; std::getline(paragraphs, paragraph) && next < lines.size();) {
            const std::string whole = solid(paragraph);
            std::string taken = solid(lines[next++]);
            const std::size_t first = next - 1;
            while (taken.size() < whole.size() && next < lines.size())
                taken += solid(lines[next++]);
            if (next - first > 1) ends.push_back(lines[next - 1]);
        }
        return ends;
    }

    // Digits and Latin words look the same in every language: drawn in the Latin face whatever
    // face the rest of the text is in (the label's outline covers both alike).
    void checkFaces(const std::string& what, const Block& block) {
        for (const pond::Label::Run& run : block.runs) {
            const bool latinInIt = std::any_of(run.text.begin(), run.text.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0;
            });
            if (latinInIt && run.font != latin_)
                problems_.push_back(fmt::format("{}: \"{}\" drawn in {}, not in the Latin face {}",
                                                what, run.text, run.font, latin_));
            const std::string missing = fonts_.missing(run.font, run.text);
            if (!missing.empty())
                problems_.push_back(fmt::format("{}: \"{}\" drawn in {}, which lacks{}", what,
                                                run.text, run.font, missing));
        }
    }

    void checkDocument(const fs::path& path, const std::string& code) {
        const std::string name = path.filename().string();
        const MarkedDocument marked = markedDocument(path);
        pond::RefPtr<pond::Node> root(
            serialization::deserializeDocument<pond::Node>(marked.text.c_str()));
        if (!root) {
            problems_.push_back(name + ": does not build");
            return;
        }
        root->setContentSize(director().getWinSize());
        for (std::size_t i = 0; i < marked.labels.size(); ++i) {
            const DocumentLabel& described = marked.labels[i];
            auto* label =
                treeutils::Node::Find<pond::Label>(root.get(), "fit:" + std::to_string(i));
            if (label == nullptr) continue; // in a part the document does not build
            const CodeTexts* byCode = codeTextsFor(name, described.path);
            std::vector<Shown> texts;
            if (!byCode || (byCode->keys.empty() && byCode->samples.empty()))
                texts.push_back({described.key, label->getString()});
            if (byCode) {
                for (const std::string& key : byCode->keys)
                    texts.push_back({key, filled(l10n::tr(key.c_str()), byCode->number)});
                for (const std::string& sample : byCode->samples)
                    texts.push_back({"", sample});
            }
            addMouseWordings(texts, byCode ? byCode->number : 8888);
            check(name + " " + described.path, label, texts, code, byCode);
        }
    }

    // The same texts as a desktop words them ("tap_to_start@mouse"), where the table has them.
    static void addMouseWordings(std::vector<Shown>& texts, int number) {
        const std::size_t count = texts.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (texts[i].key.empty()) continue;
            const std::string worded = texts[i].key + "@mouse";
            const std::string text = l10n::tr(worded.c_str());
            if (text != worded) texts.push_back({worded, filled(text, number)});
        }
    }

    std::string report() const {
        std::string text;
        for (const std::string& problem : problems_)
            text += "\n  " + problem;
        return text;
    }

    static constexpr float kFrameMargin = 6.f; // text keeps this far from its frame's sides
    static constexpr float kButtonRim = 16.f;  // a button's caption keeps off its rounded rim
    static constexpr float kIconGap = 6.f;     // and this far from the icon beside it

    const std::string latin_ = latinFace();
    FontFiles fonts_;
    std::vector<std::string> problems_;
};

TEST_F(TextFitTest, EveryTextOfEveryDocumentFitsItsLabelInEveryLanguage) {
    const std::vector<fs::path> documents = sceneDocuments();
    ASSERT_FALSE(documents.empty());
    for (const std::string& code : datafiles::kLanguageCodes) {
        l10n::LocalizationManager::instance().load(l10n::LocalizationManager::GetLanguage(code),
                                                   true);
        for (const fs::path& document : documents)
            checkDocument(document, code);
    }
    EXPECT_TRUE(problems_.empty()) << problems_.size() << " texts do not fit:" << report();
}

// The best-distance post is built by the course itself, not by a document.
TEST_F(TextFitTest, TheBestDistanceCaptionFitsItsPostInEveryLanguage) {
    for (const std::string& code : datafiles::kLanguageCodes) {
        l10n::LocalizationManager::instance().load(l10n::LocalizationManager::GetLanguage(code),
                                                   true);
        pond::RefPtr<pond::Node> plate(scenes::Course::createBestDistancePlate(0.f, 0.f));
        auto* caption = treeutils::Node::Find<pond::Label>(plate.get());
        ASSERT_NE(caption, nullptr);
        check("best-distance post", caption, {{"best_distance", caption->getString()}}, code,
              nullptr);
    }
    EXPECT_TRUE(problems_.empty()) << report();
}

// Screens dim themselves behind a dialog with their one fade layer: a document's own black layer
// would darken the screen a second time, and at once instead of fading.
TEST(DialogDocumentsTest, NoDocumentCarriesADimmingLayerOfItsOwn) {
    for (const fs::path& path : sceneDocuments()) {
        rapidjson::Document document;
        const std::string text = datafiles::readText(path).value_or("");
        ASSERT_TRUE(serialization::ParseDocument(document, text.c_str())) << path;
        std::function<void(const rapidjson::Value&)> visit = [&](const rapidjson::Value& value) {
            if (value.IsArray())
                for (const auto& element : value.GetArray())
                    visit(element);
            if (!value.IsObject()) return;
            const bool layer = value.HasMember("__class") && value["__class"].IsString() &&
                               std::string(value["__class"].GetString()) == "pond::LayerColor";
            if (layer && value.HasMember("color") && value["color"].IsObject()) {
                const auto& c = value["color"];
                const auto zero = [&c](const char* m) {
                    return !c.HasMember(m) || (c[m].IsNumber() && c[m].GetDouble() == 0.0);
                };
                EXPECT_FALSE(zero("r") && zero("g") && zero("b"))
                    << path.filename() << " has a black layer of its own";
            }
            for (const auto& member : value.GetObject())
                visit(member.value);
        };
        visit(document);
    }
}

} // namespace
