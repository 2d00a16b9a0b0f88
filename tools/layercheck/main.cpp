// Holds the tree to its layers: reads every #include of the C++ files under ROOT and names each
// one that goes up a layer, sideways to a peer, or into another library's private files.
//   layercheck ROOT [RULES]     (RULES defaults to ROOT/tools/layercheck/layers.txt)
// Exit status: 0 the layers hold, 1 an include breaks them, 2 bad arguments or rules.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/layercheck/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: layercheck ROOT [RULES]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::filesystem::path rulesPath = argc == 3 ? std::filesystem::path(argv[2]) : root / "tools/layercheck/layers.txt";
    std::ifstream in(rulesPath);
    if (!std::filesystem::is_directory(root) || !in) {
        std::fprintf(stderr, "layercheck: cannot read %s or %s\n", root.c_str(), rulesPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto rules = Tools::LayerCheck::ParseRules(text.str(), error);
    if (!rules) {
        std::fprintf(stderr, "layercheck: %s: %s\n", rulesPath.c_str(), error.c_str());
        return 2;
    }
    auto found = Tools::LayerCheck::CheckTree(root, *rules);
    for (const auto& violation : found) std::printf("%s\n", Tools::LayerCheck::Describe(violation).c_str());
    if (!found.empty()) {
        std::printf("layercheck: the layers do not hold (%zu problem(s))\n", found.size());
        return 1;
    }
    std::printf("layercheck: the layers hold\n");
    return 0;
}
