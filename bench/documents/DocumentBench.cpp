// What building a scene document costs on top of parsing its text: a generated document of a
// few hundred nodes (plain nodes, sprites without frames, labels without fonts, layouts and
// alignment components) loaded into a node tree, against RapidJSON's parse of the same text.
#include "BenchSupport.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/scene/Node.h>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

namespace {

constexpr int kPanels = 18; // 22 nodes each (layout items included), plus the root: 397

std::string vec(const char* key, int x, int y) {
    return "\"" + std::string(key) + "\": {\"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + "}";
}

std::string label(int i) {
    return R"({"__class": "pond::Label", "name": "label_)" + std::to_string(i) +
           R"(", "string": ")" + (i % 3 == 0 ? "$best_score" : "Score " + std::to_string(i * 37)) +
           R"(", "dimensions": {"width": 160, "height": 40}, "overflow": "SHRINK",
             "horizontalAlignment": "LEFT", "verticalAlignment": "CENTER", )" +
           vec("position", i, 12) + R"(, "color": {"r": 250, "g": 240, "b": 200}})";
}

std::string sprite(int i) {
    return R"({"__class": "pond::Sprite", "name": "icon_)" + std::to_string(i) + R"(", )" +
           vec("anchorPoint", 0, 1) + ", " + vec("position", 4 * i, -8) +
           R"(, "scale": 0.75, "opacity": 200, "rotation": 12.5, "zOrder": 2})";
}

std::string node(int i, const std::string& children) {
    return R"({"__class": "pond::Node", "name": "row_)" + std::to_string(i) +
           R"(", "contentSize": {"width": 300, "height": 48}, )" + vec("position", 10, 48 * i) +
           R"(, "tag": )" + std::to_string(i) + R"(, "children": [)" + children + "]}";
}

// One panel: a node whose horizontal layout holds four sprites, aligned to the top left, with a
// vertical column of rows (label and sprite each) and a title label.
std::string panel(int p) {
    std::string items;
    for (int i = 0; i < 4; ++i)
        items += (i ? ", " : "") + sprite(p * 10 + i);
    std::string rows;
    for (int r = 0; r < 5; ++r)
        rows += (r ? ", " : "") + node(r, label(p * 10 + r) + ", " + sprite(p * 10 + r));
    const std::string column =
        R"({"__class": "pond::Node", "name": "column", "contentSize": {"width": 300, "height": 260},
        "components": [{"__class": "ui::VerticalLayout", "spacing": 4, "valign": "top"}],
        "children": [)" +
        rows + "]}";
    return R"({"__class": "pond::Node", "name": "panel_)" + std::to_string(p) +
           R"(", "contentSize": {"width": 320, "height": 400}, "cascadeOpacityEnabled": true,
        "components": [{"__class": "ui::HorizontalLayout", "spacing": 6,
                        "margin": {"left": 8, "right": 8, "top": 4, "bottom": 4}, "items": [)" +
           items + R"(]},
                       {"__class": "ui::Align", "horizontal": "left", "vertical": "top", "offset": {"x": 16, "y": 12}}],
        "children": [)" +
           column + ", " + label(p) + "]}";
}

std::string document() {
    std::string panels;
    for (int p = 0; p < kPanels; ++p)
        panels += (p ? ",\n" : "") + panel(p);
    return R"({"__class": "pond::Node", "name": "root", "contentSize": {"width": 1136, "height": 640},
               "note": "generated for the benchmark", "children": [)" +
           panels + "]}";
}

int countNodes(const pond::Node* node) {
    int count = 1;
    for (const pond::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

const std::string& text() {
    static const std::string generated = document();
    return generated;
}

// RapidJSON's ordinary parse: the text copied into the document, iteratively (no recursion),
// with the loader's allocator and parse stack sizes.
void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::MemoryPoolAllocator<> allocator(65536);
        rapidjson::Document parsed(&allocator, 1024);
        parsed.Parse<rapidjson::kParseIterativeFlag>(text().c_str());
        benchmark::DoNotOptimize(parsed.HasParseError());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}

// The parse inside the loader: in place, in a copy of the text (the loader copies too), the
// document freed at the end of each iteration.
void BM_ParseInPlace(benchmark::State& state) {
    for (auto _ : state) {
        std::string buffer(text());
        rapidjson::MemoryPoolAllocator<> allocator(65536);
        rapidjson::Document parsed(&allocator, 1024);
        parsed.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
        benchmark::DoNotOptimize(parsed.HasParseError());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}

// Parse and build; the tree is freed again (the pool drain) outside the measured time.
void BM_LoadDocument(benchmark::State& state) {
    ui::RegisterDocumentClasses();
    const pond::Node* sample = serialization::deserializeDocument<pond::Node>(text().c_str());
    if (sample == nullptr) {
        state.SkipWithError("the generated document did not load");
        return;
    }
    state.counters["nodes"] = countNodes(sample); // the registry is built by now, too
    pond::AutoreleasePool::current().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(serialization::deserializeDocument<pond::Node>(text().c_str()));
        state.PauseTiming();
        pond::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}

// The same with the tree's destruction measured too: a screen that is made and left.
void BM_LoadAndFreeDocument(benchmark::State& state) {
    ui::RegisterDocumentClasses();
    for (auto _ : state) {
        benchmark::DoNotOptimize(serialization::deserializeDocument<pond::Node>(text().c_str()));
        pond::AutoreleasePool::current().drain();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text().size()));
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(BM_ParseInPlace)->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMicrosecond)->MinTime(0.2);
BENCHMARK(BM_LoadAndFreeDocument)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

} // namespace

int main(int argc, char** argv) {
    const std::string size = ", " + std::to_string(text().size()) + "-byte document";
    return bench::runWithRatios(
        argc, argv,
        {{"load / parse" + size, "BM_LoadDocument", "BM_ParseOnly"},
         {"load / the loader's own in-place parse" + size, "BM_LoadDocument", "BM_ParseInPlace"},
         {"load and free / parse" + size, "BM_LoadAndFreeDocument", "BM_ParseOnly"},
         // Like for like: both copy the text and parse it in place, with the same allocator,
         // and free what they made inside the timed loop.
         {"load and free / in-place parse and free" + size, "BM_LoadAndFreeDocument",
          "BM_ParseInPlace"}});
}
