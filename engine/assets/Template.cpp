#include "engine/assets/Template.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace Engine {
namespace {

constexpr const char* kCloneSuffix = "(Clone)";

bool IsKnownNodeKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                                "scale", "components", "children", "instance", "overrides"};
    for (std::string_view k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

// Builds one template's objects. Each template placed (the outer one and every nested
// instance) has its own builder, because object paths are relative to its own root
class TemplateBuilder final : public ObjectResolver {
public:
    TemplateBuilder(const Template& tpl, DataReport& report, int depth)
        : m_template(tpl), m_report(report), m_ctx(report, tpl.File()), m_depth(depth) {
        m_ctx.objects = this;
        m_ctx.assets = &Assets::Directory();
    }

    GameObject* Build(Transform* parent) {
        m_root = BuildNode(m_template.Root(), parent, "");
        return m_root;
    }

    // Wires the references; problems land in the report
    void Finish() {
        for (auto& fixup : m_fixups) fixup();
        m_fixups.clear();
        for (const auto& [address, broken] : m_brokenPlacements)
            if (broken.placements > 1)
                m_report.Issue(broken.issue).message +=
                    " (and " + std::to_string(broken.placements - 1) + " more placements of it in this template)";
        m_brokenPlacements.clear();
    }

    GameObject* Resolve(std::string_view path) const override {
        if (!m_root) return nullptr;
        if (path.empty()) return m_root;
        // Objects this template's own nodes made, by path; deeper objects of nested copies
        // are found by walking
        if (auto it = m_byPath.find(path); it != m_byPath.end()) return it->second;
        Transform* found = m_root->GetTransform()->Find(path);
        return found ? found->GetGameObject() : nullptr;
    }

    void Defer(std::function<void()> fixup) override { m_fixups.push_back(std::move(fixup)); }

private:
    std::string PathOf(const std::string& parentPath, const std::string& name) const {
        std::string base = m_template.Name() + (parentPath.empty() ? "" : "/" + parentPath);
        return name.empty() ? base : base + "/" + name;
    }

    // The name a child node will get, for paths in reports
    static std::string ChildName(const Json& child) {
        if (!child.is_object()) return "?";
        if (child.contains("name") && child["name"].is_string()) return child["name"].get<std::string>();
        if (child.contains("instance") && child["instance"].is_string()) {
            std::string address = child["instance"].get<std::string>();
            return address.substr(address.rfind('/') + 1);
        }
        return "?";
    }

    void Error(const std::string& objectPath, const std::string& key, std::string message) {
        m_report.Add({m_template.File(), objectPath, key, std::move(message)});
    }

    // `path` is the node's path from this template's root ("" for the root)
    GameObject* BuildNode(const Json& node, Transform* parent, const std::string& path) {
        std::string where = m_template.Name() + (path.empty() ? "" : "/" + path);
        if (!node.is_object()) {
            Error(where, "", "expected an object");
            return nullptr;
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!IsKnownNodeKey(it.key())) Error(where, it.key(), "unknown key");

        GameObject* go = node.contains("instance") ? BuildInstance(node, parent, where)
                                                   : BuildPlain(node, parent, where, path.empty());
        if (!go) return nullptr;
        ApplyObjectKeys(node, *go, where);
        if (!path.empty()) m_byPath.emplace(path, go);  // the first of two same-named siblings wins, as Find does

        if (node.contains("children")) {
            const Json& children = node["children"];
            if (!children.is_array()) {
                Error(where, "children", "expected a list of objects");
            } else {
                for (const Json& child : children) {
                    std::string childName = ChildName(child);
                    BuildNode(child, go->GetTransform(), path.empty() ? childName : path + "/" + childName);
                }
            }
        }
        return go;
    }

    GameObject* BuildPlain(const Json& node, Transform* parent, const std::string& where, bool isRoot) {
        std::string name = isRoot ? m_template.Name() : "";
        if (node.contains("name")) {
            if (node["name"].is_string()) name = node["name"].get<std::string>();
            else Error(where, "name", "expected a string");
        } else if (!isRoot) {
            Error(where, "name", "missing required key");
        }
        GameObject* go = GameObject::Create(name, parent);
        if (node.contains("components")) AddComponents(node["components"], *go, where);
        return go;
    }

    GameObject* BuildInstance(const Json& node, Transform* parent, const std::string& where) {
        if (!node["instance"].is_string()) {
            Error(where, "instance", "expected the address of a template");
            return nullptr;
        }
        std::string address = node["instance"].get<std::string>();
        if (m_depth > 16) {
            Error(where, "instance", "templates nest too deep (does \"" + address + "\" contain itself?)");
            return nullptr;
        }
        // A broken template placed many times is reported at its first placement, with the
        // count of the others, instead of once for each
        if (auto broken = m_brokenPlacements.find(address); broken != m_brokenPlacements.end()) {
            ++broken->second.placements;
            return nullptr;
        }
        DataReport nestedReport;
        std::shared_ptr<const Template> nested = Assets::LoadTemplate(address, nestedReport);
        if (!nested) {
            const DataIssue* first = nestedReport.Ok() ? nullptr : &nestedReport.Issues().front();
            std::string why = !first ? "not found" : first->file.empty() ? first->message : first->ToString();
            m_brokenPlacements.emplace(address, BrokenPlacement{m_report.Issues().size(), 1});
            Error(where, "instance", "cannot place \"" + address + "\": " + why);
            return nullptr;
        }
        TemplateBuilder inner(*nested, m_report, m_depth + 1);
        GameObject* go = inner.Build(parent);
        inner.Finish();
        if (!go) return nullptr;
        if (node.contains("overrides")) ApplyOverrides(node["overrides"], inner, where);
        return go;
    }

    void ApplyObjectKeys(const Json& node, GameObject& go, const std::string& where) {
        Transform* t = go.GetTransform();
        ReadContext& ctx = m_ctx;
        ctx.SetObjectPath(where);
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            ReadContext::KeyScope scope(ctx, key);
            if (key == "name" && node.contains("instance")) {
                std::string name;
                if (FieldCodec<std::string>::Read(it.value(), name, ctx)) go.SetName(name);
            } else if (key == "tag") {
                std::string tag;
                if (FieldCodec<std::string>::Read(it.value(), tag, ctx)) go.SetTag(tag);
            } else if (key == "layer") {
                std::string layer;
                if (!FieldCodec<std::string>::Read(it.value(), layer, ctx)) continue;
                int index = Layers::NameToLayer(layer);
                if (index < 0) ctx.Error("unknown layer \"" + layer + "\"");
                else go.SetLayer(index);
            } else if (key == "active") {
                bool active = true;
                if (FieldCodec<bool>::Read(it.value(), active, ctx)) go.SetActive(active);
            } else if (key == "position") {
                glm::vec3 v;
                if (FieldCodec<glm::vec3>::Read(it.value(), v, ctx)) t->SetLocalPosition(v);
            } else if (key == "rotation") {
                glm::quat q;
                if (FieldCodec<glm::quat>::Read(it.value(), q, ctx)) t->SetLocalRotation(q);
            } else if (key == "scale") {
                glm::vec3 v;
                if (FieldCodec<glm::vec3>::Read(it.value(), v, ctx)) t->SetLocalScale(v);
            }
        }
    }

    void AddComponents(const Json& list, GameObject& go, const std::string& where) {
        if (!list.is_array()) {
            Error(where, "components", "expected a list of components");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            std::string key = "components[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Error(where, key, "expected {\"type\": \"ComponentName\", \"fields\": {...}}");
                continue;
            }
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(typeName);
            if (!type) {
                Error(where, key, "unknown component \"" + typeName + "\"");
                continue;
            }
            Component* component = type->add(go);
            ReadComponent(entry, *type, *component, where, type->name, false);
        }
    }

    // Reads "enabled" and "fields" of a component entry (or an override) into it
    void ReadComponent(const Json& entry, const TypeRegistry::ComponentType& type, Component& component,
                       const std::string& objectPath, std::string_view typeName, bool partial) {
        bool hasFields = false;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                auto* behaviour = dynamic_cast<Behaviour*>(&component);
                if (!it.value().is_boolean())
                    Error(objectPath + ":" + std::string(typeName), key, "expected true or false");
                else if (!behaviour)
                    Error(objectPath + ":" + std::string(typeName), key, "this component cannot be disabled");
                else behaviour->SetEnabled(it.value().get<bool>());
            } else if (key == "fields") {
                hasFields = true;
                m_ctx.SetObjectPath(objectPath, typeName);
                m_ctx.partial = partial;
                type.read(it.value(), component, m_ctx);
                m_ctx.partial = false;
            } else {
                Error(objectPath + ":" + std::string(typeName), key,
                      "unknown key (component entries hold \"type\", \"enabled\" and \"fields\")");
            }
        }
        if (!partial && !hasFields) {
            // Required fields still apply when a component gives none
            static const Json noFields = Json::object();
            m_ctx.SetObjectPath(objectPath, typeName);
            type.read(noFields, component, m_ctx);
        }
    }

    // "overrides": {"path:Component": {"enabled": false, "fields": {...}}} or
    // {"Component": {...}} for the placed copy's root
    void ApplyOverrides(const Json& overrides, const TemplateBuilder& inner, const std::string& where) {
        if (!overrides.is_object()) {
            Error(where, "overrides", "expected an object");
            return;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& target = it.key();
            std::string key = "overrides." + target;
            size_t colon = target.rfind(':');
            std::string path = colon == std::string::npos ? "" : target.substr(0, colon);
            std::string typeName = colon == std::string::npos ? target : target.substr(colon + 1);
            GameObject* object = inner.Resolve(path);
            if (!object) {
                Error(where, key, "no object \"" + path + "\" in the placed template");
                continue;
            }
            const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(typeName);
            Component* component = nullptr;
            if (type)
                for (const auto& c : object->Components())
                    if (std::type_index(typeid(*c)) == type->type) component = c.get();
            if (!component) {
                Error(where, key, "the placed template has no component \"" + typeName + "\" there");
                continue;
            }
            if (!it.value().is_object()) {
                Error(where, key, "expected {\"enabled\": ..., \"fields\": {...}}");
                continue;
            }
            ReadComponent(it.value(), *type, *component, where + (path.empty() ? "" : "/" + path), type->name, true);
        }
    }

    const Template& m_template;
    DataReport& m_report;
    ReadContext m_ctx;
    int m_depth;
    GameObject* m_root = nullptr;
    std::map<std::string, GameObject*, std::less<>> m_byPath;
    std::vector<std::function<void()>> m_fixups;
    struct BrokenPlacement {
        size_t issue;  // the report's issue for the first placement
        size_t placements;
    };
    std::map<std::string, BrokenPlacement> m_brokenPlacements;
};

