#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/routine/MainThread.h"
#include "engine/time/Time.h"

#ifndef SLASHWAY_ASSET_DIR
#define SLASHWAY_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct ParsedFile {
    std::string file;  // relative to the asset folder
    Json document;
    std::string error;  // empty when parsed
};

struct CachedConfigEntry {
    std::type_index type;
    std::shared_ptr<const void> record;
};

class CatalogueDirectory final : public AssetDirectory {
public:
    bool Exists(std::string_view address) const override { return Assets::Exists(address); }
};

struct AssetsState {
    std::string root;
    bool scanned = false;
    std::map<std::string, std::string, std::less<>> files;  // address -> path relative to the root
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, CachedConfigEntry> configs;
    std::unordered_map<std::string, Json> configDocuments;
    std::unordered_map<std::string, ParsedFile> preparsed;  // parsed off the main thread, not yet built
    std::set<std::string> loading;                          // templates being built, against self-nesting
    CatalogueDirectory directory;
    std::unordered_map<std::string, Assets::KindChecker> kindCheckers;
};

AssetsState& State() {
    static AssetsState* state = new AssetsState;
    return *state;
}

std::string AddressOf(const fs::path& relative) {
    fs::path withoutExtension = relative;
    withoutExtension.replace_extension();
    return withoutExtension.generic_string();
}

void Scan() {
    AssetsState& s = State();
    if (s.scanned) return;
    s.scanned = true;
    if (s.root.empty()) s.root = SLASHWAY_ASSET_DIR;
    s.files.clear();
    std::error_code ec;
    if (!fs::is_directory(s.root, ec)) {
        Log::Error("ASSETS", "No asset folder at \"" + s.root + "\"");
        return;
    }
    for (auto it = fs::recursive_directory_iterator(s.root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path relative = fs::relative(it->path(), s.root);
        std::string address = AddressOf(relative);
        auto [existing, inserted] = s.files.emplace(address, relative.generic_string());
        if (!inserted)
            Log::Warning("ASSETS", "Two files share the address \"" + address + "\": " + existing->second + " and " +
                                       relative.generic_string() + "; the first one wins");
    }
}

// Pure file work: safe on any thread
ParsedFile ReadAndParse(const std::string& root, const std::string& relative) {
    ParsedFile parsed{relative, Json(), ""};
    std::ifstream in(fs::path(root) / relative, std::ios::binary);
    if (!in) {
        parsed.error = "cannot read the file";
        return parsed;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(size_t(size));
        in.read(text.data(), size);
        text.resize(size_t(in.gcount()));
    }
    if (auto document = ParseJson(text, parsed.error)) parsed.document = std::move(*document);
    return parsed;
}

void CollectInstances(const Json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        auto it = node.find("instance");
        if (it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
        auto children = node.find("children");
        if (children != node.end()) CollectInstances(*children, out);
    } else if (node.is_array()) {
        for (const Json& child : node) CollectInstances(child, out);
    }
}

// A template and every template it places, read and parsed on a worker thread
std::map<std::string, ParsedFile> ParseTemplateTree(std::string root,
                                                    std::map<std::string, std::string, std::less<>> files,
                                                    std::string address) {
    std::map<std::string, ParsedFile> parsed;
    std::vector<std::string> pending{std::move(address)};
    while (!pending.empty()) {
        std::string next = std::move(pending.back());
        pending.pop_back();
        if (parsed.count(next)) continue;
        auto file = files.find(next);
        if (file == files.end()) continue;  // reported when the template is built
        ParsedFile result = ReadAndParse(root, file->second);
        if (result.error.empty() && result.document.is_object() && result.document.contains("root"))
            CollectInstances(result.document["root"], pending);
        parsed.emplace(next, std::move(result));
    }
    return parsed;
}

std::string FirstProblem(const DataReport& report) {
    if (report.Ok()) return "unknown problem";
    const DataIssue& first = report.Issues().front();
    return first.file.empty() ? first.message : first.ToString();
}

std::string Summary(const std::string& address, const DataReport& report) {
    std::string text = "Cannot load \"" + address + "\": " + FirstProblem(report);
    if (report.Issues().size() > 1) text += " (and " + std::to_string(report.Issues().size() - 1) + " more)";
    return text;
}

}  // namespace