std::shared_ptr<Template> Template::FromJson(std::string address, std::string file, Json document, DataReport& report) {
    auto fail = [&](std::string key, std::string message) {
        report.Add({file, "", std::move(key), std::move(message)});
        return nullptr;
    };
    if (!document.is_object()) return fail("", "expected a JSON object");
    if (!document.contains("kind") || document["kind"] != "template") return fail("kind", "expected \"template\"");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "kind" && it.key() != "root") return fail(it.key(), "unknown key");
    if (!document.contains("root") || !document["root"].is_object()) return fail("root", "missing required key");

    auto tpl = std::make_shared<Template>();
    tpl->m_address = std::move(address);
    tpl->m_file = std::move(file);
    tpl->m_root = std::move(document["root"]);
    const Json& name = tpl->m_root.contains("name") ? tpl->m_root["name"] : Json();
    if (name.is_string()) {
        tpl->m_name = name.get<std::string>();
    } else {
        size_t slash = tpl->m_address.rfind('/');
        tpl->m_name = slash == std::string::npos ? tpl->m_address : tpl->m_address.substr(slash + 1);
    }
    return tpl;
}

GameObject* Template::Instantiate(Transform* parent, DataReport* report) const {
    return InstantiateAt(parent, nullptr, nullptr, report);
}

GameObject* Template::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                                  DataReport* report) const {
    return InstantiateAt(parent, &position, &rotation, report);
}

GameObject* Template::InstantiateAt(Transform* parent, const glm::vec3* position, const glm::quat* rotation,
                                    DataReport* report) const {
    if (GameObject* copy = m_checkedCopy.Get(); copy && !copy->IsDestroying()) {
        m_checkedCopy.Reset();
        if (parent) copy->GetTransform()->SetParent(parent, false);
        else World::MoveRootToActiveScene(copy);
        copy->SetName(m_name + kCloneSuffix);
        if (position) copy->GetTransform()->SetPositionAndRotation(*position, *rotation);
        copy->SetActive(m_checkedCopyActive);  // the creation steps run here
        return copy;
    }
    DataReport local;
    DataReport& problems = report ? *report : local;
    size_t before = problems.Issues().size();
    GameObject* root = nullptr;
    {
        World::ConstructionScope scope;
        TemplateBuilder builder(*this, problems, 0);
        root = builder.Build(parent);
        builder.Finish();
        if (!root || problems.Issues().size() != before) {
            scope.Cancel();
            root = nullptr;
        } else {
            root->SetName(m_name + kCloneSuffix);
            if (position) root->GetTransform()->SetPositionAndRotation(*position, *rotation);
        }
    }  // the creation steps run here, once every object is filled and wired
    if (!root && !report) local.Log("ASSETS");
    return root;
}

bool Template::ValidateKeepingCopy(DataReport& report) const {
    if (m_checkedCopy) return true;
    size_t before = report.Issues().size();
    World::ConstructionScope scope;
    TemplateBuilder builder(*this, report, 0);
    GameObject* root = builder.Build(nullptr);
    builder.Finish();
    if (!root || report.Issues().size() != before) {
        scope.Cancel();
        return false;
    }
    m_checkedCopyActive = root->ActiveSelf();
    root->SetActive(false);  // asleep: nothing of it is created until it is placed
    m_checkedCopy = root;
    return true;
}

bool Template::Validate(DataReport& report) const {
    size_t before = report.Issues().size();
    World::ConstructionScope scope;
    TemplateBuilder builder(*this, report, 0);
    builder.Build(nullptr);
    builder.Finish();
    scope.Cancel();
    return report.Issues().size() == before;
}

}  // namespace Engine