void Assets::SetRoot(const std::string& folder) {
    AssetsState& s = State();
    s.root = folder;
    s.scanned = false;
    ClearCache();
    Scan();
}

const std::string& Assets::Root() {
    Scan();
    return State().root;
}

bool Assets::Exists(std::string_view address) {
    Scan();
    const auto& files = State().files;
    return files.find(address) != files.end();
}

std::string Assets::PathOf(std::string_view address) {
    Scan();
    const auto& files = State().files;
    auto it = files.find(address);
    return it == files.end() ? std::string() : it->second;
}

std::vector<std::string> Assets::Addresses() {
    Scan();
    std::vector<std::string> result;
    for (const auto& [address, file] : State().files) result.push_back(address);
    return result;
}

const AssetDirectory& Assets::Directory() { return State().directory; }

std::shared_ptr<const Template> Assets::LoadTemplate(const std::string& address, DataReport& report,
                                                     bool keepCheckedCopy) {
    AssetsState& s = State();
    if (auto it = s.templates.find(address); it != s.templates.end()) return it->second;
    std::string file = PathOf(address);
    if (file.empty()) {
        report.Add({"", "", "", "no asset at \"" + address + "\""});
        return nullptr;
    }
    if (s.loading.count(address)) {
        report.Add({file, "", "", "the template places itself"});
        return nullptr;
    }

    ParsedFile parsed;
    if (auto pre = s.preparsed.find(address); pre != s.preparsed.end()) {
        parsed = std::move(pre->second);
        s.preparsed.erase(pre);
    } else {
        parsed = ReadAndParse(s.root, file);
    }
    if (!parsed.error.empty()) {
        report.Add({file, "", "", parsed.error});
        return nullptr;
    }
    std::shared_ptr<Template> tpl = Template::FromJson(address, file, std::move(parsed.document), report);
    if (!tpl) return nullptr;

    s.loading.insert(address);
    bool valid = keepCheckedCopy ? tpl->ValidateKeepingCopy(report) : tpl->Validate(report);
    s.loading.erase(address);
    if (!valid) return nullptr;
    s.templates[address] = tpl;
    return tpl;
}

std::shared_ptr<const Template> Assets::LoadTemplate(const AssetRef<Template>& ref) {
    if (!ref.IsSet()) return nullptr;
    DataReport report;
    auto tpl = LoadTemplate(ref.address, report);
    report.Log("ASSETS");
    return tpl;
}

Task<std::shared_ptr<const Template>> Assets::LoadTemplateAsync(const std::string& address) {
    Scan();
    TaskCompletionSource<std::shared_ptr<const Template>> source;
    Task<std::shared_ptr<const Template>> task = source.GetTask();
    AssetsState& s = State();

    std::shared_future<std::map<std::string, ParsedFile>> parsing;
    if (!s.templates.count(address) && Exists(address))
        parsing = std::async(std::launch::async, ParseTemplateTree, s.root, s.files, address).share();

    // Delivered on the main thread, never in the frame that asked; a parse still running
    // by then is waited for, so the frame it lands in does not depend on the machine
    uint64_t askedInFrame = Time::FrameCount();
    auto deliver = std::make_shared<std::function<void()>>();
    *deliver = [source, parsing, address, askedInFrame, deliver]() mutable {
        if (Time::FrameCount() == askedInFrame) {
            MainThread::Post(*deliver);
            return;
        }
        // Whatever goes wrong fails the task: a load that never ends would hold its caller forever
        try {
            AssetsState& s = State();
            if (parsing.valid())
                for (auto& [nestedAddress, file] : parsing.get())
                    if (!s.templates.count(nestedAddress)) s.preparsed.insert_or_assign(nestedAddress, file);
            DataReport report;
            // Levels are loaded to be placed: keep the copy the check builds
            std::shared_ptr<const Template> tpl = LoadTemplate(address, report, true);
            if (tpl) source.TrySetResult(tpl);
            else source.TrySetException(std::make_exception_ptr(AssetLoadError(address, Summary(address, report))));
        } catch (const std::exception& error) {
            source.TrySetException(std::make_exception_ptr(AssetLoadError(address, "Cannot load \"" + address +
                                                                                       "\": " + error.what())));
        }
        *deliver = nullptr;  // breaks the cycle through the shared function
    };
    MainThread::Post(*deliver);
    return task;
}

std::shared_ptr<const void> Assets::CachedConfig(const std::string& address, std::type_index type) {
    auto& configs = State().configs;
    auto it = configs.find(address);
    return it != configs.end() && it->second.type == type ? it->second.record : nullptr;
}

void Assets::StoreConfig(const std::string& address, std::type_index type, std::shared_ptr<const void> record) {
    State().configs.insert_or_assign(address, CachedConfigEntry{type, std::move(record)});
}

const Json* Assets::ConfigFields(const std::string& address, std::string_view typeName, DataReport& report,
                                 std::string& file) {
    AssetsState& s = State();
    file = PathOf(address);
    if (file.empty()) {
        report.Add({"", "", "", "no asset at \"" + address + "\""});
        return nullptr;
    }
    auto cached = s.configDocuments.find(address);
    if (cached == s.configDocuments.end()) {
        ParsedFile parsed = ReadAndParse(s.root, file);
        if (!parsed.error.empty()) {
            report.Add({file, "", "", parsed.error});
            return nullptr;
        }
        cached = s.configDocuments.emplace(address, std::move(parsed.document)).first;
    }
    const Json& document = cached->second;
    if (!document.is_object() || !document.contains("kind") || document["kind"] != "config") {
        report.Add({file, "", "kind", "expected \"config\""});
        return nullptr;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "kind" && it.key() != "type" && it.key() != "fields") {
            report.Add({file, "", it.key(), "unknown key"});
            return nullptr;
        }
    if (!document.contains("type") || !document["type"].is_string() || document["type"] != typeName) {
        report.Add({file, "", "type", "expected a record of type \"" + std::string(typeName) + "\""});
        return nullptr;
    }
    static const Json empty = Json::object();
    return document.contains("fields") ? &document["fields"] : &empty;
}

void Assets::CheckAll(DataReport& report) {
    Scan();
    AssetsState& s = State();
    for (const auto& [address, file] : s.files) {
        if (fs::path(file).extension() != ".json") continue;
        ParsedFile parsed = ReadAndParse(s.root, file);
        if (!parsed.error.empty()) {
            report.Add({file, "", "", parsed.error});
            continue;
        }
        const Json& document = parsed.document;
        std::string kind = document.is_object() && document.contains("kind") && document["kind"].is_string()
                               ? document["kind"].get<std::string>()
                               : "";
        if (kind == "template") {
            DataReport local;
            LoadTemplate(address, local);
            report.Append(local);
        } else if (kind == "config") {
            std::string typeName =
                document.contains("type") && document["type"].is_string() ? document["type"].get<std::string>() : "";
            const TypeRegistry::RecordType* type = TypeRegistry::FindRecord(typeName);
            if (!type) {
                report.Add({file, "", "type", "unknown record type \"" + typeName + "\""});
                continue;
            }
            std::string ignored;
            const Json* fields = ConfigFields(address, typeName, report, ignored);
            if (!fields) continue;
            ReadContext ctx(report, file);
            ctx.assets = &Directory();
            type->check(*fields, ctx);
        } else if (auto checker = s.kindCheckers.find(kind); checker != s.kindCheckers.end()) {
            checker->second(file, (fs::path(s.root) / file).string(), report);
        } else {
            report.Add({file, "", "kind", "expected \"template\" or \"config\""});
        }
    }
}

void Assets::RegisterKindChecker(const std::string& kind, KindChecker checker) {
    State().kindCheckers[kind] = std::move(checker);
}

void Assets::ClearCache() {
    AssetsState& s = State();
    s.templates.clear();
    s.configs.clear();
    s.configDocuments.clear();
    s.preparsed.clear();
}

void Assets::ResetForTests() {
    AssetsState& s = State();
    ClearCache();
    s.root.clear();
    s.scanned = false;
    s.files.clear();
}

}  // namespace Engine
